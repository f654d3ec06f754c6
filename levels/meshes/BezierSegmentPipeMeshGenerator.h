// A tube swept along a Bezier track, with optional flat end caps.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "levels/curves/BezierSegment3DMeshGenerator.h"
#include "levels/meshes/TubeMeshBuilder.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// Sweeps a circle of `Radius` along the frames of a Bezier track: ring j at t = j/(n − 1), its right
/// vector u × f and its up the track normal. `Generate` is a designer command; the mesh object and its
/// buffers are kept between generations.
class BezierSegmentPipeMeshGenerator : public engine::Behaviour {
 public:
  ~BezierSegmentPipeMeshGenerator() override;

  /// The track to follow (its own object's when first placed).
  engine::Ref<BezierSegment3DMeshGenerator> BezierMeshGenerator;
  /// Receives the mesh.
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  /// Rings along the track; values below 3 are raised to 3 and stored.
  int SampleCount = 100;
  /// Vertices per ring; below 2 is refused (2 builds a flat band).
  int RadialCount = 6;
  /// Tube radius in world units.
  float Radius = 0.2f;
  /// Close both ends with flat discs.
  bool GenerateCaps = false;
  /// Replace the track normal at the first and last ring by `FirstUp` and `LastUp`.
  bool OverrideUpVectors = false;
  /// Up vector of the first ring when overridden.
  engine::Vector3 FirstUp = engine::Vector3(0.0f, 1.0f, 0.0f);
  /// Up vector of the last ring when overridden.
  engine::Vector3 LastUp = engine::Vector3(0.0f, -1.0f, 0.0f);
  /// The generated mesh, made on the first generation and reused.
  engine::Ref<engine::Mesh> MyMesh;

  /// Wires the track and the mesh filter of its own object when first placed.
  void Reset();
  /// `PreGenerate`, then `GenerateMesh`; refused with an error (previous mesh kept) for a missing track, a
  /// track without segments or a `RadialCount` below 2.
  void Generate();
  /// Makes `MyMesh` when missing and gives it to `MyMeshFilter`.
  void PreGenerate();
  /// Builds the tube into `MyMesh`.
  void GenerateMesh();

  /// Clears the mesh holder and destroys the mesh this generator made.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

  /// The kept buffers (read by tests and tools).
  const TubeMeshBuilder& Builder() const { return _builder; }

 private:
  bool CanGenerate();
  TubeMeshBuilder _builder;
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
