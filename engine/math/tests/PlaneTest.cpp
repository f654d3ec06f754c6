// Tests of planes and rays: distances, sides, closest points and ray casts.
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "engine/math/Ray.h"
#include "engine/math/Ray2D.h"
#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Checks planes and rays against values worked out by hand. A plane is held as a unit normal and a
// distance, and a point's signed distance is the dot product of the two vectors plus that
// distance. Raycast answers twice, through its return value and through the enter argument, so the
// tests read both after every cast.
TEST(Plane, DistanceSideAndClosestPoint) {
  Plane p(Vector3::up(), Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(p.distance, -2.0f);
  // 5 along the normal plus the stored -2 gives 3; a point at height 0 gives -2, negative because
  // it lies below.
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 5}), 3.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 0, 5}), -2.0f);
  EXPECT_TRUE(p.GetSide({0, 3, 0}));
  EXPECT_FALSE(p.GetSide({0, 1, 0}));
  EXPECT_EQ(p.ClosestPointOnPlane({4, 9, -1}), Vector3(4, 2, -1));
  Plane scaledNormal(Vector3(0, 10, 0), Vector3(0, 2, 0));
  EXPECT_EQ(scaledNormal.normal, Vector3::up());
  // Three points: the normal is the triangle's facing direction (left-handed).
  Plane tri(Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0));
  // Cross product of the first two edges: (0,1,0) x (1,0,0) = (0,0,-1).
  EXPECT_EQ(tri.normal, Vector3::back());
}

TEST(Plane, Raycast) {
  Plane p(Vector3::up(), Vector3::zero());
  float enter = -1;
  EXPECT_TRUE(p.Raycast(Ray({0, 5, 0}, Vector3::down()), enter));
  EXPECT_FLOAT_EQ(enter, 5.0f);
  EXPECT_FALSE(p.Raycast(Ray({0, 5, 0}, Vector3::up()), enter));
  // The plane is behind the ray: the result is false, yet enter still receives the negative
  // distance.
  EXPECT_FLOAT_EQ(enter, -5.0f);
  EXPECT_FALSE(p.Raycast(Ray({0, 5, 0}, Vector3::right()), enter));
  // A parallel ray never meets the plane, and enter is overwritten with 0 rather than keeping -5.
  EXPECT_FLOAT_EQ(enter, 0.0f);
}

TEST(Ray, DirectionIsNormalisedAndGetPointWalksAlongIt) {
  Ray r({1, 0, 0}, {0, 0, 10});
  EXPECT_EQ(r.direction(), Vector3::forward());
  EXPECT_EQ(r.GetPoint(3), Vector3(1, 0, 3));
  r.set_direction({0, -4, 0});
  EXPECT_EQ(r.direction(), Vector3::down());
  Ray2D r2({0, 1}, {3, 0});
  EXPECT_EQ(r2.direction(), Vector2::right());
  EXPECT_EQ(r2.GetPoint(2), Vector2(2, 1));
}

}  // namespace
}  // namespace engine
