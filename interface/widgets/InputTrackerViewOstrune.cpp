// The animated input marker.
#include "interface/widgets/InputTrackerViewOstrune.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"

// Forwards press and release to an animator as state changes. Each use of `_animator` first passes
// through HasAnimator, which logs the skipped operation by name when the reference is empty, so a
// missing animator costs the animation but does not stop the caller.
bool InputTrackerViewOstrune::HasAnimator(const char* operation) {
  if (_animator) return true;
  engine::Log::Error(
      "InputTrackerViewOstrune - _animator is not set on " + name() + "; " + operation + " skipped", this);
  return false;
}

void InputTrackerViewOstrune::Awake() {
  // The speed is handed over only here, so a later change to `_speed` does not reach the animator
  // by itself.
  if (HasAnimator("setting Speed")) _animator->SetFloat("Speed", _speed);
}

void InputTrackerViewOstrune::Press() {
  if (HasAnimator("Press")) _animator->Play("Press");
}

void InputTrackerViewOstrune::Release() {
  if (HasAnimator("Release")) _animator->Play("Release");
}

ENGINE_REGISTER_TYPE(InputTrackerViewOstrune) {
  using C = InputTrackerViewOstrune;
  type.Base<engine::Behaviour>();
  type.Field("_animator", &C::_animator);
  type.Field("_speed", &C::_speed);
  type.Method("Press", &C::Press);
  type.Method("Release", &C::Release);
}
