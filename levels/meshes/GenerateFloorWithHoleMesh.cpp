// The eight corners and four trapezoids of the floor with a hole.
#include "levels/meshes/GenerateFloorWithHoleMesh.h"

#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Places eight corners, the hole's square first and the outer square second, and joins them into
// four trapezoids that leave the middle open. Generate creates one mesh and hands it to the filter
// at that moment; later calls refill the same mesh in place. OnDestroy releases it unless
// OnApplicationQuit has already set the quit flag.
GenerateFloorWithHoleMesh::~GenerateFloorWithHoleMesh() = default;

void GenerateFloorWithHoleMesh::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void GenerateFloorWithHoleMesh::Generate() {
  if (!Mesh) {
    Mesh = engine::Mesh::Create("FloorWithHole");
    if (MeshFilter) MeshFilter->set_sharedMesh(Mesh.get());
  } else {
    Mesh->Clear();
  }
  const float h = HoleSizeHalf;
  const float o = OuterSizeHalf;
  const std::vector<Vector3> vertices = {{h, 0, -h}, {h, 0, h}, {-h, 0, h}, {-h, 0, -h},
                                         {o, 0, -o}, {o, 0, o}, {-o, 0, o}, {-o, 0, -o}};
  std::vector<Vector2> uvs;
  // The uv is x and z unchanged, so texture density is one per unit whatever the sizes: corner
  // (2.5, 0, -2.5) gets (2.5, -2.5).
  for (const Vector3& v : vertices) uvs.emplace_back(v.x, v.z);
  std::vector<int> triangles;
  for (int j = 0; j < 4; ++j) {
    // The last side wraps to corner 0: j = 3 gives the triangles 3, 0, 7 and 7, 0, 4.
    const int next = j == 3 ? 0 : j + 1;
    for (int index : {j, next, j + 4, j + 4, next, next + 4}) triangles.push_back(index);
  }
  Mesh->set_vertices(vertices);
  Mesh->set_triangles(triangles);
  Mesh->set_uv(uvs);
  Mesh->RecalculateBounds();
  Mesh->RecalculateNormals();
}

void GenerateFloorWithHoleMesh::OnApplicationQuit() { _isQuitting = true; }

void GenerateFloorWithHoleMesh::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(Mesh.get());
}

ENGINE_REGISTER_TYPE(GenerateFloorWithHoleMesh) {
  using C = GenerateFloorWithHoleMesh;
  type.Base<engine::Behaviour>();
  type.Field("OuterSizeHalf", &C::OuterSizeHalf);
  type.Field("HoleSizeHalf", &C::HoleSizeHalf);
  type.Field("MeshFilter", &C::MeshFilter);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
}
