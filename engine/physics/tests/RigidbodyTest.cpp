// Rigid bodies: force modes, torque, forces at a point, the explosion force, moves and pose
// setters, kinematic switching, constraints, drag, gravity, sleep, interpolation, and which
// body owns which colliders as bodies come and go.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Applies forces, moves and settings to single bodies and compares the pose or velocity after a
// known number of 0.02 s steps with numbers worked out by hand. FreeBox gives a body that nothing
// else acts on, so a result comes from the call under test alone, and ExpectNear compares vectors
// axis by axis. Forces and kinematic moves are queued and show after the next step, whereas pose
// setters, sleep state and body ownership are checked before any step. Rows of a table share one
// world, so each destroys its body before the next begins.
class RigidbodyTest : public PhysicsTest {
 protected:
  // A free unit box without gravity at `position`.
  Rigidbody* FreeBox(Vector3 position = Vector3::zero(), float mass = 1.0f) {
    Rigidbody* rb = Body(Box("Box", position), false, false);
    rb->set_mass(mass);
    // Angular drag would slow the spin during the very step that is measured, and the expected
    // angular velocities do not allow for it.
    rb->set_angularDrag(0.0f);
    return rb;
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    const char* name;
    ForceMode mode;
    // The number is checked against both the enum constant and the registry's entry for the name,
    // so neither can be renumbered unnoticed. Acceleration is 5, not the next in line after 2.
    std::int64_t storedNumber;
    float expectedVelocity;  // for (10, 0, 0) on 2 kg over one 0.02 s step
  };
  // Force and Acceleration are multiplied by the step time, and Force and Impulse are divided by
  // the mass. For 10 on 2 kg this gives 0.1, 5, 10 and 0.2 m/s.
  const Case cases[] = {
      {"Force", ForceMode::Force, 0, 10.0f / 2.0f * 0.02f},
      {"Impulse", ForceMode::Impulse, 1, 10.0f / 2.0f},
      {"VelocityChange", ForceMode::VelocityChange, 2, 10.0f},
      {"Acceleration", ForceMode::Acceleration, 5, 10.0f * 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value of -1 is none of the stored numbers, so a lookup that writes nothing cannot
    // pass by chance.
    std::int64_t number = -1;
    EXPECT_TRUE(EnumRegistry::NumberOf("ForceMode", c.name, number));
    EXPECT_EQ(number, c.storedNumber);
    EXPECT_EQ(static_cast<std::int64_t>(c.mode), c.storedNumber);
    Rigidbody* rb = FreeBox(Vector3::zero(), 2.0f);
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    ExpectNear(rb->velocity(), {c.expectedVelocity, 0, 0}, 1e-4f);
    // A force lasts one step only.
    Steps(1);
    // The velocity is unchanged after a second step: a force still in effect would have doubled
    // it.
    ExpectNear(rb->velocity(), {c.expectedVelocity, 0, 0}, 1e-4f);
    DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueFollowTheBodysRotation) {
  Rigidbody* rb = FreeBox();
  rb->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // local +Z is world +X
  // Turned by 90 degrees about Y, the local push (0, 0, 3) becomes (3, 0, 0) in the world, and the
  // local spin about Z becomes a spin about world X.
  rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
  Steps(1);
  ExpectNear(rb->velocity(), {3, 0, 0}, 1e-4f);
  ExpectNear(rb->angularVelocity(), {2, 0, 0}, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtAPointPushesAndTurns) {
  Rigidbody* rb = FreeBox();
  // The push acts 0.5 to the side of the centre. The straight-line part is the same as for a push
  // through the centre; the offset only adds the spin.
  rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  Steps(1);
  ExpectNear(rb->velocity(), {0, 0, 1}, 1e-4f);
  // Torque r × F = (0, −0.5, 0) on a unit cube (I = m/6): ω.y = −3.
  EXPECT_NEAR(rb->angularVelocity().y, -3.0f, 0.2f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionForceFollowsItsFormula) {
  struct Case {
    const char* name;
    Vector3 centre;
    float radius;
    float upwards;
    Vector3 expected;  // velocity after an Impulse explosion of 10 on 1 kg
  };
  // The centre is 1 away with a radius of 5, so the strength is 10 × (1 - 1/5) = 8. Lowering the
  // centre by 1 turns the direction to 45 degrees, and each axis gets 8 / √2, about 5.66.
  const float diag = 8.0f / std::sqrt(2.0f);
  // The strength falls in a straight line from full at the centre to zero at the radius. Distance
  // is taken from the real centre and direction from the lowered one. That is why the case with
  // the centre inside the body still has a distance of 0 and full strength 10, yet a clear
  // direction upwards.
  const Case cases[] = {
      {"at the centre of mass: no direction", {0, 0, 0}, 5, 0, {0, 0, 0}},
      {"inside the radius", {-1, 0, 0}, 5, 0, {8, 0, 0}},
      {"on the radius", {-5, 0, 0}, 5, 0, {0, 0, 0}},
      {"beyond the radius", {-6, 0, 0}, 5, 0, {0, 0, 0}},
      {"lowered centre tilts the push up, distance from the real centre", {-1, 0, 0}, 5, 1, {diag, diag, 0}},
      {"lowered centre under the body pushes straight up at full force", {0, 0, 0}, 5, 2, {0, 10, 0}},
      {"zero radius does nothing", {-1, 0, 0}, 0, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* rb = FreeBox();
    rb->AddExplosionForce(10, c.centre, c.radius, c.upwards, ForceMode::Impulse);
    Steps(1);
    ExpectNear(rb->velocity(), c.expected, 1e-3f);
    DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, MovesComposeBeforeTheStepAndTheLastWins) {
  Rigidbody* rb = Body(Box("Mover", {0, 0, 0}), true);
  // On a body with a pending move, position() returns the target and not the present pose, so the
  // second call adds to the first: 0 + 1 + 1 = 2. Rotation works the same way, 30 + 30 = 60
  // degrees.
  rb->MovePosition(rb->position() + Vector3(1, 0, 0));
  rb->MovePosition(rb->position() + Vector3(1, 0, 0));
  rb->MoveRotation(rb->rotation() * Quaternion::Euler(0, 30, 0));
  rb->MoveRotation(rb->rotation() * Quaternion::Euler(0, 30, 0));
  ExpectNear(rb->position(), {2, 0, 0}, 1e-5f);
  EXPECT_NEAR(rb->rotation().eulerAngles().y, 60.0f, 1e-3f);
  // The transform follows at the step.
  ExpectNear(rb->transform()->position(), {0, 0, 0}, 1e-5f);
  Steps(1);
  ExpectNear(rb->transform()->position(), {2, 0, 0}, 1e-5f);
  EXPECT_NEAR(rb->transform()->eulerAngles().y, 60.0f, 1e-3f);
  // These targets are absolute, so the second replaces the first and the body ends at 3 without
  // stopping at 5.
  rb->MovePosition({5, 0, 0});
  rb->MovePosition({3, 0, 0});
  Steps(1);
  ExpectNear(rb->transform()->position(), {3, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicMovePushesADynamicBody) {
  Rigidbody* pusher = Body(Box("Pusher", {0, 0, 0}), true);
  // The faces are at x 0.5 and 0.55. The gap of 0.05 means that the pusher has to reach the crate
  // by moving and does not start in contact.
  Rigidbody* crate = Body(Box("Crate", {1.05f, 0, 0}), false, false);
  for (int i = 0; i < 10; ++i) {
    // 0.1 per step of 0.02 s is 5 m/s. After ten steps the pusher's front face is at x 1.5, so the
    // crate's centre must have been driven beyond that.
    pusher->MovePosition(pusher->position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(crate->transform()->position().x, 1.5f);
  // The crate must have picked up speed, not just been shifted out of the way.
  EXPECT_GT(crate->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, PoseSettersMoveTheBodyAtOnce) {
  Rigidbody* rb = Body(Box("Crate", {0, 0, 0}), false, false);
  // Unlike MovePosition, the setter needs no step: the position and the ray below already use the
  // new place.
  rb->set_position({0, 0, 10});
  ExpectNear(rb->position(), {0, 0, 10}, 1e-5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), rb) << "queries see the body where the setter put it";
  Steps(1);
  ExpectNear(rb->transform()->position(), {0, 0, 10}, 1e-5f);
}

TEST_F(RigidbodyTest, TransformMovesTeleportTheBody) {
  Rigidbody* rb = Body(Box("Crate", {0, 0, 0}), false, false);
  rb->set_velocity({1, 0, 0});
  Steps(1);
  // The first step had carried the body to x 0.02. The teleport puts it back to x 0, and the next
  // step adds 1 × 0.02 again, so 0.02 is expected and not 0.04.
  rb->transform()->set_position({0, 0, 5});
  Steps(1);
  ExpectNear(rb->transform()->position(), {0.02f, 0, 5}, 1e-4f);
  // A teleport keeps the velocity.
  ExpectNear(rb->velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitchingStopsAndRestartsSimulation) {
  Rigidbody* rb = Body(Box("Crate", {0, 10, 0}));
  Steps(10);
  float y = rb->transform()->position().y;
  EXPECT_LT(y, 10.0f);
  // Going kinematic clears the falling speed and stops gravity from acting, so the height stays
  // exactly the same for ten steps.
  rb->set_isKinematic(true);
  Steps(10);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, y);
  ExpectNear(rb->velocity(), {0, 0, 0}, 1e-6f);
  // The fall starts again from rest. Ten steps give about 9.81 × 0.02² × 55 = 0.22 m, comfortably
  // past the 0.1 asked for.
  rb->set_isKinematic(false);
  Steps(10);
  EXPECT_LT(rb->transform()->position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
  struct Case {
    const char* name;
    RigidbodyConstraints constraints;
    std::int64_t storedNumber;
    Vector3 velocity;
    Vector3 angular;
  };
  // The numbers are bit flags that add up: the position axes are 2, 4 and 8, together 14; the
  // three rotation axes make 112, and 14 + 112 = 126 freezes the lot.
  const Case cases[] = {
      {"None", RigidbodyConstraints::None, 0, {1, 1, 1}, {1, 1, 1}},
      {"FreezePositionX", RigidbodyConstraints::FreezePositionX, 2, {0, 1, 1}, {1, 1, 1}},
      {"FreezePositionY", RigidbodyConstraints::FreezePositionY, 4, {1, 0, 1}, {1, 1, 1}},
      {"FreezePosition", RigidbodyConstraints::FreezePosition, 14, {0, 0, 0}, {1, 1, 1}},
      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ, 64, {1, 1, 1}, {1, 1, 0}},
      {"FreezeRotation", RigidbodyConstraints::FreezeRotation, 112, {1, 1, 1}, {0, 0, 0}},
      {"FreezeAll", RigidbodyConstraints::FreezeAll, 126, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t number = -1;
    EXPECT_TRUE(EnumRegistry::NumberOf("RigidbodyConstraints", c.name, number));
    EXPECT_EQ(number, c.storedNumber);
    Rigidbody* rb = FreeBox();
    rb->set_constraints(c.constraints);
    // The same push of 1 goes to all six axes, so an axis that reads 0 was frozen and one that
    // reads 1 was left alone.
    rb->AddForce({1, 1, 1}, ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(1);
    ExpectNear(rb->velocity(), c.velocity, 1e-3f);
    ExpectNear(rb->angularVelocity(), c.angular, 1e-2f);
    DestroyImmediate(rb->gameObject());
  }
  // Combining the single flags with | must give the named constant, which also covers the Z flag
  // that has no row of its own.
  EXPECT_EQ(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                RigidbodyConstraints::FreezePositionZ,
            RigidbodyConstraints::FreezePosition);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBallAtAThinWall) {
  struct Case {
    const char* name;
    CollisionDetectionMode mode;
    std::int64_t storedNumber;
    bool passesThrough;
  };
  const Case cases[] = {
      {"Discrete", CollisionDetectionMode::Discrete, 0, true},
      {"Continuous", CollisionDetectionMode::Continuous, 1, false},
      {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic, 2, false},
      {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t number = -1;
    EXPECT_TRUE(EnumRegistry::NumberOf("CollisionDetectionMode", c.name, number));
    EXPECT_EQ(number, c.storedNumber);
    // The wall fills x 1.95 to 2.05, far thinner than the distance the ball covers in one step.
    GameObject* wall = Box("Wall", {2, 0, 0}, {0.1f, 4, 4});
    Rigidbody* ball = Body(Ball("Bullet", {0, 0, 0}, 0.1f), false, false);
    ball->set_collisionDetectionMode(c.mode);
    // 200 m/s for 0.02 s is 4 m per step. Checked only at its end points, the ball goes from x 0
    // to x 4 and never overlaps the wall; the three continuous modes have to catch it on the way.
    ball->set_velocity({200, 0, 0});
    Steps(3);
    EXPECT_EQ(ball->transform()->position().x > 2.0f, c.passesThrough);
    DestroyImmediate(wall);
    DestroyImmediate(ball->gameObject());
  }
}

TEST_F(RigidbodyTest, DragAndGravity) {
  Rigidbody* dragged = FreeBox({0, 0, 0});
  dragged->set_drag(1.0f);
  dragged->set_velocity({10, 0, 0});
  Rigidbody* falling = Body(Box("Falling", {5, 0, 0}));
  Steps(1);
  // Drag divides the velocity by 1 + drag × step time: 10 / 1.02 is about 9.80.
  EXPECT_NEAR(dragged->velocity().x, 10.0f / (1.0f + 0.02f), 1e-3f);
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-4f);
  // The new gravity applies from the next step on. It adds -0.02 along Z, while the Y speed gained
  // before stays as it was.
  Physics::set_gravity({0, 0, -1});
  Steps(1);
  EXPECT_NEAR(falling->velocity().z, -0.02f, 1e-4f);
  EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-4f);
  // Switching gravity off stops the acceleration only; the body keeps the speed it has.
  falling->set_useGravity(false);
  Steps(1);
  EXPECT_NEAR(falling->velocity().z, -0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakes) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* rb = Body(Box("Crate", {0, 0.5f, 0}));
  // A body that was just created counts as awake even though it already rests on the ground.
  EXPECT_FALSE(rb->IsSleeping());
  // Four seconds at rest give the body ample time to fall asleep by itself.
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  // Adding the force wakes the body straight away, before the step that applies it. That step
  // moves it by nearly 5 × 0.02 = 0.1, so it ends above 0.55.
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(1);
  EXPECT_GT(rb->transform()->position().y, 0.55f);
  // Sleep works on request, even for a body that is moving through the air.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Rigidbody* kinematic = Body(Box("Kinematic", {5, 0, 0}), true);
  // A kinematic body ignores the request and keeps reporting that it is awake.
  kinematic->Sleep();
  EXPECT_FALSE(kinematic->IsSleeping());
}

TEST_F(RigidbodyTest, InterpolationWritesPosesBetweenSteps) {
  struct Case {
    RigidbodyInterpolation mode;
    float x;  // transform after a frame that leaves half a step over
  };
  // The last two simulated poses are x 0.02 and 0.04, with half a step of time left over. None
  // shows the newer pose, Interpolate the middle at 0.03, and Extrapolate runs ahead by 1 × 0.01
  // to 0.05.
  const Case cases[] = {
      {RigidbodyInterpolation::None, 0.04f},
      {RigidbodyInterpolation::Interpolate, 0.03f},
      {RigidbodyInterpolation::Extrapolate, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* rb = FreeBox();
    rb->set_interpolation(c.mode);
    rb->set_velocity({1, 0, 0});
    Step(0.02f);
    Step(0.03f);  // one step, 0.01 s left over
    EXPECT_NEAR(rb->transform()->position().x, c.x, 1e-4f);
    // The body's own position is the simulated one in all three modes; only the transform is
    // smoothed.
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-4f);
    // The written pose is not taken for a move by code.
    Step(0.01f);
    // The leftover 0.01 s and this frame make one more step, 0.04 + 0.02 = 0.06. If the smoothed
    // pose had been read back as a teleport, Interpolate would have gone on from 0.03 instead.
    EXPECT_NEAR(rb->position().x, 0.06f, 1e-4f);
    DestroyImmediate(rb->gameObject());
    // The row's frames now add up to 0.08 s, four whole steps, so no leftover time shifts the next
    // row.
    Step(0.02f);
  }
}

TEST_F(RigidbodyTest, InterpolatedKinematicBodyComesToRestAtItsTarget) {
  Rigidbody* rb = Body(Box("Lift", {0, 0, 0}), true);
  rb->set_interpolation(RigidbodyInterpolation::Interpolate);
  rb->MovePosition({0, 1, 0});
  // One step takes the body to y 1 and leaves 0.01 s, half a step, so the transform is shown
  // halfway between 0 and 1.
  Step(0.03f);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 1e-4f) << "half way between the last two steps";
  // After another step both stored poses are at the target. Frames with different amounts of
  // leftover time must then all show 1, with no swinging back towards the start.
  for (int i = 0; i < 4; ++i) {
    Step(0.03f);
    EXPECT_NEAR(rb->transform()->position().y, 1.0f, 1e-4f);
  }
  // A transform moved by code is not overwritten by the interpolation.
  rb->transform()->set_position({0, 5, 0});
  // At this point 0.01 s is left over, and 0.005 s more is not enough for a step. The frame does
  // nothing but interpolate, which is what could have overwritten the new transform.
  Step(0.005f);
  EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesAddedAndRemovedReattachColliders) {
  GameObject* root = Make("Root");
  GameObject* arm = Make("Arm", root->transform());
  // The hand sits two levels below the root and has no body of its own, so its owner is found by
  // walking up the parents.
  auto* hand = Box("Hand", {0, 0, 0}, {1, 1, 1}, false, arm->transform())->GetComponent<BoxCollider>();
  auto* own = root->AddComponent<SphereCollider>();
  EXPECT_EQ(hand->attachedRigidbody(), nullptr);
  Rigidbody* rootBody = Body(root, true);
  // Ownership changes when the body is added, without a step or a sync.
  EXPECT_EQ(hand->attachedRigidbody(), rootBody);
  EXPECT_EQ(own->attachedRigidbody(), rootBody);
  Rigidbody* armBody = Body(arm, true);
  EXPECT_EQ(hand->attachedRigidbody(), armBody) << "the nearer body takes it";
  // The new body on the arm takes only what hangs below the arm; the collider on the root keeps
  // its owner.
  EXPECT_EQ(own->attachedRigidbody(), rootBody);
  DestroyImmediate(armBody);
  EXPECT_EQ(hand->attachedRigidbody(), rootBody) << "back to the next body up";
  DestroyImmediate(rootBody);
  EXPECT_EQ(hand->attachedRigidbody(), nullptr) << "static once no body is left";
  // Reparenting moves a collider to its new parent's body at the next sync.
  GameObject* cart = Make("Cart");
  Rigidbody* cartBody = Body(cart, true);
  hand->transform()->SetParent(cart->transform());
  // Unlike adding or destroying a body, a change of parent is picked up by the sync, so it is
  // requested here in place of a step.
  Physics::SyncTransforms();
  EXPECT_EQ(hand->attachedRigidbody(), cartBody);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheSolidColliders) {
  GameObject* go = Make("Body");
  go->transform()->set_position({1, 0, 0});
  // The collider is shifted 2 up from its object, so the centre of mass and the object's origin
  // are different points.
  go->AddComponent<BoxCollider>()->set_center({0, 2, 0});
  Rigidbody* rb = Body(go, false, false);
  ExpectNear(rb->centerOfMass(), {0, 2, 0}, 1e-4f);
  // The local centre (0, 2, 0) plus the object's place (1, 0, 0) gives (1, 2, 0).
  ExpectNear(rb->worldCenterOfMass(), {1, 2, 0}, 1e-4f);
  // The body's position stays its transform's, not its centre of mass.
  ExpectNear(rb->position(), {1, 0, 0}, 1e-5f);
  // With no gravity and no velocity the object must not drift, which it would if the pose were
  // written back from the centre of mass.
  Steps(5);
  ExpectNear(go->transform()->position(), {1, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, VelocitySetWhileInactiveAppliesWhenTheBodyJoins) {
  GameObject* go = Box("Crate", {0, 0, 0});
  // The object is switched off before the body is added, so the body is not part of the simulation
  // when its velocity is set.
  go->SetActive(false);
  Rigidbody* rb = Body(go, false, false);
  rb->set_velocity({0, 0, 4});
  // The value can be read back even though no simulated body is there to hold it yet.
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 4));
  go->SetActive(true);
  Steps(1);
  ExpectNear(rb->velocity(), {0, 0, 4}, 1e-4f);
  // The stored velocity is in effect from the first step: 4 × 0.02 = 0.08.
  EXPECT_NEAR(go->transform()->position().z, 0.08f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
