// Turns its object once per enabling by an angle that grows with its distance along scaled axes.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// When enabled: m = |`SourcePositionScale` × world position| (floored with `QuantizeSourceMagnitude`);
/// world rotation := rotation × Euler(m × `TargetRotationOffsetScale`).
class ObjectInitialRotationByPosition : public engine::Behaviour {
 public:
  /// Per-axis weights of the world position.
  engine::Vector3 SourcePositionScale{0.0f, 0.0f, 1.0f};
  /// Euler degrees per unit of m.
  engine::Vector3 TargetRotationOffsetScale{0.0f, 90.0f, 0.0f};
  /// Rounds m down to a whole number.
  bool QuantizeSourceMagnitude = false;

  /// Turns the object (again at every enabling).
  void OnEnable() override;
};
