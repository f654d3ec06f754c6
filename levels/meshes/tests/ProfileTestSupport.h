// A profile generator with points typed in by the test, to show the mesh rules on a few points.
#pragma once

#include <vector>

#include "levels/meshes/BaseHorizontalMeshGenerator.h"

/// Hands out `Points` as its profile.
class FixedProfileGenerator : public BaseHorizontalMeshGenerator {
 public:
  std::vector<engine::Vector2> Points;
  std::vector<engine::Vector2> GeneratePointList_Internal() override { return Points; }
};
