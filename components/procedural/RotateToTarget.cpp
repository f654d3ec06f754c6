// The late facing of the same-direction component.
#include "components/procedural/RotateToTarget.h"

#include "core/singletons/CameraManager.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

// Gives the source the target's viewing direction instead of pointing it at the target, so several
// sources stay parallel. An empty target is looked up again each frame until the manager supplies
// one, which is then kept.
void RotateToTarget::LateUpdate() {
  if (!TargetTransform) {
    engine::Ref<CameraManager> manager = CameraManager::Instance();
    if (manager) TargetTransform = manager->CameraTransform;
  }
  // World up as the reference leaves the target's roll out of the result.
  if (SourceTransform && TargetTransform)
    SourceTransform->set_rotation(
        engine::Quaternion::LookRotation(TargetTransform->forward(), engine::Vector3::up()));
}

ENGINE_REGISTER_TYPE(RotateToTarget) {
  using C = RotateToTarget;
  type.Base<engine::Behaviour>();
  type.Field("SourceTransform", &C::SourceTransform);
  type.Field("TargetTransform", &C::TargetTransform);
}
