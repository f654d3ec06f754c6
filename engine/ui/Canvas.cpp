// Canvases: root detection, scale factor, event camera, and the root rectangle that a
// screen-space canvas takes from the screen.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The search starts at the parent, so the canvas doesn't find itself. Enabled state isn't checked
// here.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->GetComponent<Canvas>()) return false;
  return true;
}

// Keeps climbing after a match, so the topmost canvas wins; with none above, the canvas is its own
// root.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->GetComponent<Canvas>()) root = c;
  return root;
}

// Climbs from canvas to canvas until one overrides sorting or has no canvas above it. A nested
// canvas without an override thus sorts with the nearest ancestor that decides.
const Canvas* Canvas::sortingCanvas() const {
  for (const Canvas* c = this;;) {
    if (c->overrideSorting_) return c;
    Transform* t = c->transform()->parent();
    const Canvas* above = nullptr;
    for (; t && !above; t = t->parent()) above = t->GetComponent<Canvas>();
    if (!above) return c;
    c = above;
  }
}

// Only the root's values count: an enabled scaler there wins over the stored factor, and a nested
// canvas's own factor is ignored.
float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->currentScaleFactor();
  return root->scaleFactor_;
}

void Canvas::set_scaleFactor(float value) {
  // Zero, negative, infinite and NaN values are silently ignored, because DriveRootRect divides by
  // the factor.
  if (value > 0.0f && std::isfinite(value)) scaleFactor_ = value;
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->referencePixelsPerUnit();
  return root->referencePixelsPerUnit_;
}

// Null for an overlay canvas, and for a camera canvas with no camera assigned. Only world space
// falls back to the main camera.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

// Sizes the rectangle in canvas units: a 1920 × 1080 screen at factor 2 gives 960 × 540, centred
// at (960, 540) and scaled by 2. With a camera, the pose and scale come from the camera instead.
void Canvas::DriveRootRect(RectTransform& rt) const {
  float s = scaleFactor();
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  rt.anchorMin_ = Vector2();
  rt.anchorMax_ = Vector2();
  rt.pivot_ = Vector2(0.5f, 0.5f);
  rt.sizeDelta_ = screen / s;
  Vector3 pos(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  Quaternion rot = Quaternion::identity();
  float scale = s;
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  if (cam) {
    Transform* ct = cam->transform();
    pos = ct->position() + ct->forward() * planeDistance_;
    rot = ct->rotation();
    // Height of the view at the canvas plane. In perspective it grows with distance: 60° at
    // distance 10 gives 2 · 10 · tan 30°, about 11.55.
    float worldHeight = cam->orthographic()
                            ? 2.0f * cam->orthographicSize()
                            : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // Makes the rectangle's height fill the view; a zero height falls back to 1 to avoid dividing
    // by zero.
    scale = rt.sizeDelta_.y > 0.0f ? worldHeight / rt.sizeDelta_.y : 1.0f;
  }
  // The setters are called only on a real difference, so an unchanged canvas doesn't touch its
  // transform.
  Vector3 p = rt.position();
  if (p.x != pos.x || p.y != pos.y || p.z != pos.z) rt.set_position(pos);
  Quaternion r = rt.rotation();
  if (r.x != rot.x || r.y != rot.y || r.z != rot.z || r.w != rot.w) rt.set_rotation(rot);
  Vector3 ls = rt.localScale();
  if (ls.x != scale || ls.y != scale || ls.z != scale) rt.set_localScale(Vector3(scale, scale, scale));
}

void Canvas::Reset() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() { UISystem::Get().canvases.Add(Ref<Canvas>(this)); }

void Canvas::OnDisable() {
  // Find may return null, in which case there is no list left to leave.
  if (auto* ui = UISystem::Find()) ui->canvases.Remove(Ref<Canvas>(this));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Canvas) {
  type.Base<Behaviour>();
  type.Field("renderMode", &Canvas::renderMode_);
  type.Field("worldCamera", &Canvas::worldCamera_);
  type.Field("planeDistance", &Canvas::planeDistance_);
  type.Field("sortingOrder", &Canvas::sortingOrder_);
  type.Field("overrideSorting", &Canvas::overrideSorting_);
  type.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
  type.Field("scaleFactor", &Canvas::scaleFactor_);
  type.Reset(&Canvas::Reset);
}

namespace {
// The lambda runs during static initialisation just to register the names; the constant only gives
// it a place to run.
[[maybe_unused]] const bool kCanvasEnums = [] {
  engine::EnumRegistry::Add("RenderMode", "ScreenSpaceOverlay", 0);
  engine::EnumRegistry::Add("RenderMode", "ScreenSpaceCamera", 1);
  engine::EnumRegistry::Add("RenderMode", "WorldSpace", 2);
  return true;
}();
}  // namespace
