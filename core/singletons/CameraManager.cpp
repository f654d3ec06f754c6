// The camera manager's lookups and conversions.
#include "core/singletons/CameraManager.h"

#include <cmath>

#include "core/base/SceneSingleton.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Ray.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Hands out the scene's camera manager and turns screen positions into world positions through its
// camera. A registered manager is returned as it is; one found by searching the scenes first has
// its unset references filled by `Setup`. The conversions use `Camera` directly, so it must be set
// before they are called.
engine::Ref<CameraManager> CameraManager::Instance() {
  if (engine::Ref<CameraManager> cached = SceneSingleton<CameraManager>::Registered()) return cached;
  engine::Ref<CameraManager> found = SceneSingleton<CameraManager>::Find();
  if (found) found->Setup();
  return found;
}

// The camera comes first because the transform is taken from it. References already set are kept,
// and without a main camera both may stay empty.
void CameraManager::Setup() {
  if (!Camera) Camera = engine::Ref<engine::Camera>(engine::Camera::main());
  if (!CameraTransform && Camera) CameraTransform = engine::Ref<engine::Transform>(Camera->transform());
}

engine::Vector3 CameraManager::ScreenToWorldPosition(const engine::Vector3& pos) const {
  return Camera->ScreenToWorldPoint(pos);
}

// With size 5 on a 1920 × 1080 screen, h is 5 × 1920 ÷ 1080, about 8.89.
engine::Vector2 CameraManager::GetHorizontalScreenBorders() const {
  const float h = Camera->orthographicSize() * static_cast<float>(engine::Screen::width()) /
                  static_cast<float>(engine::Screen::height());
  return engine::Vector2(-h, h);
}

engine::Vector2 CameraManager::GetVerticalScreenBorders() const {
  const float s = Camera->orthographicSize();
  return engine::Vector2(-s, s);
}

engine::Vector3 CameraManager::GetZ0WorldPosition(const engine::Vector3& screenPosition) const {
  const engine::Ray ray = Camera->ScreenPointToRay(screenPosition);
  const engine::Vector3 origin = ray.origin();
  const engine::Vector3 direction = ray.direction();
  if (std::fabs(direction.z) < 1e-6f) return origin;  // never meets the plane
  // From origin z −10 with direction z 1 the factor is −10, so the point lies 10 directions ahead,
  // at z 0. A plane behind the origin gives a point backwards along the ray.
  return origin - direction * (origin.z / direction.z);
}

engine::Vector3 CameraManager::GetCurrentMousePositionZ0() const { return GetZ0WorldPosition(engine::Input::mousePosition()); }

ENGINE_REGISTER_TYPE(CameraManager) {
  type.Base<engine::Behaviour>();
  type.Field("Camera", &CameraManager::Camera);
  type.Field("CameraTransform", &CameraManager::CameraTransform);
}
