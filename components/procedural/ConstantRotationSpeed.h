// Turns its object about one of its own axes at a constant speed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Every frame: turns `Speed` × delta time degrees about its own `Axis`.
class ConstantRotationSpeed : public engine::Behaviour {
 public:
  /// Axis in the object's own space (a zero axis turns nothing).
  engine::Vector3 Axis{0.0f, 1.0f, 0.0f};
  /// Degrees per second of scaled time; negative turns the other way.
  float Speed = 360.0f;

  /// Turns the object.
  void Update() override;
};
