// Turns a transform by Euler speeds about its own axes, optionally pre-turned by a position-based phase.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Every frame: rotation = rotation × Euler(`RotationSpeed` × delta time), local with `IsLocal`, else world.
class ObjectRotator3D : public engine::Behaviour {
 public:
  /// Turns the local rotation instead of the world rotation.
  bool IsLocal = true;
  /// Euler degrees per second of scaled time.
  engine::Vector3 RotationSpeed;
  /// Pre-turns the object by `RotationSpeed` × `TimeOffset` when enabled.
  bool UsePositionBasedTimeOffset = false;
  /// Seconds of phase per unit of world position, per axis.
  engine::Vector3 PositionBasedTimeOffset{0.0f, 0.0f, 1.0f};
  /// Phase in seconds, computed when enabled.
  float TimeOffset = 0.0f;
  /// What turns (its own transform when enabled, if empty).
  engine::Ref<engine::Transform> _transform;

  /// Takes its transform and, when asked, applies the position-based pre-turn.
  void OnEnable() override;
  /// Turns the transform.
  void Update() override;

 private:
  void Turn(const engine::Vector3& euler) const;
};
