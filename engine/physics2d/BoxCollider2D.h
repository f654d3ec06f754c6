// A rectangle in its object's XY plane.
#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A box collider: full `size` in local units around `offset`.
class BoxCollider2D : public Collider2D {
 public:
  /// Full width and height; negative components count as their absolute value.
  Vector2 size() const { return size_; }
  void set_size(const Vector2& value);

  Collider2DShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Vector2 size_{1, 1};
};

}  // namespace engine
