// Size limits, mesh upload and release for the generated meshes.
#include "levels/meshes/ProceduralMesh.h"

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Application.h"

// Checks generator sizes, hands finished buffers to a mesh and destroys generated meshes. A
// generator calls the limit check before it allocates, fills its vectors and then uploads them. An
// upload state kept between calls lets the triangle list be left out when the mesh's version shows
// no change since the last upload.
bool ProceduralMesh::WithinLimits(std::int64_t vertices, std::int64_t indices, const std::string& what,
                                  const engine::Object* context) {
  if (vertices >= 0 && indices >= 0 && vertices <= kMaxVertices && indices <= kMaxIndices) return true;
  engine::Log::Error(what + " would need " + std::to_string(vertices) + " vertices and " +
                         std::to_string(indices) + " indices, above the limit of " +
                         std::to_string(kMaxVertices) + " and " + std::to_string(kMaxIndices) +
                         "; nothing generated",
                     context);
  return false;
}

void ProceduralMesh::Upload(engine::Mesh* mesh, const std::vector<engine::Vector3>& vertices,
                            const std::vector<int>& indices, const std::vector<engine::Vector3>* normals,
                            const std::vector<engine::Vector2>* uvs, UploadState* state, bool sameTriangles) {
  if (!mesh) return;
  // Both pointer and version must match: a replaced mesh, or one written to since the last upload,
  // gets its triangles again.
  const bool untouched = state && state->mesh == mesh && state->version == mesh->version();
  const bool keepTriangles = untouched && sameTriangles && mesh->subMeshCount() == 1 &&
                             static_cast<std::size_t>(mesh->vertexCount()) == vertices.size() &&
                             static_cast<std::size_t>(mesh->GetIndexCount(0)) == indices.size();
  // When the triangles are kept the vertex counts are equal, so this clear cannot drop them.
  if (static_cast<std::size_t>(mesh->vertexCount()) > vertices.size()) mesh->Clear();
  mesh->set_vertices(vertices);
  mesh->set_normals(normals ? *normals : std::vector<engine::Vector3>{});
  mesh->set_uv(uvs ? *uvs : std::vector<engine::Vector2>{});
  if (!keepTriangles) mesh->set_triangles(indices);
  // Stamped after the last setter, so this upload's own writes do not count as a foreign change
  // next time.
  if (state) {
    state->mesh = mesh;
    state->version = mesh->version();
  }
}

void ProceduralMesh::Release(engine::Mesh* mesh) {
  if (!mesh) return;
  if (engine::Application::isPlaying()) {
    engine::Destroy(mesh);
  } else {
    engine::DestroyImmediate(mesh);
  }
}
