// Cylinder-slice geometry: rim angles, the four vertex lists and their triangles.
#include "levels/meshes/GenerateCylinderSliceMesh.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

namespace {
// Builds a closed cylinder slice from a rim of points and manages its replacement in a mesh
// filter. The static GenerateMesh turns the rim into top and bottom fans plus a side band, and
// returns a mesh that it neither attaches nor keeps track of. GenerateMyMesh attaches such a mesh
// after DestroyOldMesh has removed the previous one. This name is the link between them: it marks
// the meshes that DestroyOldMesh may release.
constexpr const char* kMeshName = "CustomMesh";
}

int GenerateCylinderSliceMesh::RimCount(float degreesPerVertex, float angleSpan) {
  if (!(degreesPerVertex > 0.0f) || !std::isfinite(angleSpan)) return 0;
  // A zero or negative span also lands here, since the step is above 0 by now.
  if (degreesPerVertex > angleSpan) return 2;
  const float steps = std::ceil(angleSpan / degreesPerVertex);
  // A count past the mesh limit is refused by the caller; saturating keeps the + 1 from overflowing.
  if (!(steps < static_cast<float>(ProceduralMesh::kMaxVertices))) return INT_MAX;
  // The + 1 counts the starting point: a span of 10 in steps of 4 gives ceil(2.5) + 1 = 4 points,
  // at 0, 4, 8 and 10 degrees.
  return static_cast<int>(steps) + 1;
}

engine::Mesh* GenerateCylinderSliceMesh::GenerateMesh(float degreesPerVertex, float radius, float height,
                                                      float angleSpan) {
  return GenerateMesh(degreesPerVertex, radius, height, angleSpan, 0.0f);
}

engine::Mesh* GenerateCylinderSliceMesh::GenerateMesh(float degreesPerVertex, float radius, float height,
                                                      float angleSpan, float startAngle) {
  const int m = RimCount(degreesPerVertex, angleSpan);
  if (m < 2) {
    engine::Log::Error("GenerateCylinderSliceMesh - a step of " + std::to_string(degreesPerVertex) +
                       " degrees over a span of " + std::to_string(angleSpan) +
                       " gives no rim; nothing generated");
    return nullptr;
  }
  const auto mm = static_cast<std::int64_t>(m);
  // The index total is two fans of m - 1 triangles and m + 1 side quads. For 330 degrees by 5, m =
  // 67, which makes 278 vertices and 804 indices.
  if (!ProceduralMesh::WithinLimits(4 * mm + 10, 6 * (mm - 1) + 6 * (mm + 1), "GenerateCylinderSliceMesh",
                                    nullptr)) {
    return nullptr;
  }
  std::vector<Vector3> rim(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    // The last point is pinned to the end of the span, so the final step may be shorter than the
    // others.
    const float degrees =
        i == m - 1 ? startAngle + angleSpan : startAngle + static_cast<float>(i) * degreesPerVertex;
    const float a = degrees * engine::Mathf::Deg2Rad;
    // The minus on z makes the slice sweep from +x towards -z, opposite to the arc components.
    rim[static_cast<std::size_t>(i)] = Vector3(radius * std::cos(a), height, -radius * std::sin(a));
  }
  std::vector<Vector3> top;
  top.reserve(rim.size() + 1);
  top.emplace_back(0.0f, height, 0.0f);
  top.insert(top.end(), rim.begin(), rim.end());
  std::vector<Vector3> bottom = top;
  // The bottom always lies at y = 0, so the height input is also the y of the top.
  for (Vector3& v : bottom) v.y = 0.0f;
  // The rim points are doubled in the side lists so the cut faces and the wall shade apart.
  auto side = [](const std::vector<Vector3>& ring) {
    std::vector<Vector3> out;
    out.reserve(ring.size() + 3);
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    for (std::size_t i = 1; i < ring.size(); ++i) out.push_back(ring[i]);
    out.push_back(ring.back());
    out.push_back(ring[0]);
    return out;
  };
  const std::vector<Vector3> topSide = side(top);
  const std::vector<Vector3> bottomSide = side(bottom);

  std::vector<Vector3> vertices;
  vertices.reserve(static_cast<std::size_t>(4 * m + 10));
  const std::vector<Vector3>* lists[4] = {&top, &bottom, &topSide, &bottomSide};
  for (const std::vector<Vector3>* list : lists) {
    vertices.insert(vertices.end(), list->begin(), list->end());
  }
  const int n = m + 1;             // bottom list start
  const int ts = 2 * n;            // top side list start
  const int bs = 2 * n + (m + 4);  // bottom side list start
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(6 * (m - 1) + 6 * (m + 1)));
  // The fans list their corners in opposite orders so that the top faces up and the bottom faces
  // down.
  for (int j = 1; j <= m - 1; ++j) indices.insert(indices.end(), {j, j + 1, 0});
  for (int j = 1; j <= m - 1; ++j) indices.insert(indices.end(), {n + j, n, n + j + 1});
  for (int k = 0; k <= m + 2; ++k) {
    // These two k join the doubled copies of r1 and of rm and would give quads of zero width. What
    // remains is k = 0 and k = m + 2 for the cut faces, and 2 to m for the wall.
    if (k == 1 || k == m + 1) continue;
    indices.insert(indices.end(), {ts + k, bs + k, ts + k + 1, bs + k, bs + k + 1, ts + k + 1});
  }
  engine::Mesh* mesh = engine::Mesh::Create(kMeshName);
  ProceduralMesh::Upload(mesh, vertices, indices, nullptr, nullptr);
  // No normals were uploaded, so they are derived here, once the triangles are in place.
  mesh->RecalculateNormals();
  return mesh;
}

void GenerateCylinderSliceMesh::DestroyOldMesh(engine::MeshFilter* meshFilter) {
  if (!meshFilter) return;
  engine::Mesh* mesh = meshFilter->sharedMesh();
  // A mesh with another name may belong to something else, so it is neither released nor taken out
  // of the filter.
  if (!mesh || mesh->name() != kMeshName) return;
  meshFilter->set_sharedMesh(nullptr);
  ProceduralMesh::Release(mesh);
}

void GenerateCylinderSliceMesh::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void GenerateCylinderSliceMesh::GenerateMyMesh(float radius, float height, float angleSpan) {
  if (!MeshFilter) {
    engine::Log::Error("GenerateCylinderSliceMesh - MeshFilter is not set; nothing generated", this);
    return;
  }
  engine::Mesh* mesh = GenerateMesh(TestDegreesPerVertex, radius, height, angleSpan, 0.0f);
  // The new mesh is built before the old one is touched, so a refused input changes nothing.
  if (!mesh) return;
  // Must run before the assignment below: the new mesh carries the same name and would otherwise
  // be the one released.
  DestroyOldMesh(MeshFilter.get());
  MeshFilter->set_sharedMesh(mesh);
}

void GenerateCylinderSliceMesh::TestGenerateMesh() { GenerateMyMesh(TestRadius, TestHeight, TestAngleSpan); }

// An unset filter is harmless here, as DestroyOldMesh returns early on null.
void GenerateCylinderSliceMesh::DestroyMesh() { DestroyOldMesh(MeshFilter.get()); }

ENGINE_REGISTER_TYPE(GenerateCylinderSliceMesh) {
  using C = GenerateCylinderSliceMesh;
  type.Base<engine::Behaviour>();
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("TestDegreesPerVertex", &C::TestDegreesPerVertex);
  type.Field("TestRadius", &C::TestRadius);
  type.Field("TestHeight", &C::TestHeight);
  type.Field("TestAngleSpan", &C::TestAngleSpan);
  type.Reset(&C::Reset);
  type.Method("TestGenerateMesh", &C::TestGenerateMesh);
  type.Method("DestroyMesh", &C::DestroyMesh);
}
