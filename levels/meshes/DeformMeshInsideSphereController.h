// Pushes every vertex inside a sphere out to its surface (plus an offset) on the component's own copy
// of the mesh, with a reset to the source mesh.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace engine

/// Deformations accumulate on `DeformingMesh` until `ResetDeform`, which shows `OriginalMesh` again and
/// destroys the copy; the copy is destroyed with the component too.
class DeformMeshInsideSphereController : public engine::Behaviour {
 public:
  ~DeformMeshInsideSphereController() override;

  /// The sphere of `TestDeform`.
  engine::Ref<engine::Transform> TestSphere;
  float TestSphereRadius = 1.0f;
  /// Moved vertices land this far beyond the sphere.
  float RadiusOffset = 0.1f;
  engine::Ref<engine::MeshFilter> MeshFilter;
  /// The source mesh.
  engine::Ref<engine::Mesh> OriginalMesh;
  /// The component's copy while deformed.
  engine::Ref<engine::Mesh> DeformingMesh;
  /// Working positions.
  std::vector<engine::Vector3> vertices;
  /// The source mesh's normals (kept).
  std::vector<engine::Vector3> normals;

  void Start() override;
  /// Makes the deforming copy when there is none.
  void Initialize();
  /// Pushes the vertices strictly inside the sphere (world centre, radius) out to radius + `RadiusOffset`.
  void Deform(engine::Vector3 spherePosition, float radius);
  /// Shows the source mesh again and destroys the copy.
  void ResetDeform();
  /// `Deform` at `TestSphere` with `TestSphereRadius` × its local x scale.
  void TestDeform();
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void ReleaseCopy();
  bool _isQuitting = false;
};
