// The sprite geometry tool: the button handlers and the conversion into rectangle texels.
#include "levels/meshes/SpriteMeshOverride.h"

#if HC_DEVELOPER_TOOLS

#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Gui.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Two decimals for the log, as in "(1.50, -0.25)". Differences below a hundredth can vanish in
// this text.
std::string Text(Vector2 v) {
  return "(" + engine::FormatNumber(v.x, "F2") + ", " + engine::FormatNumber(v.y, "F2") + ")";
}
std::string Text(Vector3 v) {
  return "(" + engine::FormatNumber(v.x, "F2") + ", " + engine::FormatNumber(v.y, "F2") + ", " +
         engine::FormatNumber(v.z, "F2") + ")";
}

}  // namespace

// Looks the renderer up once. On an object without one the reference stays empty, and the handlers
// do nothing because SpriteOrNull returns null.
void SpriteMeshOverride::Start() {
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  buttonPos1 = engine::Rect(10, 10, 200, 30);
  buttonPos2 = engine::Rect(10, 50, 200, 30);
}

// Immediate-mode interface: each call both draws a button and reports its click, so the handlers
// run from inside this method. Mesh has no button and is reached through its registered name.
void SpriteMeshOverride::OnGUI() {
  if (engine::Gui::Button(buttonPos1, "Draw Debug")) DrawDebug();
  if (engine::Gui::Button(buttonPos2, "Perform OverrideGeometry")) ChangeSprite();
  if (engine::Gui::Button(engine::Rect(10, 100, 200, 30), "Pat3")) SetPattern1();
}

// The one null check behind all handlers. A missing renderer and a renderer without a sprite look
// the same to them.
engine::Sprite* SpriteMeshOverride::SpriteOrNull() const {
  return _spriteRenderer ? _spriteRenderer->sprite() : nullptr;
}

void SpriteMeshOverride::DrawDebug() {
  engine::Sprite* sprite = SpriteOrNull();
  if (!sprite) return;
  const std::vector<Vector2>& v = sprite->vertices();
  const std::vector<int>& t = sprite->triangles();
  const engine::Color red(1, 0, 0, 1);
  // Each triangle draws its own three edges, so an edge shared by two triangles is drawn twice. An
  // incomplete triple at the end is left out.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(t[i])];
    const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
    const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
    engine::Debug::DrawLine(a, b, red, 100.0f);
    engine::Debug::DrawLine(b, c, red, 100.0f);
    engine::Debug::DrawLine(c, a, red, 100.0f);
  }
}

// Sprite vertices are measured in local units around the bounds, while this conversion yields
// texels counted from the rectangle's corner. The vertices go into a new vector, and nothing
// reaches the sprite until the final call.
void SpriteMeshOverride::ChangeSprite() {
  engine::Sprite* sprite = SpriteOrNull();
  if (!sprite) return;
  const engine::Bounds bounds = sprite->bounds();
  const engine::Rect rect = sprite->rect();
  // A flat extent would divide by zero; such an axis maps every vertex to the rectangle's start.
  auto toRect = [](float value, float centre, float extent, float size) {
    // Written as a negated comparison so that a NaN extent takes this branch as well.
    if (!(extent > 0.0f)) return 0.0f;
    // Maps centre − extent to 0 and centre + extent to size. With centre 0, extent 0.5 and size
    // 100, the value 0.25 gives 0.75 / 1 · 100 = 75. The clamp removes rounding overshoot at the
    // borders.
    return engine::Mathf::Clamp((value - centre + extent) / (2.0f * extent) * size, 0.0f, size);
  };
  std::vector<Vector2> vertices;
  for (const Vector2& v : sprite->vertices()) {
    vertices.emplace_back(toRect(v.x, bounds.center.x, bounds.extents.x, rect.width),
                          toRect(v.y, bounds.center.y, bounds.extents.y, rect.height));
  }
  // A sprite with fewer than three vertices has no third one to move.
  if (vertices.size() > 2) {
    Vector2& third = vertices[2];
    // With a width of 100, x = 75 moves to 80, while 95 or more returns to 0. The test comes
    // before the step, so the vertex cannot leave the rectangle on the right.
    third.x = third.x >= rect.width - 5.0f ? 0.0f : third.x + 5.0f;
  }
  // The old triangles still fit because the number and order of the vertices have not changed.
  sprite->OverrideGeometry(vertices, sprite->triangles());
}

void SpriteMeshOverride::SetPattern1() {
  engine::Sprite* sprite = SpriteOrNull();
  if (!sprite) return;
  const engine::Rect rect = sprite->rect();
  // Corner offsets from the rectangle's centre, as fractions of its size. Each run of three
  // entries is one triangle.
  static const Vector2 kPattern[] = {{-0.5f, 0},   {0, 0},    {-0.5f, 0.5f},  {0, 0},
                                     {0.5f, 0.5f}, {0, 0.5f}, {0, 0},         {0.5f, -0.5f},
                                     {0.5f, 0},    {0, 0},    {-0.5f, -0.5f}, {0, -0.5f}};
  std::vector<Vector2> vertices;
  std::vector<int> triangles;
  for (const Vector2& p : kPattern) {
    // Adding half the size moves the origin from the centre to the corner. In a 100 by 60
    // rectangle, (−0.5, 0.5) becomes (0, 60) and (0.5, −0.5) becomes (100, 0).
    vertices.emplace_back(p.x * rect.width + rect.width * 0.5f, p.y * rect.height + rect.height * 0.5f);
    // The size is read before the push, so the indices run 0 to 11. No vertex is shared, although
    // the centre occurs in all four triangles.
    triangles.push_back(static_cast<int>(triangles.size()));
  }
  sprite->OverrideGeometry(vertices, triangles);
}

// The bounds and the two rectangles are logged as errors and the lists as information, so a log
// filtered to errors still shows the summary. Rectangles are given by centre and size, not by
// corner.
void SpriteMeshOverride::Mesh() {
  engine::Sprite* sprite = SpriteOrNull();
  if (!sprite) return;
  const engine::Bounds bounds = sprite->bounds();
  engine::Log::Error("Bounds = " + Text(bounds.center) + " " + Text(bounds.extents), this);
  engine::Log::Error("Rect = " + Text(sprite->rect().center()) + " " + Text(sprite->rect().size()), this);
  engine::Log::Error(
      "TextureRect " + Text(sprite->textureRect().center()) + " " + Text(sprite->textureRect().size()), this);
  const std::vector<Vector2>& v = sprite->vertices();
  for (std::size_t i = 0; i < v.size(); ++i) {
    engine::Log::Info("Vertices[" + std::to_string(i) + "]=" + Text(v[i]), this);
  }
  const std::vector<int>& t = sprite->triangles();
  for (std::size_t i = 0; i < t.size(); ++i) {
    engine::Log::Info("Triangles[" + std::to_string(i) + "]=" + std::to_string(t[i]), this);
  }
}

// The names are plain strings, so renaming a member does not rename its entry here.
ENGINE_REGISTER_TYPE(SpriteMeshOverride) {
  using C = SpriteMeshOverride;
  type.Base<engine::Behaviour>();
  type.Field("_spriteRenderer", &C::_spriteRenderer);
  type.Field("buttonPos1", &C::buttonPos1);
  type.Field("buttonPos2", &C::buttonPos2);
  type.Method("DrawDebug", &C::DrawDebug);
  type.Method("ChangeSprite", &C::ChangeSprite);
  type.Method("SetPattern1", &C::SetPattern1);
  type.Method("Mesh", &C::Mesh);
}

#endif  // HC_DEVELOPER_TOOLS
