// Camera projections and the world / screen / viewport conversions, computed from the
// camera's pose and the screen size at the moment of the call.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/PassMembers.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace {
// Points exactly in the camera's plane have no perspective projection; nudge them.
constexpr float kMinDepth = 1e-7f;
}  // namespace

namespace {
// The cameras on active objects, kept by the lifecycle, so camera queries never scan the scenes.
const int kCameraPass =
    PassMembers::Define([](const Component* c) { return dynamic_cast<const Camera*>(c) != nullptr; });

// The live cameras in search order.
std::vector<Component*>& CameraMembers() {
  // One buffer per thread is shared by every caller, so a later call on that thread rewrites it.
  // Use the result at once or copy it, as allCameras does.
  thread_local std::vector<Component*> members;
  PassMembers::Collect(kCameraPass, members);
  return members;
}
}  // namespace

Camera* Camera::main() {
  for (Component* c : CameraMembers()) {
    auto* cam = static_cast<Camera*>(c);
    // Membership covers active objects only, so the component's own enabled flag is still tested
    // here. Search order decides between several matches; depth plays no part.
    if (cam->enabled() && cam->CompareTag("MainCamera")) return cam;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Component* c : CameraMembers())
    if (auto* cam = static_cast<Camera*>(c); cam->enabled()) out.push_back(cam);
  // A stable sort keeps cameras of equal depth in search order; a plain sort could swap them
  // between calls.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::set_fieldOfView(float value) {
  // NaN and infinity keep the previous angle, as clamping would let NaN through. Finite values are
  // limited, so 200 becomes 179 and the tangent of the half angle stays finite.
  if (!std::isfinite(value)) return;
  fieldOfView_ = std::clamp(value, 1e-5f, 179.0f);
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  // Edges are clamped rather than the size, so a viewport hanging off the screen is cut. On an 800
  // pixel wide screen, edges -0.25 and 0.5 give pixels 0 to 400.
  float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

void Camera::set_pixelRect(const Rect& value) {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  rect_ = Rect(value.x / w, value.y / h, value.width / w, value.height / h);
}

int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, Mathf::RoundToInt(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  Rect r = pixelRect();
  // An empty viewport yields 1 instead of a division by zero.
  return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::set_aspect(float value) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative values.
  if (!(value > 0.0f) || !std::isfinite(value)) return;
  aspect_ = value;
  aspectSet_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale is used on purpose: scaling the camera's object must not change the view. The Z
  // flip then puts a point 5 units ahead at z = -5.
  Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
  return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                            orthographicSize_, nearClipPlane_, farClipPlane_);
  return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

std::array<Plane, 6> Camera::frustumPlanes() const {
  // A point is inside when -w <= x, y, z <= w in clip space. Adding or subtracting a row and the
  // last row of the combined matrix turns each inequality into a world space plane.
  Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  auto make = [](Vector4 v) {
    Vector3 n(v.x, v.y, v.z);
    float len = n.magnitude();
    if (len <= 0.0f) return Plane();
    Plane p;
    p.normal = n / len;
    // Dividing normal and distance by the same length keeps the plane where it is and makes its
    // distances world units.
    p.distance = v.w / len;
    return p;
  };
  return {make(r3 + r0), make(r3 - r0), make(r3 + r1), make(r3 - r1), make(r3 + r2), make(r3 - r2)};
}

Vector2 Camera::HalfExtentsAt(float z) const {
  float a = aspect();
  if (orthographic_) return {orthographicSize_ * a, orthographicSize_};
  // With a 90 degree field of view the half height equals the distance: at z = 10 it is 10, and
  // aspect 2 makes the half width 20. Orthographic extents ignore z.
  float h = z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  return {h * a, h};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
  float z = local.z;
  // Only the divisor is nudged; the returned z is the true depth. Behind the camera z is negative
  // and so are the extents, which mirrors x and y, so callers should check the sign of z.
  Vector2 half = HalfExtentsAt(orthographic_ ? 1.0f : (std::fabs(z) < kMinDepth ? kMinDepth : z));
  float nx = local.x / half.x, ny = local.y / half.y;
  // Maps -1..1 to 0..1. With half extents of 10, a local x of 5 gives 0.5 and then 0.75;
  // ViewportToWorldPoint undoes the same steps.
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  Vector2 half = HalfExtentsAt(position.z);
  Vector3 local((position.x * 2.0f - 1.0f) * half.x, (position.y * 2.0f - 1.0f) * half.y, position.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  Rect r = pixelRect();
  // A zero-sized viewport divides by 1, which keeps the result finite.
  float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
  return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  Rect r = pixelRect();
  return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  // The caller's z is replaced by the near distance. In perspective the direction runs from the
  // camera position to this point, so the near plane must be above zero; orthographic rays all run
  // parallel to forward.
  Vector3 origin = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane_));
  if (orthographic_) return Ray(origin, transform()->forward());
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Camera) {
  type.Base<Behaviour>();
  type.Field("orthographic", &Camera::orthographic_);
  type.Field("fieldOfView", &Camera::fieldOfView_);
  type.Field("orthographicSize", &Camera::orthographicSize_);
  type.Field("nearClipPlane", &Camera::nearClipPlane_);
  type.Field("farClipPlane", &Camera::farClipPlane_);
  type.Field("rect", &Camera::rect_);
  type.Field("depth", &Camera::depth_);
  type.Field("backgroundColor", &Camera::backgroundColor_);
  type.Field("clearFlags", &Camera::clearFlags_);
  type.Field("cullingMask", &Camera::cullingMask_);
  type.Field("depthTextureMode", &Camera::depthTextureMode_);
}

namespace {
// The initialiser runs at static initialisation, and the constant exists just to trigger it. Names
// and numbers must match the enums in the header.
[[maybe_unused]] const bool kCameraEnums = [] {
  using engine::EnumRegistry;
  EnumRegistry::Add("CameraClearFlags", "Skybox", 1);
  EnumRegistry::Add("CameraClearFlags", "SolidColor", 2);
  EnumRegistry::Add("CameraClearFlags", "Depth", 3);
  EnumRegistry::Add("CameraClearFlags", "Nothing", 4);
  EnumRegistry::Add("DepthTextureMode", "None", 0);
  EnumRegistry::Add("DepthTextureMode", "Depth", 1);
  EnumRegistry::Add("DepthTextureMode", "DepthNormals", 2);
  EnumRegistry::Add("DepthTextureMode", "MotionVectors", 4);
  return true;
}();
}  // namespace
