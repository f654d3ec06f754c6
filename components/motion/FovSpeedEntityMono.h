// The speed source that `CameraFovBySpeed` widens the field of view by; a game supplies one.
#pragma once

#include "engine/object/Component.h"

/// Abstract scene component answering three speeds in the game's own units (any unit works as
/// long as all three share it). Asked in physics steps.
class FovSpeedEntityMono : public engine::Behaviour {
 public:
  /// Speed at and below which the field of view stays at its default.
  virtual float GetFovMinSpeed() = 0;
  /// Speed at and above which the field of view is fully widened.
  virtual float GetFovMaxSpeed() = 0;
  /// The current speed.
  virtual float GetFovCurrentSpeed() = 0;
};
