// A mesh from designer-typed vertices, texture coordinates and triangle indices.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

/// Builds one triangle list from `PointList` and `Indices` on `Generate`. The indices are checked (a
/// multiple of three, each within the points) before anything changes, and the mesh made by the previous
/// generation is destroyed, so repeated generations do not pile up meshes.
class GenerateMeshFromPoints : public engine::Behaviour {
 public:
  /// One vertex.
  struct PointData {
    engine::Vector3 Position;
    engine::Vector2 Uv;
  };

  ~GenerateMeshFromPoints() override;

  /// The vertices, in order.
  std::vector<PointData> PointList;
  /// Three indices into `PointList` per triangle.
  std::vector<int> Indices;
  /// Receives the mesh (its own object's when first placed).
  engine::Ref<engine::MeshFilter> MeshFilter;

  /// Wires the object's own mesh filter when first placed.
  void Reset();
  /// Builds the mesh; bad indices are refused with an error and the previous mesh stays.
  void Generate();
  /// Releases the mesh this component made.
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  engine::Ref<engine::Mesh> _madeMesh;
  bool _isQuitting = false;
};
