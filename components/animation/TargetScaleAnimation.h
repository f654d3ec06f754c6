// Moves its own object's scale towards a target scale at a constant rate.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame the local scale moves towards `TargetScale` by at most `AnimateSpeed` × delta time.
class TargetScaleAnimation : public engine::Behaviour {
 public:
  /// Scale units per second (straight-line distance in scale space).
  float AnimateSpeed = 1.0f;
  /// Local scale to reach.
  engine::Vector3 TargetScale{1.0f, 1.0f, 1.0f};
  /// Set to its own transform when it wakes, whatever the editor held.
  engine::Ref<engine::Transform> TargetTransform;

  /// Takes its own transform.
  void Awake() override;
  /// Moves the scale.
  void Update() override;
};
