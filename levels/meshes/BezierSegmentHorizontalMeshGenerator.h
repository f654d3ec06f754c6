// A profile mesh whose line is a Bezier segment seen from the side.
#pragma once

#include "engine/object/Ref.h"
#include "levels/curves/BezierSegment.h"
#include "levels/meshes/BaseHorizontalMeshGenerator.h"

/// Profile mesh from `BezierSegment.GetPoints2D()`.
class BezierSegmentHorizontalMeshGenerator : public BaseHorizontalMeshGenerator {
 public:
  /// The point source (missing: no points, so generation is refused).
  engine::Ref<::BezierSegment> BezierSegment;

  /// The base's wiring, then the first `BezierSegment` on the object or its children.
  void Reset() override;
  /// The segment's sideways points (none, with an error, when it is missing or incomplete).
  std::vector<engine::Vector2> GeneratePointList_Internal() override;

 protected:
  const char* LogName() const override { return "BezierSegmentHorizontalMeshGenerator"; }
};
