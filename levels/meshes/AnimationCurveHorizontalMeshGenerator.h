// A profile mesh whose line comes from a curve-drawn profile segment.
#pragma once

#include "engine/object/Ref.h"
#include "levels/meshes/AnimationCurveSegment.h"
#include "levels/meshes/BaseHorizontalMeshGenerator.h"

/// Profile mesh from `AnimationCurveSegment.GetPoints()`.
class AnimationCurveHorizontalMeshGenerator : public BaseHorizontalMeshGenerator {
 public:
  /// The point source (missing: no points, so generation is refused).
  engine::Ref<::AnimationCurveSegment> AnimationCurveSegment;

  /// The segment's points (none, with an error, when it is missing).
  std::vector<engine::Vector2> GeneratePointList_Internal() override;

 protected:
  const char* LogName() const override { return "AnimationCurveHorizontalMeshGenerator"; }
};
