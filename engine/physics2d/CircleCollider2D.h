// A circle in its object's XY plane.
#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A circle collider; its world radius is `radius` times the larger of the X and Y world scales.
class CircleCollider2D : public Collider2D {
 public:
  /// Local radius, ≥ 0.
  float radius() const { return radius_; }
  void set_radius(float value);

  Collider2DShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  float radius_ = 0.5f;
};

}  // namespace engine
