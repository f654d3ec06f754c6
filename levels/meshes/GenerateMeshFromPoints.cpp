// Index checks and the mesh of the typed points.
#include "levels/meshes/GenerateMeshFromPoints.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

// Turns typed points and indices into a mesh in two stages: Generate first checks the whole input
// and returns on the first failure, then splits the points into position and uv arrays and swaps
// the new mesh in. _madeMesh remembers the mesh made here, so the next Generate or OnDestroy
// releases that one and not whatever else the filter may show. Once the quit flag is set,
// OnDestroy releases nothing.
GenerateMeshFromPoints::~GenerateMeshFromPoints() = default;

void GenerateMeshFromPoints::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void GenerateMeshFromPoints::Generate() {
  if (!ProceduralMesh::WithinLimits(static_cast<std::int64_t>(PointList.size()),
                                    static_cast<std::int64_t>(Indices.size()), "GenerateMeshFromPoints",
                                    this)) {
    return;
  }
  // An empty list passes, since 0 is a multiple of three, and the loop below then has nothing to
  // test.
  if (Indices.size() % 3 != 0) {
    engine::Log::Error("GenerateMeshFromPoints - " + std::to_string(Indices.size()) +
                           " indices are not a multiple of three; the previous mesh stays",
                       this);
    return;
  }
  for (std::size_t i = 0; i < Indices.size(); ++i) {
    // With 4 points the valid indices are 0 to 3. The first one outside ends the call, so a single
    // error is logged.
    if (Indices[i] < 0 || static_cast<std::size_t>(Indices[i]) >= PointList.size()) {
      engine::Log::Error("GenerateMeshFromPoints - index " + std::to_string(i) + " is " +
                             std::to_string(Indices[i]) + ", outside the " +
                             std::to_string(PointList.size()) + " points; the previous mesh stays",
                         this);
      return;
    }
  }
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector2> uvs;
  positions.reserve(PointList.size());
  uvs.reserve(PointList.size());
  for (const PointData& p : PointList) {
    positions.push_back(p.Position);
    uvs.push_back(p.Uv);
  }
  engine::Mesh* mesh = engine::Mesh::Create();
  mesh->set_vertices(positions);
  mesh->set_uv(uvs);
  mesh->set_triangles(Indices);
  mesh->RecalculateNormals();
  // The filter gets the new mesh before the old one is released, so it is not left showing a
  // destroyed mesh. _madeMesh is overwritten last because the release still needs the old value.
  if (MeshFilter) MeshFilter->set_sharedMesh(mesh);
  ProceduralMesh::Release(_madeMesh.get());
  _madeMesh = mesh;
}

void GenerateMeshFromPoints::OnApplicationQuit() { _isQuitting = true; }

void GenerateMeshFromPoints::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(GenerateMeshFromPoints::PointData) {
  type.Namespace("GenerateMeshFromPoints");
  type.Field("Position", &GenerateMeshFromPoints::PointData::Position);
  type.Field("Uv", &GenerateMeshFromPoints::PointData::Uv);
}

ENGINE_REGISTER_TYPE(GenerateMeshFromPoints) {
  using C = GenerateMeshFromPoints;
  type.Base<engine::Behaviour>();
  type.Field("PointList", &C::PointList);
  type.Field("Indices", &C::Indices);
  type.Field("MeshFilter", &C::MeshFilter);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
}
