// Meshes from the first outline of a 2D polygon collider: a filled face, its extruded collision
// body, and a band around the outline with its own collision mesh.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
class PolygonCollider2D;
}  // namespace engine

/// Turns the collider's path 0 into meshes on `CreateMesh` (a designer command, or on enable). Each part
/// is skipped when its switch is off or its target is missing. Consecutive coinciding points are dropped
/// with a warning, since they would give zero-length edges and undefined corner directions.
class PolygonColliderToMesh : public engine::Behaviour {
 public:
  ~PolygonColliderToMesh() override;

  /// The collider whose first path is used (the object's own when first placed).
  engine::Ref<engine::PolygonCollider2D> PolygonCollider;
  /// Builds the filled face.
  bool UseFill = true;
  /// Receives the filled face.
  engine::Ref<engine::MeshFilter> MeshFilterFill;
  /// Builds the fill's collision body.
  bool UseMeshColliderFill = false;
  /// Receives the fill's collision body.
  engine::Ref<engine::MeshCollider> MeshColliderFill;
  /// The z range of the fill's collision body.
  float OutlineZMin = -2.5f;
  float OutlineZMax = 0.0f;
  /// Builds the band around the outline.
  bool UseOutline = false;
  /// Receives the band.
  engine::Ref<engine::MeshFilter> MeshFilterOutline;
  /// Gives the band to `MeshColliderOutline` too.
  bool UseMeshColliderOutline = false;
  engine::Ref<engine::MeshCollider> MeshColliderOutline;
  /// The longest corner offset, in units of `OutlineThickness` (caps sharp corners).
  float MaxMergeVertexDist = 3.0f;
  /// The band's width.
  float OutlineThickness = 0.5f;
  /// The band's depth along z.
  float ZThickness = 1.0f;
  /// Runs `CreateMesh` when the component is enabled.
  bool CreateMeshOnEnable = false;

  /// Wires the object's own collider and mesh filter when first placed.
  void Reset();
  /// Builds the meshes the switches ask for.
  void CreateMesh();
  void OnEnable() override;
  /// Releases the meshes this component made.
  void OnDestroy() override;
  void OnApplicationQuit() override;

  /// The path with consecutive coinciding points (the last against the first too) removed.
  static std::vector<engine::Vector2> DropCoincidingPoints(const std::vector<engine::Vector2>& path,
                                                           int* dropped);

 private:
  void Replace(engine::Ref<engine::Mesh>& made, engine::Mesh* next);

  engine::Ref<engine::Mesh> _fillMesh;
  engine::Ref<engine::Mesh> _fillColliderMesh;
  engine::Ref<engine::Mesh> _outlineMesh;
  bool _isQuitting = false;
};
