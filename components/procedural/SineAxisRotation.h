// Rocks a transform about an axis on a sine wave, on top of a rest rotation.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: local rotation = Euler(AngleAxis(`InitialAngle` + blend(`AngleRange`), `Axis`) angles +
/// `InitialRotation`).
class SineAxisRotation : public engine::Behaviour {
 public:
  /// Axis of the swing, in the parent's space.
  engine::Vector3 Axis{0.0f, 0.0f, 1.0f};
  /// What turns (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Degrees added to every swing angle.
  float InitialAngle = 0.0f;
  /// Takes `InitialRotation` from the target's local Euler angles at each enable.
  bool CacheInitialRotationOnEnable = false;
  /// Rest rotation, Euler degrees added to the swing's angles.
  engine::Vector3 InitialRotation;
  /// Back to `InitialRotation` when disabled.
  bool ResetOnDisable = false;
  /// Cycles per second (0 holds the middle of the swing).
  float Period = 1.0f;
  /// Swing angles in degrees at the wave's low (x) and high (y) end.
  engine::Vector2 AngleRange{-45.0f, 45.0f};
  /// Shifts the phase by the target's world position.
  bool UsePositionBasedTimeOffset = false;
  /// Seconds of phase per unit of position, per axis.
  engine::Vector3 PositionBasedTimeOffset{0.0f, 0.0f, 1.0f};
  /// Phase shift in seconds, computed when enabled.
  float TimeOffset = 0.0f;

  /// Takes its own transform when first placed.
  void Reset();
  /// Takes the phase and, when asked, the rest rotation.
  void OnEnable() override;
  /// Turns the target on the wave.
  void Update() override;
  /// Back to rest with `ResetOnDisable`.
  void OnDisable() override;
};
