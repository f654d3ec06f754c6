// Arc point maths, the shared arc layout (normals, uvs, caps, triangles) and the arc that builds a
// new mesh per generation.
#include "levels/meshes/GenerateArcModel.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Samples points on horizontal circular arcs and joins four such rings into a thick arc mesh with
// optional end caps. Each ring is stored twice, making eight blocks, so faces that meet at an edge
// can have separate normals and texture coordinates. Both GetArc3DVertices forms write the block
// order that FillLayout relies on, so the vertices must exist before FillLayout adds caps,
// normals, uvs and triangles. Generate follows this path and hands the result to the filter, then
// the collider. Angle 0 lies on +x and 90 degrees on +z.
Vector3 ArcPoint(Vector3 center, float radius, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return center + Vector3(radius * std::cos(a), 0.0f, radius * std::sin(a));
}

// Dropping y before normalising keeps wall normals level at any height. The direction is measured
// from the local y axis, so it fits only arcs centred on that axis.
Vector3 Horizontal(Vector3 v) { return Vector3::Normalize(Vector3(v.x, 0.0f, v.z)); }

}  // namespace

GenerateArcModel::~GenerateArcModel() = default;

// The result counts steps, but the two vertex forms use it differently: 0 to 60 by 4 gives 15,
// from which the list form makes 16 points and the array form 15.
int GenerateArcModel::GetCountForAngles(float startAngle, float endAngle, float degPerPoint) {
  // The negated comparison also turns away a NaN step, which `degPerPoint <= 0` would let through.
  if (!(degPerPoint > 0.0f)) return 0;
  const float steps = std::fabs(endAngle - startAngle) / degPerPoint;
  // A tiny step can push the quotient to infinity, and NaN angles make it NaN; neither may reach
  // the integer conversion.
  if (!std::isfinite(steps)) return 0;
  return engine::Mathf::CeilToInt(steps);
}

std::vector<Vector3> GenerateArcModel::GetArcVertices(float startAngle, float endAngle, Vector3 center,
                                                      float radius, float degPerPoint) {
  const int n = GetCountForAngles(startAngle, endAngle, degPerPoint);
  std::vector<Vector3> points;
  // Checked before the reserve, so an oversized count returns an empty list instead of asking for
  // a huge allocation.
  if (n < 0 || n > ProceduralMesh::kMaxVertices) return points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  // The span has no sign, so the sweep runs upward from the start: 60 to 0 covers 60 to 120
  // degrees.
  const float span = std::fabs(endAngle - startAngle);
  for (int i = 0; i <= n; ++i) {
    // With n = 0 the division would be 0/0, so the lone point sits at the start angle.
    const float f = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    points.push_back(ArcPoint(center, radius, startAngle + span * f));
  }
  return points;
}

void GenerateArcModel::GetArcVertices(std::vector<Vector3>& vertices, int startIndex, int count,
                                      [[maybe_unused]] int assignCount, float startAngle, float endAngle,
                                      Vector3 center, float radius) {
  const float span = std::fabs(endAngle - startAngle);
  const auto size = static_cast<std::int64_t>(vertices.size());
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 puts the last point on the end of the span: 15 points over 60 degrees
    // are 60/14, about 4.29 degrees, apart. A single point stays at the start.
    const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const Vector3 p = ArcPoint(center, radius, startAngle + span * f);
    // Indices are formed in 64 bits so that adding the offsets cannot wrap before the range checks
    // below.
    const std::int64_t first = static_cast<std::int64_t>(startIndex) + i;
    const std::int64_t second = first + count;
    if (first >= 0 && first < size) vertices[static_cast<std::size_t>(first)] = p;
    if (second >= 0 && second < size) vertices[static_cast<std::size_t>(second)] = p;
  }
}

std::vector<Vector3> GenerateArcModel::GetArc3DVertices(float yStart, float yEnd, float startAngle,
                                                        float endAngle, Vector3 pos, float innerRadius,
                                                        float outerRadius, float angleDegreesPerPoint) {
  const Vector3 bottom = pos + Vector3::up() * yStart;
  const Vector3 top = pos + Vector3::up() * yEnd;
  // The ring order fixes the block numbers: bottom outer is 0 and 1, bottom inner 2 and 3, top
  // outer 4 and 5, top inner 6 and 7. FillLayout addresses blocks by these numbers, so a
  // reordering here must be matched there and in the array form.
  const std::vector<Vector3> rings[4] = {
      GetArcVertices(startAngle, endAngle, bottom, outerRadius, angleDegreesPerPoint),
      GetArcVertices(startAngle, endAngle, bottom, innerRadius, angleDegreesPerPoint),
      GetArcVertices(startAngle, endAngle, top, outerRadius, angleDegreesPerPoint),
      GetArcVertices(startAngle, endAngle, top, innerRadius, angleDegreesPerPoint)};
  std::vector<Vector3> vertices;
  vertices.reserve(rings[0].size() * 8);
  for (const std::vector<Vector3>& ring : rings) {
    vertices.insert(vertices.end(), ring.begin(), ring.end());
    vertices.insert(vertices.end(), ring.begin(), ring.end());
  }
  return vertices;
}

void GenerateArcModel::GetArc3DVertices(std::vector<Vector3>& vertices, float yStart, float yEnd,
                                        float startAngle, float endAngle, Vector3 pos, float innerRadius,
                                        float outerRadius, float angleDegreesPerPoint) {
  const int count = GetCountForAngles(startAngle, endAngle, angleDegreesPerPoint);
  const Vector3 bottom = pos + Vector3::up() * yStart;
  const Vector3 top = pos + Vector3::up() * yEnd;
  // Each call fills two neighbouring blocks, hence starts that lie 2 * count apart. Slots outside
  // the buffer are skipped silently, so the caller has to size it first.
  GetArcVertices(vertices, 0, count, count, startAngle, endAngle, bottom, outerRadius);
  GetArcVertices(vertices, 2 * count, count, count, startAngle, endAngle, bottom, innerRadius);
  GetArcVertices(vertices, 4 * count, count, count, startAngle, endAngle, top, outerRadius);
  GetArcVertices(vertices, 6 * count, count, count, startAngle, endAngle, top, innerRadius);
}

void GenerateArcModel::DrawArc(float startAngle, float endAngle, Vector3 center, float radius,
                               float degPerPoint) {
  const std::vector<Vector3> points = GetArcVertices(startAngle, endAngle, center, radius, degPerPoint);
  // Starting at 1 pairs each point with its predecessor, and an empty or one-point list draws
  // nothing.
  for (std::size_t i = 1; i < points.size(); ++i) engine::Gizmos::DrawLine(points[i - 1], points[i]);
}

void GenerateArcModel::DrawArc3D(float yStart, float yEnd, float startAngle, float endAngle, Vector3 pos,
                                 float innerRadius, float outerRadius, float angleDegreesPerPoint) {
  const Vector3 bottom = pos + Vector3::up() * yStart;
  const Vector3 top = pos + Vector3::up() * yEnd;
  DrawArc(startAngle, endAngle, bottom, innerRadius, angleDegreesPerPoint);
  DrawArc(startAngle, endAngle, bottom, outerRadius, angleDegreesPerPoint);
  DrawArc(startAngle, endAngle, top, innerRadius, angleDegreesPerPoint);
  DrawArc(startAngle, endAngle, top, outerRadius, angleDegreesPerPoint);
  // The far edge is at start plus the absolute span rather than at endAngle, so it meets the rings
  // when endAngle is below startAngle.
  const float ends[2] = {startAngle, startAngle + std::fabs(endAngle - startAngle)};
  for (float a : ends) {
    engine::Gizmos::DrawLine(ArcPoint(bottom, innerRadius, a), ArcPoint(top, innerRadius, a));
    engine::Gizmos::DrawLine(ArcPoint(bottom, outerRadius, a), ArcPoint(top, outerRadius, a));
    engine::Gizmos::DrawLine(ArcPoint(bottom, innerRadius, a), ArcPoint(bottom, outerRadius, a));
    engine::Gizmos::DrawLine(ArcPoint(top, innerRadius, a), ArcPoint(top, outerRadius, a));
  }
}

// Needs at least 2 points per ring, because the u coordinate divides by pointsPerRing - 1. The
// eight blocks must already fill the front of `vertices`; only the cap slots behind them are
// written here.
void GenerateArcModel::FillLayout(int pointsPerRing, bool caps, std::vector<Vector3>& vertices,
                                  std::vector<Vector3>& normals, std::vector<Vector2>* uvs,
                                  std::vector<int>& indices) {
  const int p = pointsPerRing;
  const auto ring = static_cast<std::size_t>(p);
  const std::size_t size = 8 * ring + (caps ? 8 : 0);
  ProceduralMesh::Fit(vertices, size);
  ProceduralMesh::Fit(normals, size);
  if (uvs) ProceduralMesh::Fit(*uvs, size);
  // Four strips of p - 1 quads take 6 indices per quad, and two caps take 6 each. For p = 16 with
  // caps that is 24 * 15 + 12 = 372 indices, over 8 * 16 + 8 = 136 vertices.
  ProceduralMesh::Fit(indices, static_cast<std::size_t>(24 * (p - 1) + (caps ? 12 : 0)));

  // Per block: the face it serves gives the normal, a band of the texture the v.
  enum class Facing { Down, Up, Out, In };
  constexpr Facing kFacing[8] = {Facing::Down, Facing::Out, Facing::Down, Facing::In,
                                 Facing::Out,  Facing::Up,  Facing::In,   Facing::Up};
  // The v bands run around the cross-section: bottom 0 to 0.25, inner wall 0.25 to 0.5, top 0.5 to
  // 0.75, outer wall 0.75 to 1. Blocks 0 and 1 share positions but hold 0 and 1, which closes the
  // loop without a band running backwards.
  constexpr float kV[8] = {0.0f, 1.0f, 0.25f, 0.25f, 0.75f, 0.75f, 0.5f, 0.5f};
  const auto lastPoint = static_cast<float>(p - 1);
  for (std::size_t block = 0; block < 8; ++block) {
    for (std::size_t j = 0; j < ring; ++j) {
      const std::size_t v = block * ring + j;
      switch (kFacing[block]) {
        case Facing::Down:
          normals[v] = Vector3(0.0f, -1.0f, 0.0f);
          break;
        case Facing::Up:
          normals[v] = Vector3(0.0f, 1.0f, 0.0f);
          break;
        case Facing::Out:
          normals[v] = Horizontal(vertices[v]);
          break;
        case Facing::In:
          normals[v] = -Horizontal(vertices[v]);
          break;
      }
      if (uvs) (*uvs)[v] = Vector2(static_cast<float>(j) / lastPoint, kV[block]);
    }
  }
  if (caps) {
    // Start cap from the first points of blocks 0, 2, 4, 6, end cap from their last points. The normal keeps
    // the height in the normalised position, so it is horizontal but shorter than 1 off the plane y = 0.
    const std::size_t cap = 8 * ring;
    constexpr std::size_t kBlocks[4] = {0, 2, 4, 6};
    const Vector2 capUv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (std::size_t i = 0; i < 8; ++i) {
      const bool start = i < 4;
      // With 16 points per ring, i = 5 picks block 2 and its last point, index 2 * 16 + 15 = 47,
      // the bottom inner corner of the end cap.
      const std::size_t source = kBlocks[i % 4] * ring + (start ? 0 : ring - 1);
      const Vector3 position = vertices[source];
      vertices[cap + i] = position;
      // For a position (x, y, z) the cross product is (z, 0, -x) before scaling. At start angle 0
      // this points to -z, away from the sweep; the end cap needs the opposite sign to face out of
      // its own end.
      normals[cap + i] =
          Vector3::Cross(Vector3::Normalize(position), Vector3(0.0f, -1.0f, 0.0f)) * (start ? 1.0f : -1.0f);
      if (uvs) (*uvs)[cap + i] = capUv[i % 4];
    }
  }
  std::size_t at = 0;
  // `a` and `b` are the first indices of two blocks. With p = 16 the first bottom quad is (0, 1,
  // 32), (32, 1, 33).
  auto quads = [&](int a, int b) {  // (a+j, a+j+1, b+j), (b+j, a+j+1, b+j+1) for every step
    for (int j = 0; j + 1 < p; ++j) {
      indices[at++] = a + j;
      indices[at++] = a + j + 1;
      indices[at++] = b + j;
      indices[at++] = b + j;
      indices[at++] = a + j + 1;
      indices[at++] = b + j + 1;
    }
  };
  // The order of the two blocks sets the winding. With the outer radius larger and the top higher,
  // (second - first) x (third - first) points out of the solid for all four strips; swapping the
  // arguments would turn a face inside out. Each of the eight blocks is used once.
  quads(0, 2 * p);      // bottom
  quads(4 * p, p);      // outer wall
  quads(3 * p, 6 * p);  // inner wall
  quads(7 * p, 5 * p);  // top
  if (caps) {
    const int a = 8 * p;
    const int c = 8 * p + 4;
    // The end cap swaps two corners of each triangle relative to the start cap, since it faces the
    // other way.
    const int capIndices[12] = {a, a + 1, a + 2, a + 2, a + 1, a + 3, c, c + 2, c + 1, c + 1, c + 2, c + 3};
    for (int index : capIndices) indices[at++] = index;
  }
}

void GenerateArcModel::Reset() {
  MeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
}

// Both refusals come before the old mesh is touched, which is why a failed call leaves it in
// place. One step is enough here, as it gives two points per ring.
void GenerateArcModel::Generate() {
  const int n = GetCountForAngles(StartAngle, EndAngle, AngleDegreesPerPoint);
  if (n < 1) {
    engine::Log::Error("GenerateArcModel - the arc from " + std::to_string(StartAngle) + " to " +
                           std::to_string(EndAngle) + " in steps of " + std::to_string(AngleDegreesPerPoint) +
                           " degrees gives a single point; the previous mesh stays",
                       this);
    return;
  }
  const std::int64_t points = static_cast<std::int64_t>(n) + 1;
  // The sizes are computed in 64 bits and include the caps even when GenerateCaps is off.
  if (!ProceduralMesh::WithinLimits(8 * points + 8, 24 * (points - 1) + 12, "GenerateArcModel", this)) return;

  if (_madeMesh) {
    // The filter is cleared only if it still shows this component's mesh, so it is not left
    // pointing at a released one.
    if (MeshFilter && MeshFilter->sharedMesh() == _madeMesh.get()) MeshFilter->set_sharedMesh(nullptr);
    ProceduralMesh::Release(_madeMesh.get());
    _madeMesh = engine::Ref<engine::Mesh>();
  }
  // The zero centre matters, because FillLayout derives wall and cap normals from positions
  // relative to the origin.
  std::vector<Vector3> vertices = GetArc3DVertices(YStart, YEnd, StartAngle, EndAngle, Vector3::zero(),
                                                   InnerRadius, OuterRadius, AngleDegreesPerPoint);
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<int> indices;
  FillLayout(static_cast<int>(points), GenerateCaps, vertices, normals, GenerateUV ? &uvs : nullptr, indices);
  engine::Mesh* mesh = engine::Mesh::Create();
  ProceduralMesh::Upload(mesh, vertices, indices, &normals, GenerateUV ? &uvs : nullptr);
  // Remembering the mesh lets the next Generate or OnDestroy release it.
  _madeMesh = mesh;
  if (MeshFilter) MeshFilter->set_sharedMesh(mesh);
  CopyMeshToCollider();
}

void GenerateArcModel::CopyMeshToCollider() {
  if (!MeshFilter || !MeshCollider) return;
  engine::Mesh* mesh = MeshFilter->sharedMesh();
  // Without a mesh in the filter, the collider keeps whatever it has.
  if (mesh) MeshCollider->set_sharedMesh(mesh);
}

void GenerateArcModel::OnEnable() { CopyMeshToCollider(); }

void GenerateArcModel::OnApplicationQuit() { _isQuitting = true; }

void GenerateArcModel::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(GenerateArcModel) {
  using C = GenerateArcModel;
  type.Base<engine::Behaviour>();
  type.Field("YStart", &C::YStart);
  type.Field("YEnd", &C::YEnd);
  type.Field("InnerRadius", &C::InnerRadius);
  type.Field("OuterRadius", &C::OuterRadius);
  type.Field("AngleDegreesPerPoint", &C::AngleDegreesPerPoint);
  type.Field("StartAngle", &C::StartAngle);
  type.Field("EndAngle", &C::EndAngle);
  type.Field("GenerateCaps", &C::GenerateCaps);
  type.Field("GenerateUV", &C::GenerateUV);
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("MeshCollider", &C::MeshCollider);
  type.Reset(&C::Reset);
  type.Method("Generate", &C::Generate);
  type.Method("CopyMeshToCollider", &C::CopyMeshToCollider);
}
