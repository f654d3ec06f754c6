// A long terrain strip along local z: top surface, two side walls and a flat bottom, its height
// profile taken from 2D Perlin noise shaped by curves.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class LineRenderer;
class Mesh;
class MeshCollider;
class MeshFilter;
}  // namespace engine

/// `GenerateTerrain` builds 6N + 4 vertices and 18N − 12 indices for N = `PointCount` (at least 2).
class PerlinOneDirectionalTerrain : public engine::Behaviour {
 public:
  ~PerlinOneDirectionalTerrain() override;

  engine::Ref<engine::MeshFilter> MeshFilter;
  /// Optional: takes the profile points.
  engine::Ref<engine::LineRenderer> LineRenderer;
  /// Optional: takes the mesh.
  engine::Ref<engine::MeshCollider> MeshCollider;
  float Width = 5.0f;
  float Length = 100.0f;
  int PointCount = 100;
  float Amplitude = 1.0f;
  float Offset = 0.0f;
  /// A plain offset added after the curve scaling.
  float OffsetAfterScaleCurve = 0.0f;
  float Frequency = 0.25f;
  float FrequencyOffset = 0.0f;
  engine::AnimationCurvePtr OffsetScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurvePtr ValueScalingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Only its z places vertices; the whole axis moves the noise sample.
  engine::Vector3 LengthAxis{0.0f, 0.0f, 1.0f};
  bool CachePoints = true;
  /// The cached profile points.
  std::vector<engine::Vector3> Points;

  /// Builds the strip; a count under two is refused with a warning.
  void GenerateTerrain();
  /// `Points` becomes a copy of the line renderer's positions.
  void CachePointsFromLineRenderer();
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
