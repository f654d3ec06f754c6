// One segment of a bending pole: the part stretched to the segment length, its far end and a joint.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// The component on a pole segment template; the pole controller moves and turns `LengthTransform`.
class BendingPoleSegment : public engine::Behaviour {
 public:
  /// Scaled along its z axis to the segment length; its position and rotation place the segment.
  engine::Ref<engine::Transform> LengthTransform;
  /// Marks the segment's far end.
  engine::Ref<engine::Transform> EndTransform;
  /// A part whose size must not stretch with the segment (optional).
  engine::Ref<engine::Transform> JointTransform;

  /// `LengthTransform` gets local scale (1, 1, len); the joint's z scale is divided by len. A len of 0
  /// leaves the joint as it is (with an error) instead of an infinite scale.
  void SetLength(float len);
};
