// 2D bodies: gravity, forces, moves (several compose, the last wins), kinematic pushes, rotation
// in degrees on the transform's Z, body type switches and re-attached colliders.
#include <gtest/gtest.h>

#include "engine/physics2d/tests/Physics2DTestKit.h"

namespace engine::testing {
namespace {

// Builds 2D bodies with the kit's helpers, gives them forces, moves or new settings, and compares
// the outcome with values worked out by hand. A body answers reads such as position() at once,
// while its transform catches up during Steps, so checks on transforms mostly follow a step. The
// expected numbers rest on a fixed step of 0.02 seconds and a gravity of -9.81.
class Rigidbody2DTest : public Physics2DTest {};

TEST_F(Rigidbody2DTest, GravityForcesAndImpulses) {
  Rigidbody2D* falling = Body(Poly("Falling", {0, 0}, Rect(1, 1)));
  Rigidbody2D* pushed = Body(Poly("Pushed", {5, 0}, Rect(1, 1)));
  pushed->set_gravityScale(0);
  pushed->set_mass(2);
  // An impulse is divided by the mass and not by time: 4 / 2 gives 2 units per second at once.
  pushed->AddForce({4, 0}, ForceMode2D::Impulse);
  Rigidbody2D* forced = Body(Poly("Forced", {10, 0}, Rect(1, 1)));
  forced->set_gravityScale(0);
  // The default mode acts over the step instead: 10 * 0.02 gives 0.2, which also relies on a
  // default mass of 1.
  forced->AddForce({10, 0});
  Steps(1);
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_NEAR(pushed->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(forced->velocity().x, 10.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(falling->transform()->position().y, falling->position().y, 1e-6f);
}

TEST_F(Rigidbody2DTest, MovesComposeAndTheLastWins) {
  Rigidbody2D* rb = Body(Poly("Mover", {0, 0}, Rect(1, 1)), RigidbodyType2D::Kinematic);
  rb->MovePosition(rb->position() + Vector2(1, 0));
  // position() already returns the first target, so this asks for x = 2 rather than repeating x =
  // 1.
  rb->MovePosition(rb->position() + Vector2(1, 0));
  rb->MoveRotation(rb->rotation() + 45);
  EXPECT_EQ(rb->position(), Vector2(2, 0));
  EXPECT_FLOAT_EQ(rb->rotation(), 45.0f);
  EXPECT_EQ(rb->transform()->position(), Vector3(0, 0, 0));
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->transform()->eulerAngles().z, 45.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f) << "the move's velocity lasts its step only";
  rb->MovePosition({9, 0});
  // Absolute targets replace each other: the body ends at 4, not at 9 or 13.
  rb->MovePosition({4, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, 4.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, KinematicMovesPushDynamicBodies) {
  Rigidbody2D* pusher = Body(Poly("Pusher", {0, 0}, Rect(1, 1)), RigidbodyType2D::Kinematic);
  Rigidbody2D* crate = Body(Poly("Crate", {1.05f, 0}, Rect(1, 1)));
  crate->set_gravityScale(0);
  for (int i = 0; i < 10; ++i) {
    pusher->MovePosition(pusher->position() + Vector2(0.1f, 0));
    Steps(1);
  }
  // The pusher travels from 0 to 1 in total. With gravity off, only contact can carry the crate
  // from 1.05 past 1.5.
  EXPECT_GT(crate->transform()->position().x, 1.5f);
}

TEST_F(Rigidbody2DTest, PositiveRotationTurnsCounterClockwise) {
  Rigidbody2D* rb = Body(Poly("Spinner", {0, 0}, Rect(1, 1)));
  rb->set_gravityScale(0);
  // Without drag the speed stays at 90 degrees per second, so 50 steps of 0.02 seconds make a
  // quarter turn.
  rb->set_angularDrag(0);
  rb->set_angularVelocity(90);
  Steps(50);  // one second
  EXPECT_NEAR(rb->rotation(), 90.0f, 1.0f);
  // After a counterclockwise quarter turn the right axis points up; a clockwise one would give -1.
  EXPECT_NEAR(rb->transform()->right().y, 1.0f, 0.02f);
  rb->set_rotation(10);
  EXPECT_FLOAT_EQ(rb->rotation(), 10.0f);
}

TEST_F(Rigidbody2DTest, BodyTypeSwitchesAndColliderOwnership) {
  GameObject* root = Make("Root");
  GameObject* child = Poly("Child", {0, 3}, Rect(1, 1));
  child->transform()->SetParent(root->transform());
  auto* collider = child->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // The body is added to the parent after the child's collider exists, so the collider has to be
  // picked up from below.
  Rigidbody2D* rb = Body(root);
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  Steps(10);
  float y = root->transform()->position().y;
  EXPECT_LT(y, 0.0f);
  EXPECT_TRUE(collider->OverlapPoint({0, 3 + y})) << "the child's shape moved with its body";
  rb->set_bodyType(RigidbodyType2D::Kinematic);
  Steps(5);
  EXPECT_FLOAT_EQ(root->transform()->position().y, y);
  DestroyImmediate(rb);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->OverlapPoint({0, 3 + y}));
}

}  // namespace
}  // namespace engine::testing
