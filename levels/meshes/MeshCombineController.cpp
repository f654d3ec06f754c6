// Vertex counting, collection and merging of the child meshes.
#include "levels/meshes/MeshCombineController.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

// Merges the meshes below the object: CanCombine checks the vertex total, Combine collects one
// entry per submesh while switching the source objects off, and the result goes to the object's
// own filter. Merged children are left inactive, so merging them again takes includeInactive true.
// _madeMesh tracks the last result, which the next Combine or OnDestroy releases.
MeshCombineController::~MeshCombineController() = default;

bool MeshCombineController::CanCombine() const {
  long long sum = 0;
  for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>(false)) {
    if (filter->sharedMesh()) sum += filter->sharedMesh()->vertexCount();
    // A total of exactly 65535 passes and 65536 fails; filters without a mesh add nothing.
    if (sum > MAX_VERTEX_COUNT) return false;
  }
  return true;
}

void MeshCombineController::Combine(bool includeInactive) {
  if (!CanCombine()) {
    engine::Log::Error("Cannot combine meshes", this);
    return;
  }
  engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
  std::vector<engine::CombineInstance> combine;
  for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>(includeInactive)) {
    // Skipping the own filter also keeps this object from being switched off at the end of the
    // loop body.
    if (filter == own) continue;
    engine::Mesh* mesh = filter->sharedMesh();
    if (mesh) {
      for (int s = 0; s < mesh->subMeshCount(); ++s) {
        engine::CombineInstance instance;
        instance.mesh = mesh;
        instance.subMeshIndex = s;
        instance.transform = filter->transform()->localToWorldMatrix();
        combine.push_back(instance);
      }
    }
    // Outside the mesh test, so a child whose filter has no mesh is switched off too.
    filter->gameObject()->SetActive(false);
  }
  // Added after the loop, so the new filter is not among those collected.
  if (!own) own = gameObject()->AddComponent<engine::MeshFilter>();
  engine::Mesh* combined = engine::Mesh::Create("Combined");
  combined->CombineMeshes(combine, true, true);
  own->set_sharedMesh(combined);
  // Only a mesh this component combined earlier is destroyed: an assigned asset is shared by others.
  if (_madeMesh) ProceduralMesh::Release(_madeMesh.get());
  _madeMesh = combined;
  gameObject()->SetActive(true);
}

void MeshCombineController::OnApplicationQuit() { _isQuitting = true; }

void MeshCombineController::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(MeshCombineController) {
  using C = MeshCombineController;
  type.Base<engine::Behaviour>();
  type.Method("Combine", &C::Combine);
}
