// The clamped billboard.
#include "components/motion/CustomBillboardController.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

// Builds a look rotation towards the height-scaled target, splits it into Euler angles so that the
// pitch alone can be limited, and rebuilds the rotation from them.
void CustomBillboardController::LateUpdate() {
  if (!_myTransform || !_targetTransform) return;
  engine::Vector3 aim = _targetTransform->position();
  aim.y *= _yScale;
  const engine::Vector3 e = engine::Quaternion::LookRotation(aim - _myTransform->position()).eulerAngles();
  // With a minimum of 330, a pitch of 310 becomes 330 and 345 stays; 20 also becomes 330.
  _myTransform->set_rotation(engine::Quaternion::Euler(std::max(_minXAngle, e.x), e.y, e.z));
}

ENGINE_REGISTER_TYPE(CustomBillboardController) {
  type.Base<engine::Behaviour>();
  type.Field("_myTransform", &CustomBillboardController::_myTransform);
  type.Field("_targetTransform", &CustomBillboardController::_targetTransform);
  type.Field("_yScale", &CustomBillboardController::_yScale);
  type.Field("_minXAngle", &CustomBillboardController::_minXAngle);
}
