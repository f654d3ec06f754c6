// Travel measurement and the instant and eased turns of the travel-facing controller.
#include "components/procedural/RotationByDeltaPositionController.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Turns one transform to face the way another one travels, which may be the same one. Update
// measures the travel since the last frame, flattens it to a heading, and passes either an instant
// or an eased rotation to SetRotation. Start sets the first reference position, so the first frame
// measures real travel only.
void RotationByDeltaPositionController::Reset() {
  _transformToCachePosition = engine::Ref<engine::Transform>(transform());
  _transformToRotate = engine::Ref<engine::Transform>(transform());
}

void RotationByDeltaPositionController::Start() {
  if (_transformToCachePosition) _lastPosition = _transformToCachePosition->position();
}

void RotationByDeltaPositionController::SetRotation(const engine::Quaternion& r) {
  if (!_transformToRotate) return;
  if (_useLocalRotation)
    _transformToRotate->set_localRotation(r);
  else
    _transformToRotate->set_rotation(r);
}

void RotationByDeltaPositionController::Update() {
  if (!_transformToCachePosition) return;
  const engine::Vector3 p = _transformToCachePosition->position();
  const engine::Vector3 d = p - _lastPosition;
  _lastPosition = p;
  // Height is dropped, so the heading stays level. _xFactor weights sideways travel: at 0.5 a move
  // of (2, 0, 1) heads along (1, 0, 1), 45 degrees instead of about 63.
  const engine::Vector3 v(d.x * _xFactor, 0.0f, d.z);
  const float dt = engine::Time::deltaTime();
  if (_currentIgnoreDelay > 0.0f) _currentIgnoreDelay = engine::Mathf::Max(0.0f, _currentIgnoreDelay - dt);
  const bool moving = v != engine::Vector3::zero();
  if (_useInstantRotation) {
    // Here _lerpFactor is a plain share without delta time: 0.5 turns a 90 degree heading into 45.
    // Standing still goes straight back to identity.
    SetRotation(moving ? engine::Quaternion::Slerp(engine::Quaternion::identity(),
                                                   engine::Quaternion::LookRotation(v), _lerpFactor)
                       : engine::Quaternion::identity());
    // Leaves _currentRotation as it was, so a switch to easing resumes from the last eased value.
    return;
  }
  // The goal is sampled only when the delay has run out; in between, easing goes on towards the
  // old goal. A 0.1 s delay at 0.02 s frames renews it about every fifth frame, which keeps brief
  // changes of direction from showing.
  if (_currentIgnoreDelay <= 0.0f) {
    _targetRotation = moving ? engine::Quaternion::LookRotation(v) : engine::Quaternion::identity();
    _currentIgnoreDelay = _ignoreDelay;
  }
  // Here the factor is a rate: 5 at a 0.02 s frame covers a tenth of the remaining angle, so the
  // turn slows as it nears the goal.
  _currentRotation = engine::Quaternion::Slerp(_currentRotation, _targetRotation, _lerpFactor * dt);
  SetRotation(_currentRotation);
}

ENGINE_REGISTER_TYPE(RotationByDeltaPositionController) {
  using C = RotationByDeltaPositionController;
  type.Base<engine::Behaviour>();
  type.Field("_transformToCachePosition", &C::_transformToCachePosition);
  type.Field("_transformToRotate", &C::_transformToRotate);
  type.Field("_lastPosition", &C::_lastPosition);
  type.Field("_useInstantRotation", &C::_useInstantRotation);
  type.Field("_lerpFactor", &C::_lerpFactor);
  type.Field("_xFactor", &C::_xFactor);
  type.Field("_useLocalRotation", &C::_useLocalRotation);
  type.Field("_targetRotation", &C::_targetRotation);
  type.Field("_currentRotation", &C::_currentRotation);
  type.Field("_ignoreDelay", &C::_ignoreDelay);
  type.Field("_currentIgnoreDelay", &C::_currentIgnoreDelay);
  type.Reset(&C::Reset);
}
