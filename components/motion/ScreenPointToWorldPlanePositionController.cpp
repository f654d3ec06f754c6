// The world object placed under an interface element.
#include "components/motion/ScreenPointToWorldPlanePositionController.h"

#include "core/singletons/CameraManager.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Casts a ray from the camera through the interface element and puts the target where it meets an
// upright plane through the root. Everything is recomputed each frame, so camera, root and element
// may all move.
void ScreenPointToWorldPlanePositionController::Update() {
  if (!RootTransform || !SourceRectTransform || !TargetTransform) return;
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras || !cameras->Camera || !cameras->CameraTransform) return;
  const engine::Vector3 p = RootTransform->position();
  // The three points must not lie on one line; a camera rolled until its right is vertical would
  // make them do so.
  const engine::Plane plane(p, p + engine::Vector3::up(), p + cameras->CameraTransform->right());
  // The element's position is used directly as pixels, which holds only on a screen-space canvas.
  const engine::Ray ray = cameras->Camera->ScreenPointToRay(SourceRectTransform->position());
  float enter = 0.0f;
  // Parallel (or a degenerate plane) and behind the camera give no usable point.
  if (!plane.Raycast(ray, enter)) return;
  TargetTransform->set_position(ray.origin() + ray.direction() * enter);
}

ENGINE_REGISTER_TYPE(ScreenPointToWorldPlanePositionController) {
  using C = ScreenPointToWorldPlanePositionController;
  type.Base<engine::Behaviour>();
  type.Field("RootTransform", &C::RootTransform);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("SourceRectTransform", &C::SourceRectTransform);
}
