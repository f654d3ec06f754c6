// A tube along a Catmull-Rom path through the generator's own transforms.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/meshes/TubeMeshBuilder.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// Samples the path through `SegmentPoints` (both ends included) and sweeps a circle along it: right vectors
/// from the blended transform rotations, up = forward × right. `Generate` is a designer command; the mesh
/// object and its buffers are kept between generations.
class CatmullRomSegmentMeshGenerator : public engine::Behaviour {
 public:
  ~CatmullRomSegmentMeshGenerator() override;

  /// Receives the mesh.
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  /// The path's points; at least 3.
  std::vector<engine::Ref<engine::Transform>> SegmentPoints;
  /// Rings along the path; values up to 2 are raised to 3 and stored.
  int SampleCount = 100;
  /// Vertices per ring; below 2 is refused.
  int RadialCount = 6;
  /// Tube radius in world units.
  float Radius = 0.2f;
  /// Close both ends.
  bool GenerateCaps = false;
  /// Replace the up vector of the first and last ring by `FirstUp` and `LastUp`.
  bool OverrideUpVectors = false;
  /// Up vector of the first ring when overridden.
  engine::Vector3 FirstUp = engine::Vector3(0.0f, 1.0f, 0.0f);
  /// Up vector of the last ring when overridden.
  engine::Vector3 LastUp = engine::Vector3(0.0f, -1.0f, 0.0f);
  /// Debug drawing on or off.
  bool DrawGizmos = true;
  engine::Color GizmoCurvePositionColor = engine::Color::green();
  engine::Color GizmoCurveRightColor = engine::Color::red();
  engine::Color GizmoCurveForwardColor = engine::Color::blue();
  engine::Color GizmoCurveUpColor = engine::Color::green();
  /// Lengths of the drawn vectors.
  float GizmoRightScale = 1.0f;
  float GizmoForwardScale = 1.0f;
  float GizmoUpScale = 1.0f;
  /// The generated mesh, made once and reused.
  engine::Ref<engine::Mesh> MyMesh;

  /// Wires the object's own mesh filter when first placed.
  virtual void Reset();
  /// `PreGenerate`, then `GenerateMesh`.
  void Generate();
  /// Makes `MyMesh` when missing and gives it to `MyMeshFilter`.
  void PreGenerate();
  /// Builds the tube; fewer than 3 points, a missing point or a `RadialCount` below 2 are refused with an
  /// error and the previous mesh stays.
  void GenerateMesh();

  /// Clears the mesh holder and destroys the mesh this generator made.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;
  /// Editor drawing of the sampled frames.
  void OnDrawGizmos() override;

  /// The kept buffers (read by tests and tools).
  const TubeMeshBuilder& Builder() const { return _builder; }

 private:
  bool CanGenerate();
  bool PointsUsable() const;
  void SampleFrames();
  TubeMeshBuilder _builder;
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
