// Fill triangulation, the extruded fill body and the outline band of the polygon meshes.
#include "levels/meshes/PolygonColliderToMesh.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Triangulate.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Turns path 0 of a polygon collider into up to three meshes: a flat fill, a body extruded from
// the fill for collision, and a band along the outline with front, back and side walls. CreateMesh
// cleans the path with DropCoincidingPoints and checks it, and the later steps index that cleaned
// path. Each finished mesh goes to its filter or collider first and then to Replace, which
// releases the one before. A refused path or a switched-off part leaves the earlier meshes in
// place.
PolygonColliderToMesh::~PolygonColliderToMesh() = default;

// Finds just the source collider and the fill's filter; the outline filter and both mesh colliders
// have to be assigned separately.
void PolygonColliderToMesh::Reset() {
  PolygonCollider = engine::Ref<engine::PolygonCollider2D>(GetComponent<engine::PolygonCollider2D>());
  MeshFilterFill = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

void PolygonColliderToMesh::OnEnable() {
  if (CreateMeshOnEnable) CreateMesh();
}

// Compares each point with the last one kept, so a run of equal points shrinks to one, then trims
// the end while it repeats the start: A, A, B, C, A becomes A, B, C with 2 dropped. Equal points
// that are not neighbours stay. The count pointer may be null.
std::vector<Vector2> PolygonColliderToMesh::DropCoincidingPoints(const std::vector<Vector2>& path,
                                                                 int* dropped) {
  std::vector<Vector2> kept;
  kept.reserve(path.size());
  for (const Vector2& p : path) {
    if (!kept.empty() && kept.back() == p) continue;
    kept.push_back(p);
  }
  while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
  if (dropped) *dropped = static_cast<int>(path.size() - kept.size());
  return kept;
}

// Callers hand the new mesh to its filter or collider beforehand, so that target no longer shows
// the mesh released here. The old handle is overwritten only after the release has used it.
void PolygonColliderToMesh::Replace(engine::Ref<engine::Mesh>& made, engine::Mesh* next) {
  // Only a mesh this component generated is destroyed: an asset mesh a designer assigned is shared.
  if (made && made.get() != next) ProceduralMesh::Release(made.get());
  made = next;
}

void PolygonColliderToMesh::CreateMesh() {
  if (!PolygonCollider) return;
  int dropped = 0;
  const std::vector<Vector2> path = DropCoincidingPoints(PolygonCollider->GetPath(0), &dropped);
  if (dropped > 0) {
    engine::Log::Warning("PolygonColliderToMesh - dropped " + std::to_string(dropped) +
                             " path points that coincide with the point before them",
                         this);
  }
  const int n = static_cast<int>(path.size());
  if (n < 3) {
    engine::Log::Warning(
        "PolygonColliderToMesh - the path has fewer than three distinct points; nothing built", this);
    return;
  }
  // Sized for the outline, the largest of the three: the collision body has 2n vertices and, with
  // n - 2 fill triangles, 12n - 12 indices.
  if (!ProceduralMesh::WithinLimits(12 * static_cast<std::int64_t>(n), 24 * static_cast<std::int64_t>(n),
                                    "PolygonColliderToMesh", this)) {
    return;
  }
  const auto count = static_cast<std::size_t>(n);
  std::vector<Vector3> v(count);
  for (std::size_t i = 0; i < count; ++i) v[i] = Vector3(path[i].x, path[i].y, 0.0f);

  if (UseFill && MeshFilterFill) {
    const std::vector<int> triangles = engine::Triangulate(path);
    engine::Mesh* fill = engine::Mesh::Create("Generated From PolygonCollider");
    fill->set_vertices(v);
    fill->set_triangles(triangles);
    fill->RecalculateNormals();
    fill->RecalculateBounds();
    MeshFilterFill->set_sharedMesh(fill);
    Replace(_fillMesh, fill);

    // Nested in the fill branch because the body reuses the fill's triangles as its two caps;
    // without a fill filter no body is built.
    if (UseMeshColliderFill && MeshColliderFill) {
      std::vector<Vector3> body(2 * count);
      for (std::size_t i = 0; i < count; ++i) {
        body[i] = Vector3(v[i].x, v[i].y, OutlineZMin);
        body[count + i] = Vector3(v[i].x, v[i].y, OutlineZMax);
      }
      std::vector<int> indices(triangles);
      indices.reserve(2 * triangles.size() + 6 * count);
      // Copying the list backwards reverses each triangle, so the second cap faces the opposite
      // way: 0, 1, 2 with n = 3 adds 5, 4, 3. Testing before the decrement lets the unsigned k
      // stop at zero.
      for (std::size_t k = triangles.size(); k-- > 0;) indices.push_back(n + triangles[k]);
      for (int k = 0; k < n; ++k) {
        const int next = k + 1 == n ? 0 : k + 1;
        for (int index : {k, next, n + k, n + k, next, n + next}) indices.push_back(index);
      }
      engine::Mesh* collision = engine::Mesh::Create();
      collision->set_vertices(body);
      collision->set_triangles(indices);
      collision->RecalculateBounds();
      MeshColliderFill->set_sharedMesh(collision);
      Replace(_fillColliderMesh, collision);
    }
  }

  if (UseOutline && MeshFilterOutline) {
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    std::vector<Vector3> offset(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Adding count first keeps the unsigned index from dropping below zero: i = 0 of 4 points
      // gives 3.
      const Vector3 prev = v[(i + count - 1) % count];
      const Vector3 next = v[(i + 1) % count];
      // The cross product with +z turns an edge a quarter turn clockwise, (1, 0) to (0, -1). With
      // a positive thickness the band therefore grows outward on a counterclockwise path and
      // inward on a clockwise one.
      const Vector3 a = Vector3::Normalize(Vector3::Cross(v[i] - prev, forward));
      const Vector3 b = Vector3::Normalize(Vector3::Cross(next - v[i], forward));
      const Vector3 d = Vector3::Normalize(a + b);
      const float dot = Vector3::Dot(d, a);
      // Moving along the bisector by 1 / dot keeps the band equally wide around a corner: a right
      // angle has dot 0.707 and m 1.414. The cap limits the spike at a sharp corner and also
      // stands in when dot is zero and cannot be divided by.
      float m = MaxMergeVertexDist;
      if (std::fabs(dot) >= std::numeric_limits<float>::denorm_min())
        m = std::min(MaxMergeVertexDist, 1.0f / dot);
      offset[i] = v[i] + d * (m * OutlineThickness);
    }
    const Vector3 h(0.0f, 0.0f, ZThickness * 0.5f);
    // Slots 0 to 4n - 1 hold the front and back faces, the next 4n the outer wall and the last 4n
    // the inner wall. The walls repeat positions, four per edge, so their recalculated normals
    // stay separate from those of the faces.
    std::vector<Vector3> vertices(12 * count);
    for (std::size_t i = 0; i < count; ++i) {
      vertices[i] = v[i] - h;
      vertices[count + i] = offset[i] - h;
      vertices[2 * count + i] = v[i] + h;
      vertices[3 * count + i] = offset[i] + h;
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t next = (k + 1) % count;
      const std::size_t outer = 4 * count + 4 * k;
      vertices[outer] = offset[k] - h;
      vertices[outer + 1] = offset[k] + h;
      vertices[outer + 2] = offset[next] - h;
      vertices[outer + 3] = offset[next] + h;
      const std::size_t inner = 8 * count + 4 * k;
      vertices[inner] = v[k] - h;
      vertices[inner + 1] = v[k] + h;
      vertices[inner + 2] = v[next] - h;
      vertices[inner + 3] = v[next] + h;
    }
    std::vector<int> indices;
    indices.reserve(24 * count);
    for (int k = 0; k < n; ++k) {
      const int next = k + 1 == n ? 0 : k + 1;
      // These offsets must match the vertex loop above: with n = 4 and k = 3, a is 28, b is 44 and
      // next wraps to 0.
      const int a = 4 * n + 4 * k;
      const int b = 8 * n + 4 * k;
      for (int index : {k,         next,      n + k,        n + k,        next,      n + next,      // front
                        2 * n + k, 3 * n + k, 2 * n + next, 2 * n + next, 3 * n + k, 3 * n + next,  // back
                        a,         a + 2,     a + 1,        a + 1,        a + 2,     a + 3,     // outer wall
                        b,         b + 1,     b + 2,        b + 2,        b + 1,     b + 3}) {  // inner wall
        indices.push_back(index);
      }
    }
    engine::Mesh* outline = engine::Mesh::Create("Outline generated from PolygonCollider");
    outline->set_vertices(vertices);
    outline->set_triangles(indices);
    outline->RecalculateNormals();
    outline->RecalculateBounds();
    MeshFilterOutline->set_sharedMesh(outline);
    // The collider shares the filter's mesh, so Replace runs only after both have been given the
    // new one.
    if (UseMeshColliderOutline && MeshColliderOutline) MeshColliderOutline->set_sharedMesh(outline);
    Replace(_outlineMesh, outline);
  }
}

void PolygonColliderToMesh::OnApplicationQuit() { _isQuitting = true; }

// Releases the meshes made here, whatever the filters and colliders show by now.
void PolygonColliderToMesh::OnDestroy() {
  if (_isQuitting) return;
  ProceduralMesh::Release(_fillMesh.get());
  ProceduralMesh::Release(_fillColliderMesh.get());
  ProceduralMesh::Release(_outlineMesh.get());
}

ENGINE_REGISTER_TYPE(PolygonColliderToMesh) {
  using C = PolygonColliderToMesh;
  type.Base<engine::Behaviour>();
  type.Field("PolygonCollider", &C::PolygonCollider);
  type.Field("UseFill", &C::UseFill);
  type.Field("MeshFilterFill", &C::MeshFilterFill);
  type.Field("UseMeshColliderFill", &C::UseMeshColliderFill);
  type.Field("MeshColliderFill", &C::MeshColliderFill);
  type.Field("OutlineZMin", &C::OutlineZMin);
  type.Field("OutlineZMax", &C::OutlineZMax);
  type.Field("UseOutline", &C::UseOutline);
  type.Field("MeshFilterOutline", &C::MeshFilterOutline);
  type.Field("UseMeshColliderOutline", &C::UseMeshColliderOutline);
  type.Field("MeshColliderOutline", &C::MeshColliderOutline);
  type.Field("MaxMergeVertexDist", &C::MaxMergeVertexDist);
  type.Field("OutlineThickness", &C::OutlineThickness);
  type.Field("ZThickness", &C::ZThickness);
  type.Field("CreateMeshOnEnable", &C::CreateMeshOnEnable);
  type.Reset(&C::Reset);
  type.Method("CreateMesh", &C::CreateMesh);
}
