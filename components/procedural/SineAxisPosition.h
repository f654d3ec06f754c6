// Bobs a transform along an axis on a sine wave around the position it had when enabled.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: position = `InitialPosition` + `CurrentAxis` × blend(`MinOffset`, `MaxOffset`) on the wave.
class SineAxisPosition : public engine::Behaviour {
 public:
  /// What moves (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Direction (and length) of the swing; world, or the target's own axes with `UseLocalDirection`.
  engine::Vector3 Axis{1.0f, 0.0f, 0.0f};
  /// Rest position and placement in the parent's space instead of world space.
  bool UseLocalPosition = false;
  /// `Axis` read as right / up / forward of the target at enable time.
  bool UseLocalDirection = false;
  /// Puts the target back at its rest position when disabled.
  bool ResetOnDisable = false;
  /// The swing direction in use, fixed at enable time.
  engine::Vector3 CurrentAxis;
  /// Cycles per second (0 holds the middle of the swing).
  float Period = 1.0f;
  /// Offset along the axis at the wave's low end, units.
  float MinOffset = 0.0f;
  /// Offset along the axis at the wave's high end, units.
  float MaxOffset = 5.0f;
  /// Shifts the phase by the rest position.
  bool UsePositionBasedTimeOffset = false;
  /// Seconds of phase per unit of rest position, per axis.
  engine::Vector3 PositionBasedTimeOffset{0.0f, 0.0f, 1.0f};
  /// Phase shift in seconds, computed when enabled.
  float TimeOffset = 0.0f;
  /// Rest position, taken when enabled.
  engine::Vector3 InitialPosition;

  /// Takes its own transform when first placed.
  void Reset();
  /// Takes the rest position, the phase and the axis.
  void OnEnable() override;
  /// Places the target on the wave.
  void Update() override;
  /// Back to rest with `ResetOnDisable`.
  void OnDisable() override;

 private:
  void Place(const engine::Vector3& p) const;
};
