// Scene queries: ray and sphere sweeps (nearest first), overlaps (creation order), layer masks,
// the trigger modes, fixed-buffer forms, and transforms moved by code seen without a step.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Asks the scene questions with rays, spheres and boxes, and checks which colliders answer and in
// what order. Lane sets up a fixed row of colliders on different layers, and the Names helpers
// turn a result list into one string, so membership and order are compared together. Casts sort by
// distance while overlaps follow creation order, so the expected strings of the two kinds cannot
// be swapped. No test here runs a simulation step: queries must see colliders as soon as they are
// created or moved.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Along +Z from the origin: a box at z 2 (layer 0), a trigger at z 3, a box at z 4 on "Ignore Raycast"
  // (layer 2) and a box at z 6 on layer 8.
  void Lane() {
    // Unit boxes put the faces that meet a ray from the origin at z 1.5, 2.5, 3.5 and 5.5.
    Box("Near", {0, 0, 2});
    Box("Trigger", {0, 0, 3}, {1, 1, 1}, true);
    Box("Ignored", {0, 0, 4})->set_layer(2);
    Box("Far", {0, 0, 6})->set_layer(8);
  }
  static std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    // The space is added only when something is already in the string, so an empty result gives ""
    // and there is no space at either end.
    for (const auto& h : hits) out += (out.empty() ? "" : " ") + h.collider()->name();
    return out;
  }
  static std::string Names(const std::vector<Collider*>& cols) {
    std::string out;
    for (Collider* c : cols) out += (out.empty() ? "" : " ") + c->name();
    return out;
  }
};

TEST_F(PhysicsQueryTest, RaycastAllIsNearestFirstAndFollowsMasksAndTriggerModes) {
  Lane();
  struct Case {
    const char* name;
    int mask;
    QueryTriggerInteraction mode;
    bool globalHitsTriggers;
    const char* expected;
  };
  // The layer mask is applied first to the whole row: the default drops "Ignored", and 1 << 8
  // leaves just "Far". The mode then settles the trigger. UseGlobal follows the switch in Physics,
  // while Ignore and Collide decide for themselves whatever the switch says.
  const Case cases[] = {
      {"defaults", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
       "Near Trigger Far"},
      {"every layer", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true,
       "Near Trigger Ignored Far"},
      {"one layer", 1 << 8, QueryTriggerInteraction::UseGlobal, true, "Far"},
      {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Near Far"},
      {"global switch off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
       "Near Far"},
      {"collide overrides the switch", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false,
       "Near Trigger Far"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch is kept by Physics between calls, so each row sets it; otherwise a row would run
    // with the value of the one before.
    Physics::set_queriesHitTriggers(c.globalHitsTriggers);
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), Mathf::Infinity, c.mask, c.mode)),
              c.expected);
  }
  // 4 is 1 << 2, so the default mask contains each layer except layer 2.
  EXPECT_EQ(Physics::DefaultRaycastLayers, ~4);
}

TEST_F(PhysicsQueryTest, RaycastReportsTheClosestHit) {
  Lane();
  RaycastHit hit;
  // The distance is measured in world units along the direction, not in multiples of it: the
  // result is 1.5, not 1.5 / 5 = 0.3.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.collider()->name(), "Near");
  EXPECT_NEAR(hit.distance(), 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point().z, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal().z, -1.0f, 1e-4f);
  // Triangle index and texture coordinate belong to mesh hits. A box gives the neutral values -1
  // and (0, 0).
  EXPECT_EQ(hit.triangleIndex(), -1);
  EXPECT_EQ(hit.textureCoord(), Vector2(0, 0));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_EQ(hit.transform(), hit.collider()->transform());
  // The near face is at 1.5, so a reach of 1.4 falls short and 1.6 gets there.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.4f));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 1.6f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "a zero direction hits nothing";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsQueryTest, FixedBufferFormsKeepTheNearest) {
  Lane();
  std::array<RaycastHit, 2> hits;
  // Three colliders lie on the ray under the default mask, but the buffer holds two. The count
  // returned is what was written, and the farthest hit is the one left out.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits), 2);
  EXPECT_EQ(hits[0].collider()->name(), "Near");
  EXPECT_EQ(hits[1].collider()->name(), "Trigger");
  std::array<Collider*, 2> found{};
  // The sphere reaches all four colliders. "Ignored" is the nearest to its centre at z 4, so
  // getting "Near" and "Trigger" shows that a full buffer keeps the first created, not the
  // closest.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 10, found, Physics::AllLayers), 2);
  EXPECT_EQ(found[0]->name(), "Near");
  EXPECT_EQ(found[1]->name(), "Trigger");
  std::array<RaycastHit, 8> sweeps;
  // The buffer has room to spare, so the count is the number of real hits: "Near", "Trigger" and
  // "Far".
  EXPECT_EQ(Physics::SphereCastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), 0.25f, sweeps), 3);
}

TEST_F(PhysicsQueryTest, HitsOnABodysChildNameTheBodysTransform) {
  GameObject* car = Make("Car");
  car->transform()->set_position({0, 0, 5});
  Rigidbody* rb = Body(car, true);
  // The collider is on the child and the body on the parent. The hit names the child as collider
  // but the parent as transform, unlike a hit without a body, where both belong to one object.
  Box("Bumper", {0, 0, 4}, {1, 1, 1}, false, car->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "Bumper");
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), car->transform());
}

TEST_F(PhysicsQueryTest, SphereCastsSweepTheRadius) {
  Box("Beside", {0.9f, 0, 3});  // the ray passes it, a sphere of radius 0.5 does not
  Box("Ahead", {0, 0, 6});
  RaycastHit hit;
  EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))), "Ahead");
  // The distance is how far the sphere's centre travels. The edge is 0.4 to the side, and 0.5² -
  // 0.4² = 0.09 = 0.3², so contact comes at 2.5 - 0.3 = 2.2.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "Beside");
  // The sphere meets the box's near edge (x 0.4, z 2.5) when its centre is 0.3 short of z 2.5.
  EXPECT_NEAR(hit.distance(), 2.2f, 0.02f);
  EXPECT_EQ(Names(Physics::SphereCastAll(Ray({0, 0, 0}, {0, 0, 1}), 0.5f)), "Beside Ahead");
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, hit, 10, Physics::DefaultRaycastLayers));
  // A reach of 1.0 ends well before the first contact at 2.2.
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 0}, {0, 0, 1}), 0.5f, 1.0f));
}

TEST_F(PhysicsQueryTest, OverlapsComeInCreationOrder) {
  // The names disagree with both the creation order and the distances on purpose, so sorting by
  // name or by distance would give a different string.
  Ball("Third", {0, 0, 3});
  Ball("First", {0, 0, 1});
  Ball("Second", {0, 0, 2}, 0.5f, true);
  Ball("Outside", {0, 0, 9});
  // The ball at z 9 starts at z 8.5, out of reach of a radius of 4.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 4)), "Third First Second");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 4, Physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::Ignore)),
            "Third First");
  // A long thin box, turned to lie along Z, reaches the far ball; unturned it reaches nothing.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 5}, {5, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0))),
            "Third First Second Outside");
  // The size given is half the box on each axis. Turned, the box covers z 0 to 10; unturned, it
  // covers only z 4.9 to 5.1, between the balls that end at 3.5 and start at 8.5.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 5}, {5, 0.1f, 0.1f})), "");
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 1.2f}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 1.0f));
  // Touching counts, apart does not.
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.5f));
  // The ball at z 9 ends at z 9.5. A centre at z 10 reaches exactly that point, and 10.01 leaves a
  // gap of 0.01.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 10.01f}, 0.5f));
}

TEST_F(PhysicsQueryTest, TransformsMovedByCodeAreSeenWithoutAStep) {
  GameObject* wall = Box("Wall", {0, 0, 2});
  GameObject* cart = Make("Cart");
  Body(cart, true);
  GameObject* flag = Ball("Flag", {5, 0, 0});
  // The flag has no body of its own. It hangs under the cart, so moving the cart must carry its
  // collider along as well.
  flag->transform()->SetParent(cart->transform());
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  wall->transform()->set_position({0, 10, 2});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // The flag moves with its parent to (5, 0, 8). Its radius of 0.5 puts the hit at 7.5.
  cart->transform()->set_position({0, 0, 8});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "Flag");
  EXPECT_NEAR(hit.distance(), 7.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ClosestPointWithAnotherPose) {
  auto* box = Box("Box", {0, 0, 0})->GetComponent<BoxCollider>();
  // The pose passed in replaces the box's own for this one call: at x 5 the right face is at 5.5.
  // The next line shows that the box itself has not moved.
  Vector3 p = Physics::ClosestPoint({10, 0, 0}, box, {5, 0, 0}, Quaternion::identity());
  EXPECT_NEAR(p.x, 5.5f, 1e-5f);
  EXPECT_NEAR(box->ClosestPoint({10, 0, 0}).x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
