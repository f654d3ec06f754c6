// Deformable cylinder: ringed geometry with caps, per-ring radius edits, curve profiles and ring lookups.
#include "levels/meshes/CylinderMeshGeneratorMono.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Builds a ringed cylinder with optional caps and then lets its profile be reshaped ring by ring.
// Generation fills the position, direction and ring index arrays, and the later operations work
// from these, so it has to run first. Radius edits change only the working positions and become
// visible once UpdateMesh copies them into the mesh; applying a curve does that itself. Target
// vertices are a separate profile that is measured against the current one and never written to
// the mesh. The lookups turn a coordinate along the axis into a ring index, which can fall outside
// the existing rings.
constexpr const char* kTag = "CylinderMeshGeneratorMono - ";

std::string FloatText(float value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same float, such as 0.1, whatever the locale.
  // No terminator is written, so the string is built from the end pointer.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// A planar projection of a cap point into its rectangle; a cylinder of radius 0 maps to the centre.
Vector2 CapUv(const engine::Rect& rect, Vector3 p, float radius) {
  // Maps −radius..radius to 0..1. With radius 0.5, p.x = 0.5 gives u = 1, which the default top
  // rectangle of width 0.5 places at 0.5.
  const float u = radius != 0.0f ? p.x * 0.5f / radius + 0.5f : 0.5f;
  const float v = radius != 0.0f ? p.z * 0.5f / radius + 0.5f : 0.5f;
  return Vector2(rect.x + rect.width * u, rect.y + rect.height * v);
}

}  // namespace

CylinderMeshGeneratorMono::~CylinderMeshGeneratorMono() = default;

void CylinderMeshGeneratorMono::Reset() {
  MyTransform = engine::Ref<engine::Transform>(transform());
  MyMeshFilter = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
  MyMeshCollider = engine::Ref<engine::MeshCollider>(GetComponent<engine::MeshCollider>());
  MyMeshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

void CylinderMeshGeneratorMono::GenerateMesh() {
  // Counted in 64 bits and checked against the limits before anything is allocated.
  const std::int64_t wideB = std::max<std::int64_t>(static_cast<std::int64_t>(RadialCount) + 1, 4);
  const std::int64_t wideRings = std::max<std::int64_t>(static_cast<std::int64_t>(YCount) + 1, 2);
  // Each count is bounded before the two are multiplied, so the products below cannot overflow.
  // The call passes the largest counts for the limit check to reject, and its result is not needed
  // because generation ends here anyway.
  if (wideB > ProceduralMesh::kMaxVertices || wideRings > ProceduralMesh::kMaxVertices) {
    ProceduralMesh::WithinLimits(INT64_MAX, INT64_MAX, "CylinderMeshGeneratorMono", this);
    return;
  }
  const std::int64_t side = wideRings * wideB;
  // A cap has b − 1 vertices of its own, without the seam duplicate, and is a fan of b − 3
  // triangles. The defaults give b = 46 and 101 rings: 4646 side vertices plus 90 for the caps,
  // and 27000 side indices plus 258.
  const std::int64_t vertexCount = side + (GenerateCaps ? 2 * wideB - 2 : 0);
  const std::int64_t indexCount = 6 * (wideB - 1) * (wideRings - 1) + (GenerateCaps ? 6 * (wideB - 3) : 0);
  if (!ProceduralMesh::WithinLimits(vertexCount, indexCount, "CylinderMeshGeneratorMono", this)) return;
  const auto b = static_cast<int>(wideB);
  const auto rings = static_cast<int>(wideRings);

  const auto count = static_cast<std::size_t>(vertexCount);
  // Every per-vertex array gets the same length, cap vertices included, because the loops below
  // write by index and never append, except to the ring lists.
  ProceduralMesh::Fit(Vertices, count);
  ProceduralMesh::Fit(VerticesDirectionsNormalized, count);
  ProceduralMesh::Fit(_normals, count);
  ProceduralMesh::Fit(_uvs, count);
  ProceduralMesh::Fit(_indices, static_cast<std::size_t>(indexCount));
  RingVertexIndices.resize(static_cast<std::size_t>(rings));
  ProceduralMesh::Fit(ReferenceEdgeVertexIndices, static_cast<std::size_t>(rings));

  constexpr float kTwoPi = 6.2831855f;
  const float half = Height * 0.5f;
  const float sideNormalSign = InvertAroundNormals ? -1.0f : 1.0f;
  // One direction per slot of a ring; a radius of 0 still knows which way each vertex moves.
  std::vector<Vector3> directions(static_cast<std::size_t>(b));
  for (int k = 0; k < b; ++k) {
    // Dividing by b − 1 makes the last slot a full turn, so it lands on the first one's place but
    // can carry the other end of the texture.
    const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(b - 1);
    const Vector3 p(Radius * std::cos(a), 0.0f, Radius * std::sin(a));
    const Vector3 d = Vector3::Normalize(p);
    // Normalizing gives zero for a radius of 0, so the direction is then taken from the angle
    // itself. Without it, SetRingRadius could never open such a cylinder again.
    directions[static_cast<std::size_t>(k)] =
        d == Vector3::zero() ? Vector3(std::cos(a), 0.0f, std::sin(a)) : d;
  }
  for (int j = 0; j < rings; ++j) {
    const float y = Height * static_cast<float>(j) / static_cast<float>(rings - 1) - half;
    // With a Height of 0 all rings lie at the same y, so v comes from the ring number instead of a
    // division by zero.
    const float v =
        Height != 0.0f ? (y + half) / Height : static_cast<float>(j) / static_cast<float>(rings - 1);
    std::vector<int>& ring = RingVertexIndices[static_cast<std::size_t>(j)];
    // Also cuts off the cap indices appended by an earlier generation; otherwise the end rings
    // would collect them again on each run.
    ring.resize(static_cast<std::size_t>(b));
    ReferenceEdgeVertexIndices[static_cast<std::size_t>(j)] = j * b;
    for (int k = 0; k < b; ++k) {
      const int index = j * b + k;
      const auto at = static_cast<std::size_t>(index);
      const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(b - 1);
      Vertices[at] = Vector3(Radius * std::cos(a), y, Radius * std::sin(a));
      VerticesDirectionsNormalized[at] = directions[static_cast<std::size_t>(k)];
      // The sign flips only the stored normal. VerticesDirectionsNormalized keeps the unflipped
      // direction, since reshaping relies on it.
      _normals[at] = directions[static_cast<std::size_t>(k)] * sideNormalSign;
      _uvs[at] =
          Vector2(AroundUVRect.x + AroundUVRect.width * static_cast<float>(k) / static_cast<float>(b - 1),
                  AroundUVRect.y + AroundUVRect.height * v);
      ring[static_cast<std::size_t>(k)] = index;
    }
  }
  // Cap vertices follow the side vertices: the top cap starts at s, the bottom cap at s + b − 1.
  const int s = static_cast<int>(side);
  if (GenerateCaps) {
    const float capSign = InvertCapNormals ? -1.0f : 1.0f;
    // The caps repeat the rim positions as separate vertices because they need axial normals and a
    // planar texture mapping, which the side vertices cannot hold at the same time.
    for (int i = 0; i < b - 1; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(b - 1);
      const auto top = static_cast<std::size_t>(s + i);
      const auto bottom = static_cast<std::size_t>(s + b - 1 + i);
      Vertices[top] = Vector3(Radius * std::cos(a), half, Radius * std::sin(a));
      Vertices[bottom] = Vector3(Radius * std::cos(a), -half, Radius * std::sin(a));
      VerticesDirectionsNormalized[top] = VerticesDirectionsNormalized[bottom] =
          directions[static_cast<std::size_t>(i)];
      _normals[top] = Vector3(0.0f, capSign, 0.0f);
      _normals[bottom] = Vector3(0.0f, -capSign, 0.0f);
      _uvs[top] = CapUv(TopCapUVRect, Vertices[top], Radius);
      _uvs[bottom] = CapUv(BottomCapUVRect, Vertices[bottom], Radius);
      // The last ring is the top and the first is the bottom. Listing the rim's cap vertices with
      // them makes a radius edit move cap and side together, so no gap opens.
      RingVertexIndices.back().push_back(s + i);
      RingVertexIndices.front().push_back(s + b - 1 + i);
    }
  }

  std::size_t at = 0;
  for (int k = 0; k <= b - 2; ++k) {
    for (int l = 0; l <= rings - 2; ++l) {
      // g is the quad's lower corner and h the one above it, one ring of b vertices further. With
      // b = 4 the first quad has g = 0 and h = 4, giving triangles 0,5,1 and 0,4,5, which share
      // the diagonal 0–5.
      const int g = k + l * b;
      const int h = g + b;
      const int triangles[6] = {g, h + 1, g + 1, g, h, h + 1};
      for (int index : triangles) _indices[at++] = index;
    }
  }
  if (GenerateCaps) {
    const int c = s;
    // The fan turns around the cap's first rim vertex, so no centre vertex is needed. The k, k − 1
    // order here and k, k + 1 in the bottom fan give opposite windings, making the caps face
    // opposite ways.
    for (int k = c + 2; k <= c + b - 2; ++k) {
      const int triangle[3] = {c, k, k - 1};
      for (int index : triangle) _indices[at++] = index;
    }
    const int d = s + b - 1;
    for (int k = s + b; k <= s + 2 * b - 4; ++k) {
      const int triangle[3] = {d, k, k + 1};
      for (int index : triangle) _indices[at++] = index;
    }
  }

  // The same mesh object is refilled on later runs. The collider is updated last so that it
  // receives the filled mesh.
  if (!_mesh) _mesh = engine::Mesh::Create("CylinderGenerated");
  ProceduralMesh::Upload(_mesh.get(), Vertices, _indices, &_normals, &_uvs);
  if (MyMeshFilter) MyMeshFilter->set_sharedMesh(_mesh.get());
  UpdateMeshCollider();
}

void CylinderMeshGeneratorMono::SetRingRadius(int ringIndex, float newRadius) {
  // Both bounds matter, because YCount can be changed after the ring lists were built.
  if (ringIndex < 0 || ringIndex > YCount || ringIndex >= static_cast<int>(RingVertexIndices.size())) return;
  for (int index : RingVertexIndices[static_cast<std::size_t>(ringIndex)]) {
    const auto at = static_cast<std::size_t>(index);
    if (at >= Vertices.size() || at >= VerticesDirectionsNormalized.size()) continue;
    const Vector3 d = VerticesDirectionsNormalized[at];
    // The position is set from the unit direction and not scaled from its old value, so a ring
    // shrunk to 0 can grow again. The height stays.
    Vertices[at].x = d.x * newRadius;
    Vertices[at].z = d.z * newRadius;
  }
}

void CylinderMeshGeneratorMono::UpdateMesh() {
  if (!_mesh) {
    engine::Log::Error("Mesh is null!", this);
    return;
  }
  // Only positions are passed on; normals and texture coordinates stay as they were generated.
  _mesh->set_vertices(Vertices);
}

void CylinderMeshGeneratorMono::UpdateMeshCollider() {
  if (MyMeshCollider && MyMeshCollider->enabled() && _mesh) MyMeshCollider->set_sharedMesh(_mesh.get());
}

bool CylinderMeshGeneratorMono::ProfileUsable(const char* operation) const {
  // The profile divides the ring number by YCount, so 0 is refused here even though GenerateMesh
  // still builds two rings for it.
  if (YCount < 1) {
    engine::Log::Error(std::string(kTag) + operation + " needs a YCount of at least 1, not " +
                           std::to_string(YCount) + "; nothing changed",
                       this);
    return false;
  }
  // Catches a YCount raised since the last generation, which would read past the lists: a YCount
  // of 100 needs 101 entries in each.
  if (RingVertexIndices.size() < static_cast<std::size_t>(YCount) + 1 ||
      ReferenceEdgeVertexIndices.size() < static_cast<std::size_t>(YCount) + 1) {
    engine::Log::Error(std::string(kTag) + operation +
                           " needs a mesh generated with the current YCount; run "
                           "GenerateMesh first",
                       this);
    return false;
  }
  return true;
}

void CylinderMeshGeneratorMono::ApplyCurveToEntireMesh(const engine::AnimationCurvePtr& curve) {
  if (!curve) {
    engine::Log::Error(std::string(kTag) + "ApplyCurveToEntireMesh needs a curve", this);
    return;
  }
  if (!ProfileUsable("ApplyCurveToEntireMesh")) return;
  for (int i = 0; i <= YCount; ++i) {
    // The curve is read from 0 at the bottom ring to 1 at the top. With the default TestCurve and
    // Radius 0.5, ring 0 gets 0.5 and ring 100 gets 0. Repeated calls do not compound, since the
    // current positions are not used.
    const float s = curve->Evaluate(static_cast<float>(i) / static_cast<float>(YCount)) * Radius;
    for (int index : RingVertexIndices[static_cast<std::size_t>(i)]) {
      const auto at = static_cast<std::size_t>(index);
      if (at >= Vertices.size()) continue;
      const Vector3 d = VerticesDirectionsNormalized[at];
      Vertices[at].x = s * d.x;
      Vertices[at].z = s * d.z;
    }
  }
  UpdateMesh();
}

void CylinderMeshGeneratorMono::CalculateTargetVerticesFromCurve(const engine::AnimationCurvePtr& curve) {
  if (!curve) {
    engine::Log::Error(std::string(kTag) + "CalculateTargetVerticesFromCurve needs a curve", this);
    return;
  }
  if (!ProfileUsable("CalculateTargetVerticesFromCurve")) return;
  // Old targets are cleared first, so a ring skipped below holds a zero vector and not a leftover.
  TargetVertices.assign(static_cast<std::size_t>(YCount) + 1, Vector3::zero());
  for (int i = 0; i <= YCount; ++i) {
    const float s = curve->Evaluate(static_cast<float>(i) / static_cast<float>(YCount));
    const auto reference = static_cast<std::size_t>(ReferenceEdgeVertexIndices[static_cast<std::size_t>(i)]);
    if (reference >= Vertices.size()) continue;
    const Vector3 v = Vertices[reference];
    // This scales the ring's current position, not Radius, so earlier reshaping counts: a
    // reference vertex at x = 0.2 with a curve value of 0.5 gets its target at x = 0.1.
    TargetVertices[static_cast<std::size_t>(i)] = Vector3(s * v.x, v.y, s * v.z);
  }
}

float CylinderMeshGeneratorMono::GetCurrentTargetDistance() const {
  float sum = 0.0f;
  // The shorter list decides, so the sum is 0 while no targets have been calculated, as well as
  // when the shape has reached them.
  const std::size_t rings = std::min(TargetVertices.size(), ReferenceEdgeVertexIndices.size());
  for (std::size_t i = 0; i < rings; ++i) {
    const auto reference = static_cast<std::size_t>(ReferenceEdgeVertexIndices[i]);
    if (reference < Vertices.size()) sum += Vector3::Distance(TargetVertices[i], Vertices[reference]);
  }
  return sum;
}

float CylinderMeshGeneratorMono::RingSpacing(const char* operation) const {
  if (YCount < 1 || Height == 0.0f) {
    engine::Log::Error(std::string(kTag) + operation +
                           " needs a YCount of at least 1 and a Height other than 0; "
                           "read as ring -1",
                       this);
    // Zero marks the failure for the lookups. A valid spacing is not 0 because Height has been
    // checked, and the lookups test for it before dividing.
    return 0.0f;
  }
  return Height / static_cast<float>(YCount);
}

int CylinderMeshGeneratorMono::GetFloorRingIndexFromXInMeshSpace(float x) const {
  const float d = RingSpacing("GetFloorRingIndexFromXInMeshSpace");
  // Measured from the bottom end and not clamped. With Height 4 and YCount 8 the spacing is 0.5: x
  // = 0.7 gives 5.4 and so ring 5, while x = 3 gives 10, past the last ring. A place just below
  // the bottom also gives −1, so callers must check the range.
  return d == 0.0f ? -1 : engine::Mathf::FloorToInt((Height * 0.5f + x) / d);
}

int CylinderMeshGeneratorMono::GetCeilRingIndexFromXInMeshSpace(float x) const {
  const float d = RingSpacing("GetCeilRingIndexFromXInMeshSpace");
  // In the same example, x = 0.7 gives ring 6; a coordinate exactly on a ring gives the same index
  // as the floor lookup.
  return d == 0.0f ? -1 : engine::Mathf::CeilToInt((Height * 0.5f + x) / d);
}

int CylinderMeshGeneratorMono::GetFloorRingIndexFromYInMeshSpace(float y) const {
  const float d = RingSpacing("GetFloorRingIndexFromYInMeshSpace");
  return d == 0.0f ? -1 : engine::Mathf::FloorToInt((Height * 0.5f + y) / d);
}

int CylinderMeshGeneratorMono::GetCeilRingIndexFromYInMeshSpace(float y) const {
  const float d = RingSpacing("GetCeilRingIndexFromYInMeshSpace");
  return d == 0.0f ? -1 : engine::Mathf::CeilToInt((Height * 0.5f + y) / d);
}

int CylinderMeshGeneratorMono::GetRoundedRingIndexFromX(float x) const {
  const float d = RingSpacing("GetRoundedRingIndexFromX");
  if (d == 0.0f) return -1;
  // Only the position of the transform is used, so Height counts as a world length. With the
  // origin at 10, Height 4 and YCount 8, x = 9.3 lies 1.3 from the lower end, or 2.6 spacings, and
  // gives ring 3.
  const float originX = MyTransform ? MyTransform->position().x : transform()->position().x;
  return engine::Mathf::RoundToInt((x - (originX - Height * 0.5f)) / d);
}

void CylinderMeshGeneratorMono::TestRing() {
  const int ring = GetFloorRingIndexFromXInMeshSpace(TestRingX);
  // SetRingRadius would ignore a bad index without a word, so the range is tested here and
  // reported. The −1 of a failed lookup ends in the same error.
  if (ring >= 0 && ring <= YCount) {
    SetRingRadius(ring, TestRadius);
    UpdateMesh();
    return;
  }
  engine::Log::Error("Ring index for x = " + FloatText(TestRingX) + " is equal to " + std::to_string(ring) +
                         " which is outside of [0," + std::to_string(YCount) + "] range",
                     this);
}

void CylinderMeshGeneratorMono::TestApplyCurve() { ApplyCurveToEntireMesh(TestCurve); }

void CylinderMeshGeneratorMono::TestCalculateTargetVertices() { CalculateTargetVerticesFromCurve(TestCurve); }

void CylinderMeshGeneratorMono::TestPrintReferenceVertices() {
  for (int reference : ReferenceEdgeVertexIndices) {
    const auto at = static_cast<std::size_t>(reference);
    if (at >= Vertices.size()) continue;
    const Vector3 v = Vertices[at];
    char text[96];
    // The buffer size bounds the write, so very large coordinates are cut short and do not overrun
    // it.
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    engine::Log::Info(text, this);
  }
}

void CylinderMeshGeneratorMono::OnApplicationQuit() { _isQuitting = true; }

void CylinderMeshGeneratorMono::OnDestroy() {
  if (_isQuitting) return;
  // The filter is emptied before the mesh is released, and only if it still shows this mesh.
  if (MyMeshFilter && _mesh && MyMeshFilter->sharedMesh() == _mesh.get())
    MyMeshFilter->set_sharedMesh(nullptr);
  ProceduralMesh::Release(_mesh.get());
}

// The vertex and ring lists are not among the registered fields; GenerateMesh fills them, and
// ProfileUsable refuses the curve operations until it has.
ENGINE_REGISTER_TYPE(CylinderMeshGeneratorMono) {
  using C = CylinderMeshGeneratorMono;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("MyMeshFilter", &C::MyMeshFilter);
  type.Field("MyMeshCollider", &C::MyMeshCollider);
  type.Field("MyMeshRenderer", &C::MyMeshRenderer);
  type.Field("GenerateCaps", &C::GenerateCaps);
  type.Field("RadialCount", &C::RadialCount);
  type.Field("YCount", &C::YCount);
  type.Field("Height", &C::Height);
  type.Field("Radius", &C::Radius);
  type.Field("InvertAroundNormals", &C::InvertAroundNormals);
  type.Field("InvertCapNormals", &C::InvertCapNormals);
  type.Field("AroundUVRect", &C::AroundUVRect);
  type.Field("TopCapUVRect", &C::TopCapUVRect);
  type.Field("BottomCapUVRect", &C::BottomCapUVRect);
  type.Field("TestRingX", &C::TestRingX);
  type.Field("TestRadius", &C::TestRadius);
  type.Field("TestCurve", &C::TestCurve);
  type.Reset(&C::Reset);
  type.Method("GenerateMesh", &C::GenerateMesh);
  type.Method("UpdateMesh", &C::UpdateMesh);
  type.Method("TestRing", &C::TestRing);
  type.Method("TestApplyCurve", &C::TestApplyCurve);
  type.Method("TestCalculateTargetVertices", &C::TestCalculateTargetVertices);
  type.Method("TestPrintReferenceVertices", &C::TestPrintReferenceVertices);
}
