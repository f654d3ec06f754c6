// Test helpers for curve levels: straight Bezier tracks built from corner points (in the scene or
// inside a template) and short texts of positions and headings.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "levels/curves/BezierSegment.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"

namespace curve_testing {

using engine::Vector3;

/// A number rounded to 3 decimals, shortest form ("10", "-2", "0.333").
inline std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }

/// "(x,y,z)" rounded.
inline std::string Pos(const Vector3& p) { return "(" + R(p.x) + "," + R(p.y) + "," + R(p.z) + ")"; }

/// A track on `holder` (with its mesh filter) whose segments run straight from each point to the
/// next, control points evenly spaced so that the curve parameter runs at constant speed. Points
/// are local to `holder`, which should stand at its parent's origin unless a test moves it.
inline BezierSegment3DMeshGenerator* StraightTrack(engine::GameObject* holder,
                                                   const std::vector<Vector3>& points) {
  engine::RenderSystem::Get();
  auto* track = holder->AddComponent<BezierSegment3DMeshGenerator>();
  track->MeshFilter = holder->AddComponent<engine::MeshFilter>();
  track->CanDrawGizmos = false;
  for (std::size_t s = 0; s + 1 < points.size(); ++s) {
    engine::GameObject* go = engine::GameObject::Create("Segment " + std::to_string(s), holder->transform());
    auto* segment = go->AddComponent<BezierSegment>();
    segment->DrawGizmos = false;
    const Vector3 a = points[s];
    const Vector3 b = points[s + 1];
    for (int i = 0; i < 4; ++i) {
      engine::Transform* node =
          engine::GameObject::Create("P" + std::to_string(i), go->transform())->transform();
      node->set_localPosition(a + (b - a) * (static_cast<float>(i) / 3.0f));
      segment->SegmentPoints.emplace_back(node);
    }
    track->BezierSegmentList.emplace_back(segment);
  }
  return track;
}

}  // namespace curve_testing
