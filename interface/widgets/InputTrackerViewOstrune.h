// A publisher's input marker that plays press and release animations on an animation
// controller instead of swapping images.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Animator;
}

/// Its controller must have the states "Press" and "Release" and the float parameter "Speed".
class InputTrackerViewOstrune : public engine::Behaviour {
 public:
  /// Sets the animator parameter "Speed" to `_speed`.
  void Awake() override;
  /// Plays the state "Press".
  void Press();
  /// Plays the state "Release".
  void Release();

 private:
  ENGINE_REGISTRY_ACCESS;
  bool HasAnimator(const char* operation);
  engine::Ref<engine::Animator> _animator;
  float _speed = 1.0f;
};
