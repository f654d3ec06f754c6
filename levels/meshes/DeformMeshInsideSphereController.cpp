// The deforming copy, the push out of the sphere and the reset.
#include "levels/meshes/DeformMeshInsideSphereController.h"

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

// Pushes mesh vertices out of a sphere on a private copy, so the source mesh is never edited. The
// first deformation makes the copy if Start has not, and later ones continue from the stored
// positions. A reset drops the copy, and the next deformation starts again from the source.
DeformMeshInsideSphereController::~DeformMeshInsideSphereController() = default;

void DeformMeshInsideSphereController::Start() { Initialize(); }

void DeformMeshInsideSphereController::Initialize() {
  // An existing copy ends the call; otherwise the deformed mesh now in the filter would be taken
  // for the source.
  if (DeformingMesh || !MeshFilter || !MeshFilter->sharedMesh()) return;
  OriginalMesh = MeshFilter->sharedMesh();
  DeformingMesh = engine::Mesh::Copy(OriginalMesh.get());
  MeshFilter->set_sharedMesh(DeformingMesh.get());
  vertices = OriginalMesh->vertices();
  normals = OriginalMesh->normals();
}

void DeformMeshInsideSphereController::Deform(Vector3 spherePosition, float radius) {
  Initialize();
  if (!DeformingMesh || !MeshFilter) return;
  const Vector3 c = MeshFilter->transform()->InverseTransformPoint(spherePosition);
  bool moved = false;
  for (Vector3& p : vertices) {
    const Vector3 toCentre = c - p;
    const float d = toCentre.magnitude();
    if (!(d < radius)) continue;
    // With centre 0, radius 1 and offset 0.1, a vertex at x = 0.4 moves by 0.7 to 1.1. It is then
    // outside, so repeating the call leaves it there.
    p = p - Vector3::Normalize(toCentre) * (radius - d + RadiusOffset);
    moved = true;
  }
  if (!moved) return;
  DeformingMesh->set_vertices(vertices);
  // Both recalculations read the new positions, so they follow the upload.
  DeformingMesh->RecalculateNormals();
  DeformingMesh->RecalculateBounds();
}

void DeformMeshInsideSphereController::ReleaseCopy() {
  if (DeformingMesh) ProceduralMesh::Release(DeformingMesh.get());
  // Emptying the reference lets Initialize make a fresh copy later.
  DeformingMesh = engine::Ref<engine::Mesh>();
}

void DeformMeshInsideSphereController::ResetDeform() {
  // The filter gets the source back before the copy it was showing is destroyed.
  if (MeshFilter && OriginalMesh) MeshFilter->set_sharedMesh(OriginalMesh.get());
  ReleaseCopy();
}

void DeformMeshInsideSphereController::TestDeform() {
  if (!TestSphere) return;
  // Only the x scale is read, so the sphere is expected to be scaled uniformly.
  Deform(TestSphere->position(), TestSphereRadius * TestSphere->localScale().x);
}

void DeformMeshInsideSphereController::OnApplicationQuit() { _isQuitting = true; }

void DeformMeshInsideSphereController::OnDestroy() {
  if (!_isQuitting) ReleaseCopy();
}

ENGINE_REGISTER_TYPE(DeformMeshInsideSphereController) {
  using C = DeformMeshInsideSphereController;
  type.Base<engine::Behaviour>();
  type.Field("TestSphere", &C::TestSphere);
  type.Field("TestSphereRadius", &C::TestSphereRadius);
  type.Field("RadiusOffset", &C::RadiusOffset);
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("OriginalMesh", &C::OriginalMesh);
  type.Method("Initialize", &C::Initialize);
  type.Method("ResetDeform", &C::ResetDeform);
  type.Method("TestDeform", &C::TestDeform);
}
