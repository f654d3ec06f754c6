// Gradient textures, debug drawing, particle colours and standard render modes.
#include "core/utilities/RenderUtilityZyr.h"

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

// Fills textures from gradients, draws wireframe shapes, and sets particle and material
// properties. The circle methods share one template that walks the angles and asks a lambda for
// each point, so the lambda alone decides the plane. The cylinder draws its two rims that way and
// repeats the same angle steps for its uprights, so that they meet the rim corners. Render modes
// are looked up as one row of settings before anything is written to the material.
engine::Texture2D* TextureUtilityZyr::GenerateTextureFromGradient(const engine::GradientPtr& g, int w, int h,
                                                                 engine::TextureWrapMode wrapMode, bool useMip) {
  if (w <= 0 || h <= 0 || !g) return nullptr;
  engine::Texture2D* texture = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, useMip);
  // Both sizes are widened before multiplying, so the pixel count is not computed in int, where a
  // large product could overflow.
  std::vector<engine::Color> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int x = 0; x < w; ++x) {
    const float t = w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0.0f;
    // One evaluation serves a whole column. A width of 5 samples the gradient at 0, 0.25, 0.5,
    // 0.75 and 1.
    const engine::Color c = g->Evaluate(t);
    // Pixels are stored row by row, so column x of row y sits at y·w + x.
    for (int y = 0; y < h; ++y) pixels[static_cast<std::size_t>(y) * w + x] = c;
  }
  texture->set_wrapMode(wrapMode);
  texture->SetPixels(pixels);
  texture->Apply();
  return texture;
}

namespace {
// Points of a circle, the last repeating the first; none below two sides (one would divide by zero).
template <class PointFn>
void DrawCircle(int sides, PointFn point) {
  if (sides < 2) return;
  engine::Vector3 previous = point(0.0f);
  for (int i = 1; i < sides; ++i) {
    // `sides` counts points, not segments: 5 starts at 0 and continues at 90, 180, 270 and 360
    // degrees, which makes four lines.
    const float a = static_cast<float>(i) * 360.0f / static_cast<float>(sides - 1) * 0.017453292f;
    const engine::Vector3 next = point(a);
    engine::Gizmos::DrawLine(previous, next);
    previous = next;
  }
}
}  // namespace

void GizmoUtilityZyr::DrawCircleY(const engine::Vector3& position, float radius, int sides) {
  DrawCircle(sides, [&](float a) { return position + engine::Vector3(std::cos(a), 0, std::sin(a)) * radius; });
}

void GizmoUtilityZyr::DrawCircleXY(const engine::Vector3& position, float radius, int sides) {
  DrawCircle(sides, [&](float a) { return position + engine::Vector3(std::cos(a), std::sin(a), 0) * radius; });
}

void GizmoUtilityZyr::DrawCylinderY(const engine::Vector3& position, float radius, float height, int sides) {
  const engine::Vector3 top = position + engine::Vector3(0, height * 0.5f, 0);
  const engine::Vector3 bottom = position - engine::Vector3(0, height * 0.5f, 0);
  DrawCircleY(top, radius, sides);
  DrawCircleY(bottom, radius, sides);
  // The rims already draw nothing for too few sides; this return keeps the upright loop from
  // dividing by zero when `sides` is 1.
  if (sides < 2) return;
  // One upright is drawn per point, so 5 sides give 5 uprights, the last at 360 degrees in the
  // same place as the first.
  for (int i = 0; i < sides; ++i) {
    const float a = static_cast<float>(i) * 360.0f / static_cast<float>(sides - 1) * 0.017453292f;
    const engine::Vector3 p = bottom + engine::Vector3(std::cos(a), 0, std::sin(a)) * radius;
    engine::Gizmos::DrawLine(p, p + engine::Vector3(0, height, 0));
  }
}

void GizmoUtilityZyr::DrawLine(const engine::Vector3& position, float angle, float length) {
  const float a = angle * 0.017453292f;
  engine::Gizmos::DrawLine(position, position + engine::Vector3(std::cos(a), std::sin(a), 0) * length);
}

void ParticleSystemUtilityZyr::SetStartColor(engine::ParticleSystem* ps, engine::Color c) {
  ps->main().startColor = engine::MinMaxGradient(c);
}

engine::Color ParticleSystemUtilityZyr::GetStartColor(const engine::ParticleSystem* ps) {
  return ps->main().startColor.colorMax;
}

void ParticleSystemUtilityZyr::SetEmissionEnabled(engine::ParticleSystem* ps, bool value) {
  ps->emission().enabled = value;
}

void StandardShaderUtilityZyr::ChangeRenderMode(engine::Material* m, BlendMode blendMode) {
  struct Mode {
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
  };
  Mode mode{};
  switch (blendMode) {
    case BlendMode::Opaque: mode = {1, 0, 1, false, false, false, -1}; break;
    case BlendMode::Cutout: mode = {1, 0, 1, true, false, false, 2450}; break;
    case BlendMode::Fade: mode = {5, 10, 0, false, true, false, 3000}; break;
    case BlendMode::Transparent: mode = {1, 10, 0, false, false, true, 3000}; break;
    // Returning before the first write is what leaves the material untouched for an unknown value.
    default: return;
  }
  // Each mode turns on at most one of the three keywords. The others are disabled explicitly,
  // since a keyword left on from an earlier mode would otherwise stay active beside the new one.
  auto keyword = [m](const char* name, bool on) {
    if (on) {
      m->EnableKeyword(name);
    } else {
      m->DisableKeyword(name);
    }
  };
  m->SetFloat("_Mode", static_cast<float>(static_cast<int>(blendMode)));
  m->SetInt("_SrcBlend", mode.src);
  m->SetInt("_DstBlend", mode.dst);
  m->SetInt("_ZWrite", mode.zWrite);
  keyword("_ALPHATEST_ON", mode.alphaTest);
  keyword("_ALPHABLEND_ON", mode.alphaBlend);
  keyword("_ALPHAPREMULTIPLY_ON", mode.premultiply);
  m->set_renderQueue(mode.queue);
}
