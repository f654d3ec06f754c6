// Polygon collider paths: setting paths (missing ones created), reading them, and the split of
// concave and many-sided outlines into convex pieces the simulation takes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/tests/Physics2DTestKit.h"

namespace engine::testing {
namespace {

// Adds nothing to the base; TEST_F takes the suite name from the fixture class, so this keeps
// these tests in a suite of their own.
class PolygonCollider2DTest : public Physics2DTest {};

TEST_F(PolygonCollider2DTest, SetPathCreatesMissingPaths) {
  auto* p = Make("P")->AddComponent<PolygonCollider2D>();
  EXPECT_EQ(p->pathCount(), 1);
  // Setting index 2 on a collider with one path also creates index 1, which stays empty.
  p->SetPath(2, {{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(p->pathCount(), 3);
  EXPECT_TRUE(p->GetPath(1).empty());
  EXPECT_EQ(p->GetPath(2).size(), 3u);
  // The four points are the default outline still held by path 0; the empty path adds none.
  EXPECT_EQ(p->GetTotalPointCount(), 4 + 3);
  // Reading past the end gives an empty path and logs a problem instead of failing.
  EXPECT_TRUE(p->GetPath(3).empty());
  EXPECT_NE(Problems().find("no path 3"), std::string::npos);
  // A negative index must leave the paths as they are.
  p->SetPath(-1, {});
  EXPECT_EQ(p->pathCount(), 3);
  p->set_pathCount(1);
  EXPECT_EQ(p->pathCount(), 1);
}

TEST_F(PolygonCollider2DTest, ShapesSplitIntoConvexPieces) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    std::vector<Vector2> inside;
    std::vector<Vector2> outside;
  };
  std::vector<Vector2> ring;
  // Box2D takes at most 8 vertices per polygon by default, so this convex outline needs splitting
  // as well.
  for (int i = 0; i < 24; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 24.0f;
    ring.push_back({2 * std::cos(a), 2 * std::sin(a)});
  }
  // The opposite winding to the ring, so that the split has to work for both directions. The gap
  // between the arms is x from −1 to 1 above y = −1.
  std::vector<Vector2> clockwiseU = {{-2, 2}, {-1, 2}, {-1, -1}, {1, -1}, {1, 2}, {2, 2}, {2, -2}, {-2, -2}};
  const Case cases[] = {
      {"U shape, clockwise",
       clockwiseU,
       {{-1.5f, 1.5f}, {1.5f, 1.5f}, {0, -1.5f}},
       {{0, 0}, {0, 1.5f}, {3, 0}}},
      {"24-sided circle", ring, {{0, 0}, {1.9f, 0}, {0, -1.9f}}, {{1.5f, 1.5f}, {2.1f, 0}}},
      {"collinear points kept",
       {{-1, -1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}},
       {{0, -0.9f}, {0.9f, 0.9f}},
       {{0, -1.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At the origin and unscaled, so the world points tested equal path coordinates.
    GameObject* go = Poly("P", {0, 0}, c.path);
    auto* poly = go->GetComponent<PolygonCollider2D>();
    for (const Vector2& p : c.inside) EXPECT_TRUE(poly->OverlapPoint(p)) << p.x << "," << p.y;
    for (const Vector2& p : c.outside) EXPECT_FALSE(poly->OverlapPoint(p)) << p.x << "," << p.y;
    DestroyImmediate(go);
  }
}

TEST_F(PolygonCollider2DTest, PathsWithoutAreaAddNothing) {
  GameObject* go = Poly("Flat", {0, 0}, {{0, 0}, {1, 0}, {2, 0}});
  auto* poly = go->GetComponent<PolygonCollider2D>();
  poly->SetPath(1, {{5, 5}, {6, 6}});
  // Comes after the two bad paths to show that they don't stop later ones. At x = 10.9 the
  // triangle reaches up to y = 0.9, so 0.2 is inside.
  poly->SetPath(2, {{10, 0}, {11, 0}, {11, 1}});
  EXPECT_FALSE(poly->OverlapPoint({1, 0}));
  EXPECT_TRUE(poly->OverlapPoint({10.9f, 0.2f})) << "the good path still counts";
  EXPECT_EQ(Problems(), "");
}

TEST_F(PolygonCollider2DTest, ScaleAndOffsetMoveThePieces) {
  GameObject* go = Poly("P", {0, 0}, Rect(1, 1));
  auto* poly = go->GetComponent<PolygonCollider2D>();
  poly->set_offset({2, 0});
  go->transform()->set_localScale({2, 1, 1});
  // No step runs here, so the new scale has to be pushed into the world by hand.
  Physics2D::SyncTransforms();
  EXPECT_TRUE(poly->OverlapPoint({4.9f, 0}));
  EXPECT_FALSE(poly->OverlapPoint({0, 0}));
  Bounds b = poly->bounds();
  // The scale applies to the offset too: the centre is 2 · 2 = 4 and the half width 0.5 · 2 = 1,
  // giving 3 to 5.
  EXPECT_NEAR(b.min().x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.max().x, 5.0f, 1e-4f);
}

TEST_F(PolygonCollider2DTest, InstantiateCopiesThePaths) {
  GameObject* tpl = CreateTemplate("Shape");
  auto* p = tpl->AddComponent<PolygonCollider2D>();
  p->SetPath(1, {{3, 0}, {4, 0}, {4, 1}});
  p->set_isTrigger(true);
  p->set_offset({0, 1});
  GameObject* copy = Instantiate(tpl);
  auto* cp = copy->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(cp->pathCount(), 2);
  EXPECT_EQ(cp->GetPath(1).size(), 3u);
  EXPECT_TRUE(cp->isTrigger());
  EXPECT_EQ(cp->offset(), Vector2(0, 1));
  // Needs both path and offset copied: less the offset the point is (3.9, 0.2), under the slanted
  // side at 0.9, while at its full height of 1.2 it would miss.
  EXPECT_TRUE(cp->OverlapPoint({3.9f, 1.2f}));
}

}  // namespace
}  // namespace engine::testing
