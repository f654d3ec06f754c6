// Profile mesh generation: vertices on and below the line, two triangles per step, collider outline.
#include "levels/meshes/BaseHorizontalMeshGenerator.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Turns a list of 2D points into a strip mesh, with one vertex on the line and one at MinY for
// each point, and on request into a collider outline. Generate fetches the points from the derived
// class, checks them, then runs PreGenerate, GenerateMesh and PostGenerate in that order, because
// the fill step does nothing without a mesh. The buffers are members reused between runs, and
// _madeMesh remembers which mesh OnDestroy has to release.
BaseHorizontalMeshGenerator::~BaseHorizontalMeshGenerator() = default;

void BaseHorizontalMeshGenerator::Reset() {
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
  MyPolygonCollider = engine::Ref<engine::PolygonCollider2D>(GetComponent<engine::PolygonCollider2D>());
}

void BaseHorizontalMeshGenerator::Generate() {
  const std::vector<Vector2> points = GeneratePointList_Internal();
  if (points.size() < 2) {
    engine::Log::Error(std::string(LogName()) + " - a profile needs at least 2 points, got " +
                           std::to_string(points.size()) + "; the previous mesh stays",
                       this);
    return;
  }
  const auto c = static_cast<std::int64_t>(points.size());
  // Three points need 6 vertices and 12 indices. The test comes before PreGenerate, so a refused
  // profile neither creates a mesh nor touches the old one.
  if (!ProceduralMesh::WithinLimits(2 * c, 6 * (c - 1), LogName(), this)) return;
  PreGenerate();
  GenerateMesh(points);
  PostGenerate(points);
}

void BaseHorizontalMeshGenerator::PreGenerate() {
  if (!MyMesh) {
    MyMesh = engine::Mesh::Create();
    // Reached only when MyMesh was empty. A mesh assigned from outside beforehand leaves _madeMesh
    // unset, so OnDestroy does not release it.
    _madeMesh = MyMesh;
    if (MyMeshFilter) MyMeshFilter->set_sharedMesh(MyMesh.get());
  }
}

void BaseHorizontalMeshGenerator::GenerateMesh(const std::vector<Vector2>& pointList) {
  if (pointList.size() < 2 || !MyMesh) return;
  const std::size_t c = pointList.size();
  ProceduralMesh::Fit(_vertices, 2 * c);
  ProceduralMesh::Fit(_indices, 6 * (c - 1));
  if (UseUVs) ProceduralMesh::Fit(_uvs, 2 * c);
  for (std::size_t i = 0; i < c; ++i) {
    const Vector2 p = pointList[i];
    _vertices[i] = Vector3(p.x, p.y, 0.0f);
    // Bottom vertex c + i sits straight below top vertex i, so the triangle loop gets from one row
    // to the other by adding c.
    _vertices[c + i] = Vector3(p.x, MinY, 0.0f);
    if (UseUVs) {
      _uvs[i] = p;
      _uvs[c + i] = Vector2(p.x, MinY);
    }
  }
  // With the points left to right above MinY the faces look towards −z.
  const int n = static_cast<int>(c);
  std::size_t at = 0;
  // With 3 points the top row is 0 to 2 and the bottom row 3 to 5, so step 0 writes (0, 1, 3) and
  // (3, 1, 4). Both triangles must keep the same winding, or half of the strip would face the
  // other way.
  for (int j = 0; j + 1 < n; ++j) {
    _indices[at++] = j;
    _indices[at++] = j + 1;
    _indices[at++] = n + j;
    _indices[at++] = n + j;
    _indices[at++] = j + 1;
    _indices[at++] = n + j + 1;
  }
  ProceduralMesh::Upload(MyMesh.get(), _vertices, _indices, nullptr, UseUVs ? &_uvs : nullptr);
}

void BaseHorizontalMeshGenerator::PostGenerate(const std::vector<Vector2>& pointList) {
  if (!UsePolygonCollider || !MyPolygonCollider || pointList.empty()) return;
  std::vector<Vector2> path = pointList;
  // The right bottom corner must come before the left one, or the outline would cross itself.
  path.emplace_back(pointList.back().x, MinY);
  path.emplace_back(pointList.front().x, MinY);
  MyPolygonCollider->SetPath(0, path);
}

void BaseHorizontalMeshGenerator::OnApplicationQuit() { _isQuitting = true; }

void BaseHorizontalMeshGenerator::OnDestroy() {
  if (_isQuitting) return;
  // The filter is cleared only while it still shows the mesh made here, so a mesh assigned to it
  // since then stays.
  if (MyMeshFilter && _madeMesh && MyMeshFilter->sharedMesh() == _madeMesh.get()) {
    MyMeshFilter->set_sharedMesh(nullptr);
  }
  ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(BaseHorizontalMeshGenerator) {
  using C = BaseHorizontalMeshGenerator;
  type.Base<engine::Behaviour>();
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("UsePolygonCollider", &C::UsePolygonCollider);
  type.Field("MyPolygonCollider", &C::MyPolygonCollider);
  type.Field("MinY", &C::MinY);
  type.Field("UseUVs", &C::UseUVs);
  type.Field("MyMesh", &C::MyMesh);
  type.Method("Generate", &C::Generate);
}
