// Tests of polygon triangulation: windings, facing, collinear points, degenerate input.
#include "engine/math/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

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

bool InsideOutline(const std::vector<Vector2>& p, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

double DistanceToSegment(double x, double y, Vector2 a, Vector2 b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Samples a grid over the outline: a sample inside it lies in exactly one triangle, one outside in none
// (samples next to an edge of the outline or of a triangle are skipped).
void ExpectCoveredOnce(const std::vector<Vector2>& p, const std::vector<int>& tris) {
  double loX = p[0].x, hiX = loX, loY = p[0].y, hiY = loY;
  for (Vector2 q : p) {
    loX = std::min(loX, static_cast<double>(q.x));
    hiX = std::max(hiX, static_cast<double>(q.x));
    loY = std::min(loY, static_cast<double>(q.y));
    hiY = std::max(hiY, static_cast<double>(q.y));
  }
  const double margin = 1e-6 * std::max(hiX - loX, hiY - loY);
  constexpr int kSide = 41;
  int checked = 0;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      const double x = loX + (hiX - loX) * (i + 0.5) / kSide, y = loY + (hiY - loY) * (j + 0.5) / kSide;
      bool nearEdge = false;
      for (size_t k = 0; k < p.size() && !nearEdge; ++k)
        nearEdge = DistanceToSegment(x, y, p[k], p[(k + 1) % p.size()]) < margin;
      int covering = 0;
      for (size_t t = 0; t + 2 < tris.size() && !nearEdge; t += 3) {
        const Vector2 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
        nearEdge = DistanceToSegment(x, y, a, b) < margin || DistanceToSegment(x, y, b, c) < margin ||
                   DistanceToSegment(x, y, c, a) < margin;
        auto side = [&](Vector2 u, Vector2 v) {
          return (static_cast<double>(v.x) - u.x) * (y - u.y) - (static_cast<double>(v.y) - u.y) * (x - u.x);
        };
        if (side(a, b) < 0 && side(b, c) < 0 && side(c, a) < 0) ++covering;  // facing −z
      }
      if (nearEdge) continue;
      ++checked;
      ASSERT_EQ(covering, InsideOutline(p, x, y) ? 1 : 0) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(checked, kSide * kSide / 2);
}

double SignedArea(const std::vector<Vector2>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2;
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

// Vertices on the straight line between their neighbours, in the input or left so by clipping (a comb's
// spine once its teeth are gone, a staircase's steps), leave the ring at once and become corners of the
// triangle later clipped against their edge; every point is still used and the outline covered once.
TEST(Triangulate, StraightRunsAreCornersOfTheTrianglesBesideThem) {
  struct Row {
    std::string name;
    std::vector<Vector2> points;
  };
  std::vector<Row> rows;
  {
    // Teeth on a spine whose underside has a point below every tooth edge: both sides of the spine are
    // straight runs once the teeth are clipped.
    std::vector<Vector2> comb;
    const int teeth = 40;
    for (int k = 0; k <= 4 * teeth; ++k) comb.emplace_back(0.5f * static_cast<float>(k), 0.0f);
    for (int t = teeth - 1; t >= 0; --t) {
      const float x = 2.0f * static_cast<float>(t);
      for (Vector2 q : {Vector2(x + 2, 1), Vector2(x + 1.5f, 1), Vector2(x + 1.5f, 9), Vector2(x + 0.5f, 9),
                        Vector2(x + 0.5f, 1)})
        comb.push_back(q);
    }
    comb.emplace_back(0.0f, 1.0f);
    rows.push_back({"comb on a straight spine", comb});
    // The benchmark's comb: the underside dips in turn, the spine's top is one run once the teeth are gone.
    std::vector<Vector2> dipping;
    for (int k = 0; k <= 2 * teeth; ++k)
      dipping.emplace_back(static_cast<float>(k), k % 2 == 1 ? -0.1f : 0.0f);
    dipping.emplace_back(static_cast<float>(2 * teeth), 1.0f);
    for (int t = teeth - 1; t >= 0; --t) {
      const float x = 2.0f * static_cast<float>(t);
      for (Vector2 q :
           {Vector2(x + 1.75f, 1), Vector2(x + 1.75f, 10), Vector2(x + 1.25f, 10), Vector2(x + 1.25f, 1)})
        dipping.push_back(q);
    }
    dipping.emplace_back(0.0f, 1.0f);
    rows.push_back({"comb with a dipping underside", dipping});
  }
  {
    // A staircase with a point at every unit of every edge.
    std::vector<Vector2> stairs;
    const int steps = 12;
    for (int x = 0; x < steps; ++x) stairs.emplace_back(static_cast<float>(x), 0.0f);
    for (int s = steps; s > 0; --s) {
      for (int y = steps - s; y < steps - s + 1; ++y)
        stairs.emplace_back(static_cast<float>(s), static_cast<float>(y));
      stairs.emplace_back(static_cast<float>(s), static_cast<float>(steps - s + 1));
    }
    for (int y = steps; y > 0; --y) stairs.emplace_back(0.0f, static_cast<float>(y));
    rows.push_back({"staircase", stairs});
  }
  {
    // The last triangles carry points on all their sides.
    std::vector<Vector2> rectangle;
    for (int x = 0; x < 30; ++x) rectangle.emplace_back(static_cast<float>(x), 0.0f);
    for (int y = 0; y < 3; ++y) rectangle.emplace_back(30.0f, static_cast<float>(y));
    for (int x = 30; x > 0; --x) rectangle.emplace_back(static_cast<float>(x), 3.0f);
    for (int y = 3; y > 0; --y) rectangle.emplace_back(0.0f, static_cast<float>(y));
    rows.push_back({"rectangle with points along its sides", rectangle});
    std::vector<Vector2> triangle;
    for (int k = 0; k < 8; ++k) triangle.emplace_back(static_cast<float>(k), 0.0f);
    for (int k = 0; k < 8; ++k) triangle.emplace_back(static_cast<float>(8 - k), static_cast<float>(k));
    for (int k = 0; k < 8; ++k) triangle.emplace_back(0.0f, static_cast<float>(8 - k));
    rows.push_back({"triangle with points along its sides", triangle});
  }
  for (const Row& row : rows) {
    const double area = std::fabs(SignedArea(row.points));
    std::vector<Vector2> points = row.points;
    for (int reversed = 0; reversed < 2; ++reversed) {
      for (size_t shift : {size_t{0}, size_t{1}, points.size() / 3}) {
        SCOPED_TRACE(row.name + (reversed ? ", reversed" : "") + ", from point " + std::to_string(shift));
        std::vector<Vector2> p = points;
        std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(shift), p.end());
        const std::vector<int> tris = Triangulate(p);
        EXPECT_EQ(tris.size(), 3 * (p.size() - 2));
        EXPECT_EQ(std::set<int>(tris.begin(), tris.end()).size(), p.size());
        ExpectValidTriangulation(p, tris, static_cast<float>(area));
        ExpectCoveredOnce(p, tris);
      }
      std::reverse(points.begin(), points.end());
    }
  }
}

// Repeated points and the tip of a spike (an edge out and straight back) have no area around them: they
// may be left out, the rest is still covered once.
TEST(Triangulate, RepeatedPointsAndSpikesAreLeftOut) {
  const std::vector<std::vector<Vector2>> outlines = {
      {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1}, {0, 1}},
      {{0, 0}, {1, 0}, {1, -2}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
      {{0, 0}, {1, 0}, {1, -1}, {1, -2}, {1, -1}, {1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}},
  };
  for (const auto& outline : outlines) {
    SCOPED_TRACE(::testing::PrintToString(outline.size()) + " points");
    const std::vector<int> tris = Triangulate(outline);
    ExpectValidTriangulation(outline, tris, 2.0f);
    ExpectCoveredOnce(outline, tris);
  }
}

}  // namespace
}  // namespace engine
