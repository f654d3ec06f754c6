// Profile sampling, the strip's vertices and faces, and the hand-off to filter, collider and line.
#include "levels/meshes/PerlinOneDirectionalTerrain.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Noise.h"
#include "engine/object/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector3;

// Samples a height at PointCount steps and writes six vertices for each: two for the top, two
// copies for the walls' upper edge and two at y = 0 for their lower edge. Four more corners form
// the bottom, and both ends stay open. GenerateTerrain checks count and limits first, so a refusal
// leaves mesh, line and Points unchanged; one loop then fills the vertices, the line renderer and
// the cache. CachePointsFromLineRenderer goes the other way, from the line to Points.
PerlinOneDirectionalTerrain::~PerlinOneDirectionalTerrain() = default;

void PerlinOneDirectionalTerrain::GenerateTerrain() {
  const int n = PointCount;
  if (n < 2) {
    engine::Log::Warning("PerlinOneDirectionalTerrain - PointCount " + std::to_string(n) +
                             " is under two; the terrain stays as it was",
                         this);
    return;
  }
  // The top takes 6(n - 1) indices, the walls 12(n - 1) and the bottom 6, together 18n - 12; 100
  // points give 604 vertices and 1788 indices.
  if (!ProceduralMesh::WithinLimits(6 * static_cast<std::int64_t>(n) + 4,
                                    18 * static_cast<std::int64_t>(n) - 12, "PerlinOneDirectionalTerrain",
                                    this)) {
    return;
  }
  const auto count = static_cast<std::size_t>(n);
  // The line and the cache get their size before the loop writes to them by index. With
  // CachePoints off, Points keeps its earlier contents.
  if (LineRenderer) LineRenderer->set_positionCount(n);
  if (CachePoints) Points.assign(count, Vector3());
  const float w = Width * 0.5f;
  std::vector<Vector3> vertices(6 * count + 4);
  for (std::size_t k = 0; k < count; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n - 1);
    const Vector3 v = LengthAxis * (t * Length);
    // The second coordinate is fixed at 0, so the profile is one line through the 2D noise; with
    // the default settings it runs from 0 to 25.
    const float noise = engine::Noise::Perlin(FrequencyOffset + Frequency * (v.x + v.y + v.z), 0.0f);
    // The sign is taken off and put back later, so the shaping curve sees only magnitudes and
    // treats hills and hollows alike.
    const float sign = noise >= 0.0f ? 1.0f : -1.0f;
    const float shaped = ValueScalingCurve ? ValueScalingCurve->Evaluate(std::fabs(noise)) : std::fabs(noise);
    const float scale = OffsetScaleCurve ? OffsetScaleCurve->Evaluate(t) : 1.0f;
    // With noise -0.5, a linear shaping curve, Amplitude 2, Offset 3, scale 0.5 and
    // OffsetAfterScaleCurve 0.25, h is 0.25 + 0.5 * (3 - 1) = 1.25. Where scale is 0, only
    // OffsetAfterScaleCurve remains.
    const float h = OffsetAfterScaleCurve + scale * (Offset + shaped * sign * Amplitude);
    // Top and walls get separate vertices at the same position, so recalculated normals are not
    // blended across the edge.
    vertices[2 * k] = vertices[2 * count + 2 * k] = Vector3(-w, h, v.z);
    vertices[2 * k + 1] = vertices[2 * count + 2 * k + 1] = Vector3(w, h, v.z);
    vertices[4 * count + 2 * k] = Vector3(-w, 0.0f, v.z);
    vertices[4 * count + 2 * k + 1] = Vector3(w, 0.0f, v.z);
    const Vector3 point(v.x, h, v.z);
    if (LineRenderer) LineRenderer->SetPosition(static_cast<int>(k), point);
    if (CachePoints) Points[k] = point;
  }
  // The first and last pairs of the walls' lower row are copied for the bottom, again to keep its
  // normals apart.
  vertices[6 * count] = vertices[4 * count];
  vertices[6 * count + 1] = vertices[4 * count + 1];
  vertices[6 * count + 2] = vertices[4 * count + 2 * (count - 1)];
  vertices[6 * count + 3] = vertices[4 * count + 2 * (count - 1) + 1];

  std::vector<int> indices;
  indices.reserve(18 * count - 12);
  for (int k = 0; k + 1 < n; ++k) {
    const int a = 2 * k;
    for (int index : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) indices.push_back(index);
  }
  for (int k = 0; k + 1 < n; ++k) {
    // b lies in the walls' upper row and c below it: n = 3 and k = 1 give 8 and 14. Even indices
    // are on the -x side, odd ones on the +x side, and the two sides are wound oppositely so both
    // face out.
    const int b = 2 * n + 2 * k;
    const int c = 4 * n + 2 * k;
    for (int index : {b, c, b + 2, b + 2, c, c + 2, b + 1, b + 3, c + 1, c + 1, b + 3, c + 3}) {
      indices.push_back(index);
    }
  }
  const int bottom = 6 * n;
  for (int index : {bottom, bottom + 1, bottom + 2, bottom + 2, bottom + 1, bottom + 3})
    indices.push_back(index);

  engine::Mesh* mesh = engine::Mesh::Create("Terrain_" + gameObject()->name());
  mesh->set_vertices(vertices);
  mesh->set_triangles(indices);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  // Only a mesh this component generated is destroyed: an assigned asset is shared by others.
  if (_madeMesh) ProceduralMesh::Release(_madeMesh.get());
  _madeMesh = mesh;
  if (MeshFilter) MeshFilter->set_sharedMesh(mesh);
  if (MeshCollider) MeshCollider->set_sharedMesh(mesh);
}

void PerlinOneDirectionalTerrain::CachePointsFromLineRenderer() {
  // CachePoints is not consulted here, and without a line renderer Points keeps its contents.
  if (!LineRenderer) return;
  LineRenderer->GetPositions(Points);
}

void PerlinOneDirectionalTerrain::OnApplicationQuit() { _isQuitting = true; }

void PerlinOneDirectionalTerrain::OnDestroy() {
  if (!_isQuitting) ProceduralMesh::Release(_madeMesh.get());
}

ENGINE_REGISTER_TYPE(PerlinOneDirectionalTerrain) {
  using C = PerlinOneDirectionalTerrain;
  type.Base<engine::Behaviour>();
  type.Field("MeshFilter", &C::MeshFilter);
  type.Field("LineRenderer", &C::LineRenderer);
  type.Field("MeshCollider", &C::MeshCollider);
  type.Field("Width", &C::Width);
  type.Field("Length", &C::Length);
  type.Field("PointCount", &C::PointCount);
  type.Field("Amplitude", &C::Amplitude);
  type.Field("Offset", &C::Offset);
  type.Field("OffsetAfterScaleCurve", &C::OffsetAfterScaleCurve);
  type.Field("Frequency", &C::Frequency);
  type.Field("FrequencyOffset", &C::FrequencyOffset);
  type.Field("OffsetScaleCurve", &C::OffsetScaleCurve);
  type.Field("ValueScalingCurve", &C::ValueScalingCurve);
  type.Field("LengthAxis", &C::LengthAxis);
  type.Field("CachePoints", &C::CachePoints);
  type.Field("Points", &C::Points);
  type.Method("GenerateTerrain", &C::GenerateTerrain);
  type.Method("CachePointsFromLineRenderer", &C::CachePointsFromLineRenderer);
}
