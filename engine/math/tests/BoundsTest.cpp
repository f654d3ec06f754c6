// Tests of axis-aligned boxes: corners, closest point, distance, containment, growth, rays.
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Checks an axis-aligned box that is constructed from a centre and a full size but stores half the
// size as extents. Corners, containment, distances and ray hits are then compared with values
// worked out by hand. Most boxes here span -1 to 1 on each axis, which makes the expected faces
// easy to read off.
TEST(Bounds, CornersSizeAndContainment) {
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  // The maximum corner itself counts as inside.
  EXPECT_TRUE(b.Contains({2, 4, 6}));
  EXPECT_FALSE(b.Contains({2.1f, 1, 1}));
  b.SetMinMax({-1, -1, -1}, {1, 1, 1});
  EXPECT_EQ(b.center, Vector3::zero());
  EXPECT_EQ(b.extents, Vector3::one());
}

TEST(Bounds, ClosestPointAndSqrDistance) {
  Bounds b(Vector3::zero(), {2, 2, 2});
  EXPECT_EQ(b.ClosestPoint({0.5f, 0.5f, 0}), Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(b.ClosestPoint({3, 0, 0}), Vector3(1, 0, 0));
  EXPECT_EQ(b.ClosestPoint({3, 3, -3}), Vector3(1, 1, -1));
  EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
  // The point is 2 beyond the box on both x and y, so 4 + 4 = 8.
  EXPECT_FLOAT_EQ(b.SqrDistance({3, 3, 0}), 8.0f);
  EXPECT_FLOAT_EQ(b.SqrDistance({0.2f, 0, 0}), 0.0f);
}

TEST(Bounds, EncapsulateExpandIntersects) {
  Bounds b(Vector3::zero(), Vector3::zero());
  // The zero-size box still holds the origin, so growth starts from that point.
  b.Encapsulate(Vector3(2, 0, 0));
  b.Encapsulate(Vector3(0, -2, 1));
  EXPECT_EQ(b.min(), Vector3(0, -2, 0));
  EXPECT_EQ(b.max(), Vector3(2, 0, 1));
  b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(b.max(), Vector3(6, 1, 1));
  Bounds e(Vector3::zero(), {2, 2, 2});
  // The amount is added to the full size, so each face moves by 1.
  e.Expand(2.0f);
  EXPECT_EQ(e.size(), Vector3(4, 4, 4));
  e.Expand(Vector3(0, 2, 0));
  EXPECT_EQ(e.size(), Vector3(4, 6, 4));
  Bounds a(Vector3::zero(), {2, 2, 2});
  // The boxes share just the face at x = 1, and touching counts.
  EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(a.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
}

TEST(Bounds, IntersectRay) {
  Bounds b(Vector3::zero(), {2, 2, 2});
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::right()), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::left())));
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, Vector3::right())));
  EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, Vector3::up()), d));
  // From inside, the distance is to the entry face behind the origin, hence negative.
  EXPECT_FLOAT_EQ(d, -1.0f);
  EXPECT_TRUE(b.IntersectRay(Ray({-5, -5, 0}, {1, 1, 0}), d));
  // Distance is measured along a unit direction: entry is at (-1, -1, 0), so sqrt(16 + 16), not 4.
  EXPECT_NEAR(d, std::sqrt(32.0f), 1e-4f);
}

}  // namespace
}  // namespace engine
