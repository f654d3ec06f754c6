// Ring vertices, caps and the triangle order of the swept tubes.
#include "levels/meshes/TubeMeshBuilder.h"

#include <cmath>
#include <cstdint>

#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Counts this large are refused anyway; saturating keeps the products below from overflowing.
bool Oversized(std::int64_t rings, std::int64_t radial) {
  return rings > ProceduralMesh::kMaxVertices || radial > ProceduralMesh::kMaxVertices;
}
}  // namespace

// With 3 rings of 8 this is 24, and caps add 2 · 8 + 2 = 18 for 42. The caps need rim vertices of
// their own because their normals differ from those of the sides. An oversized request returns the
// largest value, so a caller's limit test refuses it.
std::int64_t TubeMeshBuilder::VertexCount(std::int64_t rings, std::int64_t radial, bool caps) {
  if (Oversized(rings, radial)) return INT64_MAX;
  return rings * radial + (caps ? 2 * radial + 2 : 0);
}

// With 3 rings of 8 the sides have 2 gaps · 8 quads · 6 = 96 indices. Two cap fans add 2 · 8 · 3 =
// 48, exactly one more gap, hence `rings` in place of `rings - 1`.
std::int64_t TubeMeshBuilder::IndexCount(std::int64_t rings, std::int64_t radial, bool caps) {
  if (Oversized(rings, radial)) return INT64_MAX;
  return 6 * radial * (caps ? rings : rings - 1);
}

// Build takes its ring count from Positions and indexes the other three arrays by it, so all four
// must have the same length.
void TubeMeshBuilder::FitFrames(int rings) {
  const auto n = static_cast<std::size_t>(rings);
  ProceduralMesh::Fit(Positions, n);
  ProceduralMesh::Fit(Rights, n);
  ProceduralMesh::Fit(Ups, n);
  ProceduralMesh::Fit(Forwards, n);
}

// Writes vertices on each call but the triangles only for a new shape. The counts go straight into
// buffer sizes, so the caller has to check them against the limit beforehand. Indices must not be
// edited from outside, as an unchanged shape reuses them.
void TubeMeshBuilder::Build(int radial, float radius, bool caps) {
  const int n = static_cast<int>(Positions.size());
  const int r = radial;
  const auto vertexCount = static_cast<std::size_t>(VertexCount(n, r, caps));
  ProceduralMesh::Fit(Vertices, vertexCount);
  ProceduralMesh::Fit(Normals, vertexCount);
  ProceduralMesh::Fit(Uvs, vertexCount);
  ProceduralMesh::Fit(Indices, static_cast<std::size_t>(IndexCount(n, r, caps)));

  // One cosine and sine per ring slot, shared by every ring.
  constexpr float kTwoPi = 6.2831855f;
  ProceduralMesh::Fit(_cos, static_cast<std::size_t>(r));
  ProceduralMesh::Fit(_sin, static_cast<std::size_t>(r));
  for (int k = 0; k < r; ++k) {
    // Slots stop one step short of the full turn: with r = 4 the angles are 0, 90, 180 and 270
    // degrees. The triangles close the ring by wrapping to slot 0.
    const float a = static_cast<float>(k) * kTwoPi / static_cast<float>(r);
    _cos[static_cast<std::size_t>(k)] = radius * std::cos(a);
    _sin[static_cast<std::size_t>(k)] = radius * std::sin(a);
  }
  // These two spans are divisors, which is why one ring or one slot is not enough.
  const auto ringSpan = static_cast<float>(n - 1);
  const auto slotSpan = static_cast<float>(r - 1);
  std::size_t v = 0;
  for (int j = 0; j < n; ++j) {
    const Vector3 p = Positions[static_cast<std::size_t>(j)];
    const Vector3 right = Rights[static_cast<std::size_t>(j)];
    const Vector3 up = Ups[static_cast<std::size_t>(j)];
    const float u = static_cast<float>(j) / ringSpan;
    for (std::size_t k = 0; k < static_cast<std::size_t>(r); ++k, ++v) {
      const Vector3 vertex = p + right * _cos[k] + up * _sin[k];
      Vertices[v] = vertex;
      Normals[v] = Vector3::Normalize(vertex - p);
      Uvs[v] = Vector2(u, static_cast<float>(k) / slotSpan);
    }
  }
  if (caps) {
    const Vector3 startNormal = -Forwards.front();
    const Vector3 endNormal = Forwards.back();
    // First vertex of the last ring: 16 for 3 rings of 8.
    const std::size_t lastRing = static_cast<std::size_t>((n - 1) * r);
    Vertices[v] = Positions.front();
    Normals[v] = startNormal;
    Uvs[v++] = Vector2(0.0f, 0.0f);
    for (int k = 0; k < r; ++k, ++v) {
      // Copies the finished ring, so the caps must come after the ring loop. Separate copies with
      // a flat normal give the tube a hard edge at its ends.
      Vertices[v] = Vertices[static_cast<std::size_t>(k)];
      Normals[v] = startNormal;
      Uvs[v] = Vector2(0.0f, 0.0f);
    }
    Vertices[v] = Positions.back();
    Normals[v] = endNormal;
    Uvs[v++] = Vector2(0.0f, 0.0f);
    for (int k = 0; k < r; ++k, ++v) {
      Vertices[v] = Vertices[lastRing + static_cast<std::size_t>(k)];
      Normals[v] = endNormal;
      Uvs[v] = Vector2(0.0f, 0.0f);
    }
  }

  // The triangle list depends only on the ring count, the ring size and the caps.
  _indicesChanged = n != _indexRings || r != _indexRadial || caps != _indexCaps;
  // The flag stays false on this path, which tells Upload that the triangles are the same as
  // before.
  if (!_indicesChanged) return;
  _indexRings = n;
  _indexRadial = r;
  _indexCaps = caps;
  std::size_t i = 0;
  for (int j = 0; j + 1 < n; ++j) {
    const int h = j * r;
    for (int k = 0; k < r; ++k) {
      // Wraps the last slot to the first. With r = 8, k = 7 and j = 0 the two triangles are 7, 0,
      // 15 and 15, 0, 8.
      const int next = (k + 1) % r;
      Indices[i++] = h + k;
      Indices[i++] = h + next;
      Indices[i++] = h + r + k;
      Indices[i++] = h + r + k;
      Indices[i++] = h + next;
      Indices[i++] = h + r + next;
    }
  }
  if (caps) {
    // The fans turn opposite ways so that both discs face away from the tube.
    const int s = n * r;
    // Skips the start cap's centre and its r rim vertices, matching the order in which the caps
    // were written. For 3 rings of 8, s is 24 and e is 33, so the fans begin 24, 26, 25 and 33,
    // 34, 35.
    const int e = n * r + r + 1;
    for (int k = 0; k < r; ++k) {
      const int next = (k + 1) % r;
      Indices[i++] = s;
      Indices[i++] = s + 1 + next;
      Indices[i++] = s + 1 + k;
    }
    for (int k = 0; k < r; ++k) {
      const int next = (k + 1) % r;
      Indices[i++] = e;
      Indices[i++] = e + 1 + k;
      Indices[i++] = e + 1 + next;
    }
  }
}

// Belongs after each Build. The flag compares with the previous Build, not the previous upload, so
// a second Build of the same shape would clear it before the new triangles were handed over.
void TubeMeshBuilder::Upload(engine::Mesh* mesh) {
  ProceduralMesh::Upload(mesh, Vertices, Indices, &Normals, &Uvs, &_upload, !_indicesChanged);
}
