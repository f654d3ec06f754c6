// Mesh and polygon helpers.
#include "core/utilities/MeshUtilityZyr.h"

#include <cmath>

#include "engine/math/Triangulate.h"
#include "engine/render/Mesh.h"

// Builds circle points and flat meshes, and measures polygons and triangles. Area is found in
// three ways: a shoelace sum over a ring, Heron's formula over a mesh's triangles, and a 2D cross
// product over the triangles that the engine's triangulator returns. The area and containment
// loops walk index lists in threes and use each index directly as a subscript, so every index must
// name an existing vertex.
std::vector<engine::Vector3> MeshUtilityZyr::GetPointsInCircleXY(float radius, int count, float angleRange,
                                                                 float angleOffset) {
  std::vector<engine::Vector3> points;
  if (count <= 0) return points;
  // One point has no spacing: it sits at the start angle instead of at a quotient by zero.
  const float step = count > 1 ? angleRange / static_cast<float>(count - 1) : 0.0f;
  // Both ends of the range get a point. With 360 degrees and a count of 5 the step is 90, so the
  // last point, at 360, lands on the first.
  for (int i = 0; i < count; ++i) {
    const float a = (angleOffset + static_cast<float>(i) * step) * 0.017453292f;
    points.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0f);
  }
  return points;
}

engine::Mesh* MeshUtilityZyr::GenerateMeshFromTriangles(const std::vector<engine::Vector2>& positions,
                                                        const std::vector<int>& triangleIndices, float zPos) {
  engine::Mesh* mesh = engine::Mesh::Create("MeshFromTriangles");
  std::vector<engine::Vector3> vertices;
  vertices.reserve(positions.size());
  // Vertices keep the order of `positions`, which is what keeps `triangleIndices` valid for the
  // mesh.
  for (const engine::Vector2& p : positions) vertices.emplace_back(p.x, p.y, zPos);
  mesh->set_vertices(std::move(vertices));
  mesh->set_triangles(triangleIndices);
  mesh->RecalculateBounds();
  mesh->RecalculateNormals();
  mesh->RecalculateTangents();
  return mesh;
}

float MeshUtilityZyr::GetSurfaceSizeOfPolygonOnZ(const std::vector<engine::Vector3>& ringVertices) {
  const std::size_t n = ringVertices.size();
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Vector3& a = ringVertices[i];
    const engine::Vector3& b = ringVertices[(i + 1) % n];
    // The sum's sign depends on the winding, which the final fabs removes; z plays no part. The
    // unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, giving an area of 1.
    sum += a.x * b.y - b.x * a.y;
  }
  return std::fabs(sum * 0.5f);
}

float MeshUtilityZyr::GetTotalDistance(const std::vector<engine::Vector3>& ringVertices) {
  const std::size_t n = ringVertices.size();
  if (n < 2) return 0.0f;
  float total = 0.0f;
  // The modulo adds the closing edge, so a ring of two vertices counts its one segment twice,
  // there and back.
  for (std::size_t i = 0; i < n; ++i) total += (ringVertices[(i + 1) % n] - ringVertices[i]).magnitude();
  return total;
}

float MeshUtilityZyr::GetMeshArea(const engine::Mesh* mesh) {
  if (!mesh) return 0.0f;
  const std::vector<int> indices = mesh->GetTriangles(0);
  const std::vector<engine::Vector3>& v = mesh->vertices();
  float area = 0.0f;
  // Writing the bound as `i + 2 < size` avoids subtracting from an unsigned size, which would wrap
  // around on an empty list.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) area += GetTriangleArea(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
  return area;
}

float MeshUtilityZyr::GetTriangleArea(const engine::Vector3& sa, const engine::Vector3& sb, const engine::Vector3& sc) {
  const float p = (sc - sb).magnitude();
  const float q = (sc - sa).magnitude();
  const float r = (sb - sa).magnitude();
  const float s = (p + q + r) * 0.5f;
  // Sides 3, 4 and 5 give s = 6 and the product 6·3·2·1 = 36, so the area is 6. For a nearly flat
  // triangle rounding can push the product just below zero; fabs keeps the root from becoming NaN.
  return std::sqrt(std::fabs(s * (s - p) * (s - q) * (s - r)));
}

bool MeshUtilityZyr::IsPositionInArea(const engine::Vector2& pos, const std::vector<engine::Vector2>& positions,
                                      const std::vector<int>& indices) {
  if (indices.size() < 3) return false;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    if (IsPointInTriangle2D(pos, positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]))
      return true;
  return false;
}

bool MeshUtilityZyr::IsPointInTriangle2D(const engine::Vector2& pt, const engine::Vector2& v1,
                                         const engine::Vector2& v2, const engine::Vector2& v3) {
  const float d1 = Sign(pt, v1, v2);
  const float d2 = Sign(pt, v2, v3);
  const float d3 = Sign(pt, v3, v1);
  const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
  // A sign of zero sets neither flag, which is why points on an edge pass. Clockwise and
  // counter-clockwise triangles both work, since only a mix of signs rejects the point.
  return !(hasNegative && hasPositive);
}

float MeshUtilityZyr::Sign(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& p3) {
  return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

float MeshUtilityZyr::TriangleArea2D(const engine::Vector2& d0, const engine::Vector2& d1, const engine::Vector2& d2) {
  return std::fabs(((d1.x - d0.x) * (d2.y - d0.y) - (d1.y - d0.y) * (d2.x - d0.x)) * 0.5f);
}

float MeshUtilityZyr::CalculateArea2D(const std::vector<engine::Vector2>& list) {
  const std::vector<int> indices = engine::Triangulate(list);
  if (indices.size() < 3) return 0.0f;
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    area += TriangleArea2D(list[indices[i]], list[indices[i + 1]], list[indices[i + 2]]);
  return area;
}
