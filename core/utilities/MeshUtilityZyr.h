// Mesh and polygon helpers: circle points, meshes from 2D triangles, polygon and triangle areas,
// point-in-triangle tests.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

/// Stateless mesh and polygon helpers.
class MeshUtilityZyr {
 public:
  /// `count` points radius·(cos a, sin a, 0), a = angleOffset + i·angleRange/(count − 1) degrees; one point
  /// sits at angleOffset; none for count ≤ 0.
  static std::vector<engine::Vector3> GetPointsInCircleXY(float radius, int count, float angleRange = 360.0f,
                                                          float angleOffset = 0.0f);
  /// A runtime-owned mesh "MeshFromTriangles": vertex (x, y, zPos) per position, the given triangles,
  /// bounds, normals and tangents recalculated.
  static engine::Mesh* GenerateMeshFromTriangles(const std::vector<engine::Vector2>& positions,
                                                 const std::vector<int>& triangleIndices, float zPos = 0.0f);
  /// Shoelace area of the closed polygon in the XY plane.
  static float GetSurfaceSizeOfPolygonOnZ(const std::vector<engine::Vector3>& ringVertices);
  /// Perimeter of the closed ring (the last vertex joins the first); 0 below two vertices.
  static float GetTotalDistance(const std::vector<engine::Vector3>& ringVertices);
  /// Sum of the triangle areas of the first sub-mesh (a trailing incomplete triple is ignored).
  static float GetMeshArea(const engine::Mesh* mesh);
  /// Heron's area of the triangle.
  static float GetTriangleArea(const engine::Vector3& sa, const engine::Vector3& sb, const engine::Vector3& sc);
  /// True when `pos` lies in any whole triangle of the index list (false below 3 indices).
  static bool IsPositionInArea(const engine::Vector2& pos, const std::vector<engine::Vector2>& positions,
                               const std::vector<int>& indices);
  /// True unless the three edge signs disagree; edges and vertices count as inside.
  static bool IsPointInTriangle2D(const engine::Vector2& pt, const engine::Vector2& v1, const engine::Vector2& v2,
                                  const engine::Vector2& v3);
  /// (p1.x − p3.x)(p2.y − p3.y) − (p2.x − p3.x)(p1.y − p3.y).
  static float Sign(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& p3);
  /// Absolute half cross product of the triangle's edges.
  static float TriangleArea2D(const engine::Vector2& d0, const engine::Vector2& d1, const engine::Vector2& d2);
  /// Area of the polygon through the engine's triangulator (0 when it yields no triangle).
  static float CalculateArea2D(const std::vector<engine::Vector2>& list);
};
