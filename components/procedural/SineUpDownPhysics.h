// Bobs a rigid body up and down on a sine wave with kinematic moves, every physics step.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// Every physics step the body moves to `InitialPosition` + up × blend(`MinYOffset`, `MaxYOffset`); no phase
/// shift.
class SineUpDownPhysics : public engine::Behaviour {
 public:
  /// The body moved (its own body when first placed).
  engine::Ref<engine::Rigidbody> RB;
  /// Puts the body back at its rest position at once when disabled.
  bool ResetPositionOnDisable = false;
  /// Cycles per second (0 holds the middle of the swing).
  float Period = 1.0f;
  /// Height offset at the wave's low end, units.
  float MinYOffset = 0.0f;
  /// Height offset at the wave's high end, units.
  float MaxYOffset = 5.0f;
  /// Rest position, the body's position when enabled.
  engine::Vector3 InitialPosition;

  /// Takes its own rigid body when first placed.
  void Reset();
  /// Takes the rest position.
  void OnEnable() override;
  /// Moves the body on the wave.
  void FixedUpdate() override;
  /// Back to rest with `ResetPositionOnDisable`.
  void OnDisable() override;
};
