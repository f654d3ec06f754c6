// Bobs a transform up and down on a sine wave around its rest position, with reset commands for designers.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: position = `PositionOffset` + `InitialPosition` + up × blend(`MinYOffset`, `MaxYOffset`).
class SineUpDown : public engine::Behaviour {
 public:
  /// What moves (its own transform when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Constant offset added to every placement, units.
  engine::Vector3 PositionOffset;
  /// Rest position and placement in the parent's space instead of world space.
  bool UseLocalPosition = false;
  /// Keeps the first rest position for the component's life.
  bool CachePositionOnlyOnce = false;
  /// Back to rest (`CustomReset`) when disabled.
  bool OnDisableReset = false;
  /// Runs the wave on its own clock (from 0 at each enable) instead of game time.
  bool UseLocalTimeAccumulation = false;
  /// True once a rest position was taken.
  bool _didCachePosition = false;
  /// Seconds on the own clock.
  float _localTime = 0.0f;
  /// Cycles per second (0 holds the middle of the swing).
  float Period = 1.0f;
  /// Height offset at the wave's low end, units.
  float MinYOffset = 0.0f;
  /// Height offset at the wave's high end, units.
  float MaxYOffset = 5.0f;
  /// Shifts the phase by the rest position.
  bool UsePositionBasedTimeOffset = false;
  /// Seconds of phase per unit of rest position, per axis.
  engine::Vector3 PositionBasedTimeOffset{0.0f, 0.0f, 1.0f};
  /// Phase shift in seconds, computed when enabled.
  float TimeOffset = 0.0f;
  /// Rest position, taken when enabled.
  engine::Vector3 InitialPosition;

  /// Designer command: puts the target at `PositionOffset` + `InitialPosition`.
  void CustomReset();
  /// Designer command: when enabled, `CustomReset()` and then disables the component.
  void ResetAndDisable();
  /// Designer command: `TargetTransform` := its own transform.
  void ExternalComponentReset();
  /// Takes its own transform when first placed.
  void Reset() { ExternalComponentReset(); }
  /// Takes the rest position (unless kept from before) and the phase.
  void OnEnable() override;
  /// Places the target on the wave.
  void Update() override;
  /// `CustomReset()` with `OnDisableReset`.
  void OnDisable() override;

 private:
  void Place(const engine::Vector3& p) const;
};
