// Factor easing and rotation blend of the factor-driven turn.
#include "components/procedural/RotateToTransformByFloatFactorController.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Eases a local rotation between its start value and identity under a factor set from outside.
// UpdateFactor only stores the goal; Update moves the factor in use towards it and rebuilds the
// rotation from the start value, so changes made to the local rotation elsewhere are overwritten.
void RotateToTransformByFloatFactorController::Reset() {
  _transform = engine::Ref<engine::Transform>(transform());
}

void RotateToTransformByFloatFactorController::UpdateFactor(float f) { _lastFactor = f; }

void RotateToTransformByFloatFactorController::Start() {
  // Must be read before the first Update writes the rotation, or the blend would start from its
  // own result.
  if (_transform) _initialLocalRotation = _transform->localRotation();
}

void RotateToTransformByFloatFactorController::Update() {
  // At 0.5 per second a change from 0 to 1 takes 2 s. The factor keeps moving even without a
  // transform.
  _currentFactor =
      engine::Mathf::MoveTowards(_currentFactor, _lastFactor, _lerpSpeed * engine::Time::deltaTime());
  if (!_transform) return;
  // Identity means aligned with the parent. With factor 1 and share 0.5, a start turn of 60
  // degrees ends at 30.
  _transform->set_localRotation(engine::Quaternion::Slerp(
      _initialLocalRotation, engine::Quaternion::identity(), _currentFactor * _rotationFactorToTarget));
}

ENGINE_REGISTER_TYPE(RotateToTransformByFloatFactorController) {
  using C = RotateToTransformByFloatFactorController;
  type.Base<engine::Behaviour>();
  type.Field("_transform", &C::_transform);
  type.Field("_targetTransform", &C::_targetTransform);
  type.Field("_rotationFactorToTarget", &C::_rotationFactorToTarget);
  type.Field("_initialLocalRotation", &C::_initialLocalRotation);
  type.Field("_lastFactor", &C::_lastFactor);
  type.Field("_currentFactor", &C::_currentFactor);
  type.Field("_lerpSpeed", &C::_lerpSpeed);
  type.Method("UpdateFactor", &C::UpdateFactor);
  type.Reset(&C::Reset);
}
