// A capped cylinder of many rings along its axis whose profile can be reshaped at run time.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

/// Rings j = 0 .. R − 1 (R = max(`YCount` + 1, 2)) of b = max(`RadialCount` + 1, 4) points each, the first
/// and last point of a ring sharing a place (the texture seam), at heights from −`Height`/2 to +`Height`/2
/// along the local y axis. Reshaping edits `Vertices` radially and shows after `UpdateMesh`; the collider
/// keeps the shape it was given at generation.
class CylinderMeshGeneratorMono : public engine::Behaviour {
 public:
  ~CylinderMeshGeneratorMono() override;

  /// Filled from the own object when first placed.
  engine::Ref<engine::Transform> MyTransform;
  engine::Ref<engine::MeshFilter> MyMeshFilter;
  engine::Ref<engine::MeshCollider> MyMeshCollider;
  engine::Ref<engine::MeshRenderer> MyMeshRenderer;
  /// Close both ends.
  bool GenerateCaps = true;
  /// Distinct points per ring (b − 1); 3 or less gives three.
  int RadialCount = 45;
  /// Ring spacing count: `Height` / `YCount` between rings; the profile operations need at least 1.
  int YCount = 100;
  float Height = 1.0f;
  float Radius = 0.5f;
  /// Flip the side normals, or the cap normals.
  bool InvertAroundNormals = false;
  bool InvertCapNormals = false;
  /// Texture rectangles of the side (upper half), the top cap and the bottom cap.
  engine::Rect AroundUVRect = engine::Rect(0.0f, 0.5f, 1.0f, 0.5f);
  engine::Rect TopCapUVRect = engine::Rect(0.0f, 0.0f, 0.5f, 0.5f);
  engine::Rect BottomCapUVRect = engine::Rect(0.5f, 0.0f, 0.5f, 0.5f);
  /// Working copy of the positions that reshaping edits.
  std::vector<engine::Vector3> Vertices;
  /// Per ring, its vertex indices (the end rings also own their cap's vertices).
  std::vector<std::vector<int>> RingVertexIndices;
  /// Per vertex, its unit horizontal direction.
  std::vector<engine::Vector3> VerticesDirectionsNormalized;
  /// Per ring, the index of its first vertex (angle 0).
  std::vector<int> ReferenceEdgeVertexIndices;
  /// Per ring, the target position of its reference vertex.
  std::vector<engine::Vector3> TargetVertices;
  /// Inputs of the test operations.
  float TestRingX = 0.0f;
  float TestRadius = 0.5f;
  engine::AnimationCurvePtr TestCurve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);

  /// Wires the own transform, mesh filter, mesh collider and mesh renderer when first placed.
  void Reset();
  /// Builds positions, normals, uvs and triangles into the component's mesh "CylinderGenerated" (made once
  /// and refilled), gives it to the filter and calls `UpdateMeshCollider`.
  void GenerateMesh();
  /// Moves every vertex of a ring (0 .. `YCount`) to `newRadius` from the axis; other indices are ignored.
  void SetRingRadius(int ringIndex, float newRadius);
  /// Copies `Vertices` into the mesh; logs "Mesh is null!" without one.
  void UpdateMesh();
  /// Gives the generated mesh to the collider when it is set and enabled.
  void UpdateMeshCollider();
  /// Ring i gets radius curve(i / `YCount`)·`Radius`, then `UpdateMesh`.
  void ApplyCurveToEntireMesh(const engine::AnimationCurvePtr& curve);
  /// `TargetVertices`[i] = the reference vertex of ring i with x and z scaled by curve(i / `YCount`).
  void CalculateTargetVerticesFromCurve(const engine::AnimationCurvePtr& curve);
  /// Sum over rings of the distance between the target and the reference vertex.
  float GetCurrentTargetDistance() const;
  /// floor((`Height`/2 + x) / (`Height`/`YCount`)); −1 with an error when `YCount` < 1 or `Height` is 0.
  int GetFloorRingIndexFromXInMeshSpace(float x) const;
  /// The ceiling of the same.
  int GetCeilRingIndexFromXInMeshSpace(float x) const;
  /// The floor formula on an axial y.
  int GetFloorRingIndexFromYInMeshSpace(float y) const;
  /// The ceiling formula on an axial y.
  int GetCeilRingIndexFromYInMeshSpace(float y) const;
  /// Nearest ring to a world x, for a cylinder whose axis lies along world x.
  int GetRoundedRingIndexFromX(float x) const;

  /// Editor test: sets the ring under `TestRingX` to `TestRadius`.
  void TestRing();
  /// Editor test: `ApplyCurveToEntireMesh(TestCurve)`.
  void TestApplyCurve();
  /// Editor test: `CalculateTargetVerticesFromCurve(TestCurve)`.
  void TestCalculateTargetVertices();
  /// Editor test: logs each reference vertex.
  void TestPrintReferenceVertices();

  /// Releases the generated mesh.
  void OnDestroy() override;
  /// Marks the quit, when the runtime releases everything itself.
  void OnApplicationQuit() override;

  /// The generated mesh (null before `GenerateMesh`).
  engine::Mesh* GeneratedMesh() const { return _mesh.get(); }

 private:
  // False, with an error naming the operation, when the profile cannot be read per ring.
  bool ProfileUsable(const char* operation) const;
  float RingSpacing(const char* operation) const;
  std::vector<engine::Vector3> _normals;
  std::vector<engine::Vector2> _uvs;
  std::vector<int> _indices;
  engine::Ref<engine::Mesh> _mesh;
  bool _isQuitting = false;
};
