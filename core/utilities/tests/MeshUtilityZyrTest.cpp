// Mesh and polygon helpers: circle points (also a single point), areas, point-in-triangle edge cases.
#include "core/utilities/MeshUtilityZyr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Compares the geometry helpers with shapes whose results can be worked out by hand: points on a
// circle of radius 2, a square of side 2 and right triangles. Float results that pass through
// roots or trigonometry get a small tolerance.
class MeshUtilityZyrTest : public engine::testing::EngineTest {};

TEST_F(MeshUtilityZyrTest, CirclePointsSpanTheRange) {
  // The last point lies at offset + range, both in degrees. Three points over 180 from 90
  // therefore end at 270, which is (0, -2), while a full turn ends where it began.
  struct Case {
    int count;
    float range, offset;
    Vector3 first, last;
  } cases[] = {
      {5, 360, 0, {2, 0, 0}, {2, 0, 0}},
      {3, 180, 90, {0, 2, 0}, {0, -2, 0}},
      {1, 360, 90, {0, 2, 0}, {0, 2, 0}},  // a single point sits at the offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<Vector3> points = MeshUtilityZyr::GetPointsInCircleXY(2, c.count, c.range, c.offset);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.count));
    EXPECT_NEAR((points.front() - c.first).magnitude(), 0, 1e-4);
    EXPECT_NEAR((points.back() - c.last).magnitude(), 0, 1e-4);
  }
  EXPECT_TRUE(MeshUtilityZyr::GetPointsInCircleXY(1, 0).empty());
}

TEST_F(MeshUtilityZyrTest, AreasOfSquaresAndTriangles) {
  std::vector<Vector3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  EXPECT_FLOAT_EQ(MeshUtilityZyr::GetSurfaceSizeOfPolygonOnZ(square), 4);
  // The closing side counts: four sides of 2 give 8, where an open path would give 6.
  EXPECT_FLOAT_EQ(MeshUtilityZyr::GetTotalDistance(square), 8);
  EXPECT_NEAR(MeshUtilityZyr::GetTriangleArea({0, 0, 0}, {3, 0, 0}, {0, 4, 0}), 6, 1e-4);
  EXPECT_FLOAT_EQ(MeshUtilityZyr::TriangleArea2D({0, 0}, {3, 0}, {0, 4}), 6);
  EXPECT_NEAR(MeshUtilityZyr::CalculateArea2D({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), 4, 1e-4);
  EXPECT_FLOAT_EQ(MeshUtilityZyr::CalculateArea2D({{0, 0}, {1, 1}}), 0);

  // Two triangles of area 2 cover the square. The last argument becomes the z of the vertices and
  // leaves the area at 4.
  engine::Mesh* mesh = MeshUtilityZyr::GenerateMeshFromTriangles({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 1, 2, 0, 2, 3}, 5);
  EXPECT_EQ(mesh->name(), "MeshFromTriangles");
  EXPECT_FLOAT_EQ(mesh->vertices()[2].z, 5);
  EXPECT_NEAR(MeshUtilityZyr::GetMeshArea(mesh), 4, 1e-4);
}

TEST_F(MeshUtilityZyrTest, PointInTriangleCountsEdgesAndVertices) {
  const Vector2 a{0, 0}, b{4, 0}, c{0, 4};
  // (2, 2) lies on the slanted edge, where x + y = 4, and counts as inside; (3, 3) lies beyond it.
  struct Case {
    Vector2 p;
    bool inside;
  } cases[] = {{{1, 1}, true}, {a, true}, {{2, 0}, true}, {{2, 2}, true}, {{3, 3}, false}, {{-1, 0}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p.x << "," << k.p.y);
    EXPECT_EQ(MeshUtilityZyr::IsPointInTriangle2D(k.p, a, b, c), k.inside);
    EXPECT_EQ(MeshUtilityZyr::IsPointInTriangle2D(k.p, a, c, b), k.inside);  // either winding
  }
  const std::vector<Vector2> positions{a, b, c, {4, 4}};
  EXPECT_FALSE(MeshUtilityZyr::IsPositionInArea({1, 1}, positions, {0, 1}));
  // Only the second triangle, with corners (4, 0), (4, 4) and (0, 4), holds (3, 3), so dropping
  // its last index turns the answer to false.
  EXPECT_TRUE(MeshUtilityZyr::IsPositionInArea({3, 3}, positions, {0, 1, 2, 1, 3, 2}));
  EXPECT_FALSE(MeshUtilityZyr::IsPositionInArea({3, 3}, positions, {0, 1, 2, 1, 3}));  // trailing pair ignored
}

}  // namespace
