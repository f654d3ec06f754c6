// Tests of polygon triangulation: windings, facing, collinear points, degenerate input.
#include "engine/math/Triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

float FacingZ(const std::vector<Vector2>& p, int a, int b, int c) {
  return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
}

// Checks index validity, that every triangle faces −z, and that the areas add up.
void ExpectValidTriangulation(const std::vector<Vector2>& points, const std::vector<int>& tris, float area) {
  ASSERT_EQ(tris.size() % 3, 0u);
  float sum = 0.0f;
  for (size_t i = 0; i < tris.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(tris[i + k], 0);
      ASSERT_LT(tris[i + k], static_cast<int>(points.size()));
    }
    float z = FacingZ(points, tris[i], tris[i + 1], tris[i + 2]);
    EXPECT_LT(z, 0.0f) << "triangle " << i / 3 << " does not face -z";
    sum += -z * 0.5f;
  }
  EXPECT_NEAR(sum, area, 1e-4f * std::max(1.0f, area));
}

TEST(Triangulate, SquareInBothWindingsGivesTwoTrianglesFacingMinusZ) {
  const std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Vector2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const auto* square : {&ccw, &cw}) {
    std::vector<int> tris = Triangulate(*square);
    EXPECT_EQ(tris.size(), 6u);
    ExpectValidTriangulation(*square, tris, 1.0f);
    std::set<int> used(tris.begin(), tris.end());
    EXPECT_EQ(used.size(), 4u);
  }
}

TEST(Triangulate, FewerThanThreePointsGiveNone) {
  EXPECT_TRUE(Triangulate({}).empty());
  EXPECT_TRUE(Triangulate({{0, 0}}).empty());
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(Triangulate, SingleTriangleFacesMinusZInEitherWinding) {
  const std::vector<Vector2> ccw{{0, 0}, {2, 0}, {0, 2}};
  EXPECT_EQ(Triangulate(ccw).size(), 3u);
  ExpectValidTriangulation(ccw, Triangulate(ccw), 2.0f);
  const std::vector<Vector2> cw{{0, 0}, {0, 2}, {2, 0}};
  ExpectValidTriangulation(cw, Triangulate(cw), 2.0f);
}

TEST(Triangulate, CollinearPointsAreTolerated) {
  // A square with extra points along its edges.
  const std::vector<Vector2> edged{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  ExpectValidTriangulation(edged, Triangulate(edged), 4.0f);
  // Several points in a row on one side, clockwise.
  const std::vector<Vector2> row{{0, 0}, {0, 1}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
  ExpectValidTriangulation(row, Triangulate(row), 3.0f);
  // Repeated points.
  const std::vector<Vector2> repeated{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  ExpectValidTriangulation(repeated, Triangulate(repeated), 1.0f);
  // All points on one line: no area, no triangles.
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
  EXPECT_TRUE(Triangulate({{1, 1}, {1, 1}, {1, 1}}).empty());
}

TEST(Triangulate, ConcavePolygonsStayInsideTheOutline) {
  // An L shape (area 3) and a star-like arrow (concave).
  const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  ExpectValidTriangulation(ell, Triangulate(ell), 3.0f);
  EXPECT_EQ(Triangulate(ell).size(), 12u);
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    float r = (i % 2 == 0) ? 2.0f : 0.8f;
    float a = static_cast<float>(i) * 3.14159265f / 5.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  float area = 0.0f;
  for (size_t i = 0; i < star.size(); ++i) {
    const Vector2& p = star[i];
    const Vector2& q = star[(i + 1) % star.size()];
    area += 0.5f * (p.x * q.y - q.x * p.y);
  }
  ExpectValidTriangulation(star, Triangulate(star), area);
  std::vector<Vector2> reversed(star.rbegin(), star.rend());
  ExpectValidTriangulation(reversed, Triangulate(reversed), area);
}

TEST(Triangulate, LargeOutlinesUseEveryPoint) {
  // Big enough for the z-order search; a comb's teeth and a star's points are each concave traps.
  struct Row {
    const char* name;
    std::vector<Vector2> points;
    float area;
  };
  std::vector<Vector2> comb{{0, 0}, {1000, -0.1f}, {2000, 0}};
  for (int t = 999; t >= 0; --t) {
    const float x = static_cast<float>(2 * t);
    for (Vector2 p : {Vector2(x + 2, 10), Vector2(x + 1, 10), Vector2(x + 1, 1), Vector2(x, 1)})
      comb.push_back(p);
  }
  std::vector<Vector2> star;
  for (int i = 0; i < 1000; ++i) {
    const float r = i % 2 == 0 ? 100.0f : 40.0f;
    const float a = static_cast<float>(i) * 6.2831853f / 1000.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  auto areaOf = [](const std::vector<Vector2>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vector2& a = p[i];
      const Vector2& b = p[(i + 1) % p.size()];
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(std::fabs(twice) / 2);
  };
  const Row rows[] = {{"comb", comb, areaOf(comb)}, {"star", star, areaOf(star)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<int> tris = Triangulate(row.points);
    EXPECT_EQ(tris.size(), 3 * (row.points.size() - 2));
    ExpectValidTriangulation(row.points, tris, row.area);
    std::vector<Vector2> reversed(row.points.rbegin(), row.points.rend());
    ExpectValidTriangulation(reversed, Triangulate(reversed), row.area);
  }
}

}  // namespace
}  // namespace engine
