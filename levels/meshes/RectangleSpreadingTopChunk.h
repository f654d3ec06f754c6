// One side chunk of the spreading rectangle: a strip along one edge with its corner piece.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

/// Places and sizes its transforms for the rectangle's centre and size; missing transforms are skipped.
class RectangleSpreadingTopChunk : public engine::Behaviour {
 public:
  /// The strip runs along z (across is the x size); otherwise along x.
  bool IsSideAlongZAxis = true;
  engine::Ref<engine::Transform> MainTransform;
  engine::Ref<engine::Transform> OuterTransform;
  engine::Ref<engine::Transform> CenterTransform;
  engine::Ref<engine::Transform> InnerTransform;
  engine::Ref<engine::Transform> CornerTransform;

  /// Places the chunk for a rectangle centred at `center` of size (scale.x, scale.z).
  void Apply(engine::Vector3 center, engine::Vector3 scale);
};
