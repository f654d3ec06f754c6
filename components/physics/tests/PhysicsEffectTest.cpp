// Physics effects on real bodies: constraint groups, force modes over one step, the piece
// scatter with scripted draws, explosion defaults, the collision push and the tilting platform.
#include <gtest/gtest.h>

#include <cmath>

#include "components/physics/AddForceOnCollision.h"
#include "components/physics/AngledPlatformController.h"
#include "components/physics/ExplodeEffect.h"
#include "components/physics/ExplosionForceEffect.h"
#include "components/physics/GravityEffects.h"
#include "components/physics/RigidbodyEffects.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/tests/PhysicsTestKit.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Runs the physics components on simulated bodies and checks the resulting flags, velocities and
// object lifetimes. Tests build their objects through the fixture, execute an effect, advance the
// simulation by fixed steps and only then read velocities. Where an effect draws random numbers,
// the shared random source is scripted beforehand, so the draws and their order become part of
// what is checked. World gravity is shared state as well, and several tests set it to zero so that
// the effect's own contribution can be measured.
class PhysicsEffectTest : public engine::testing::PhysicsTest {
 protected:
  Rigidbody* FreeBody(const char* name, Vector3 at, float mass = 1) {
    GameObject* go = Box(name, at);
    Rigidbody* rb = Body(go, false, false);
    rb->set_mass(mass);
    return rb;
  }
  // Compares component by component with a tolerance, since simulated values carry rounding; a
  // mismatch names the axis and lets the test continue.
  static void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(PhysicsEffectTest, ConstraintGroupsSetClearAndToggle) {
  Rigidbody* rb = FreeBody("Body", {0, 0, 0});
  auto* fx = rb->gameObject()->AddComponent<RigidbodySetConstraintsEffect>();
  ASSERT_EQ(fx->Rigidbody.get(), rb);  // taken from its own object when placed
  auto flags = [rb] { return static_cast<int>(rb->constraints()); };
  EXPECT_EQ(flags(), 0);
  fx->SetAllConstraints(true);
  EXPECT_EQ(flags(), 126);
  fx->SetAllPositionConstraints(false);
  EXPECT_EQ(flags(), 112);
  rb->set_constraints(engine::RigidbodyConstraints::FreezePositionY |
                      engine::RigidbodyConstraints::FreezeRotationX);
  // 4 | 16 is 20, and 20 ^ 112 = 100: X rotation is released, the other two rotations are frozen,
  // and the position flag is untouched.
  fx->ToggleAllRotationConstraints();
  EXPECT_EQ(flags(), 4 | 32 | 64);
  fx->ToggleAllRotationConstraints();
  EXPECT_EQ(flags(), 4 | 16);
  fx->ToggleAllConstraints();
  EXPECT_EQ(flags(), 126 & ~(4 | 16));
  // From 106 (2 | 8 | 32 | 64), clearing the rotations leaves 10, and flipping the positions gives
  // 10 ^ 14 = 4.
  fx->SetAllRotationConstraints(false);
  fx->ToggleAllPositionConstraints();
  EXPECT_EQ(flags(), 4);
}

// The four modes differ in whether mass and step length enter the result, so a mass other than 1
// is needed to tell them apart: the expected speeds are 0.1, 5, 10 and 0.2.
TEST_F(PhysicsEffectTest, ForceModesOnATwoKilogramBodyOverOneStep) {
  struct Case {
    engine::ForceMode mode;
    float expectedVy;  // force (0, 10, 0) on 2 kg over a 0.02 s step
  };
  const Case cases[] = {
      {engine::ForceMode::Force, 10.0f / 2 * 0.02f},
      {engine::ForceMode::Impulse, 10.0f / 2},
      {engine::ForceMode::VelocityChange, 10.0f},
      {engine::ForceMode::Acceleration, 10.0f * 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* rb = FreeBody("Body", {0, 0, 0}, 2);
    // Starts kinematic so that the later check proves Execute itself made the body dynamic.
    rb->set_isKinematic(true);
    auto* fx = rb->gameObject()->AddComponent<RigidbodyAddForceEffect>();
    fx->Force = {0, 10, 0};
    fx->ForceMode = c.mode;
    fx->Execute();
    EXPECT_FALSE(rb->isKinematic());  // made dynamic first
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, c.expectedVy, 1e-3f);
    // Removed at once, because the next case puts its body at the same place and the two would
    // collide.
    engine::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(PhysicsEffectTest, RandomForceBlendsWithOneDrawAndLocalForceTurnsWithTheBody) {
  Rigidbody* rb = FreeBody("Body", {0, 0, 0});
  auto* fx = rb->gameObject()->AddComponent<RigidbodyAddForceEffect>();
  fx->UseRandomForce = true;
  fx->Force = {0, 10, 0};
  fx->Force2 = {0, 20, 0};
  fx->ForceMode = engine::ForceMode::VelocityChange;
  // A draw of 0.25 gives 10 + (20 − 10) · 0.25 = 12.5. The empty script afterwards shows that the
  // draw was consumed.
  engine::Random::source().Script(0.25f);
  fx->Execute();
  EXPECT_EQ(engine::Random::source().scriptedCount(), 0);
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 12.5f, 1e-3f);

  Rigidbody* turned = FreeBody("Turned", {5, 0, 0});
  // A quarter turn about Z carries local +X onto world +Y, so a local push of (1, 0, 0) has to
  // show up as (0, 1, 0).
  turned->transform()->set_rotation(engine::Quaternion::Euler(0, 0, 90));
  Steps(1);
  auto* local = turned->gameObject()->AddComponent<RigidbodyAddForceEffect>();
  local->Force = {1, 0, 0};
  local->IsForceLocal = true;
  local->ForceMode = engine::ForceMode::VelocityChange;
  local->Execute();
  Steps(1);
  ExpectNear(turned->velocity(), {0, 1, 0});
}

// The counterpart of the force effect, which does clear the kinematic flag. The detection mode is
// checked with the component's default setting.
TEST_F(PhysicsEffectTest, TorqueLeavesAKinematicBodyKinematic) {
  Rigidbody* rb = FreeBody("Body", {0, 0, 0});
  rb->set_isKinematic(true);
  auto* fx = rb->gameObject()->AddComponent<RigidbodyAddRotationTorqueEffect>();
  fx->Force = {0, 5, 0};
  fx->Execute();
  EXPECT_TRUE(rb->isKinematic());
  auto* mode = rb->gameObject()->AddComponent<RigidbodySetCollisionDetectionModeEffect>();
  mode->Execute();
  EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
}

TEST_F(PhysicsEffectTest, ExplodeDetachesAddsBodiesDrawsInOrderAndDestroysLater) {
  GameObject* root = Make("Root");
  GameObject* piece = Box("Piece", {1, 2, 3}, Vector3::one(), false, root->transform());
  // Inactive beforehand, so the later activeSelf check shows that Execute switched the piece on.
  piece->SetActive(false);
  auto* fx = root->AddComponent<ExplodeEffect>();
  fx->_objects.emplace_back(piece);
  fx->_torqueForceMode = engine::ForceMode::VelocityChange;
  fx->_useForceAmountRange = true;
  // Without gravity the velocity after one step is the push alone and can be compared with
  // direction times amount.
  engine::Physics::set_gravity({0, 0, 0});
  // Axis (three draws), spin (fixed), direction (two draws), amount (one draw).
  const float script[] = {0.9f, 0.5f, 0.5f, 0.25f, 0.75f, 0.5f};
  engine::Random::source().Script({script[0], script[1], script[2], script[3], script[4], script[5]});
  int before = 0;
  // Adds 1 if the piece has no body yet and 100 if it has, so a total of 1 proves both a single
  // call and its timing.
  fx->OnBeforeExplode.AddListener([&before, piece] { before += piece->GetComponent<Rigidbody>() ? 100 : 1; });
  fx->Execute();
  // The same script is replayed and drawn in the order the effect is expected to use; a changed
  // order in the effect would alter axis, direction or amount and fail the checks below.
  engine::Random::source().Script({script[0], script[1], script[2], script[3], script[4], script[5]});
  const Vector3 axis = engine::Random::insideUnitSphere().normalized();
  const Vector3 direction = engine::Random::onUnitSphere();
  const float amount = engine::Random::Range(10.0f, 20.0f);
  EXPECT_EQ(before, 1);  // raised before any body was added
  EXPECT_EQ(piece->transform()->parent(), nullptr);
  EXPECT_TRUE(piece->activeSelf());
  auto* rb = piece->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  Steps(1);
  ExpectNear(rb->velocity(), direction * amount, 1e-2f);
  const Vector3 w = rb->angularVelocity();
  ASSERT_GT(w.magnitude(), 0);
  ExpectNear(w.normalized(), axis, 1e-2f);
  // A Ref turns false once its object is destroyed, whereas the raw pointer could not be tested
  // after that.
  engine::Ref<GameObject> pieceRef(piece);
  // Together with the single step above this reaches about 2.92 s, and the next advance about 3.12
  // s, so the piece must vanish between the two.
  StepSeconds(2.9f);
  EXPECT_TRUE(pieceRef);
  StepSeconds(0.2f);
  EXPECT_FALSE(pieceRef);
}

TEST_F(PhysicsEffectTest, ExplosionDefaultsAddNothingButStillMoveLayers) {
  GameObject* root = Make("Root");
  Rigidbody* a = FreeBody("A", {1, 0, 0});
  a->transform()->SetParent(root->transform());
  // Given a layer other than 0, so the later check for 0 proves that Hit moved it.
  a->gameObject()->set_layer(5);
  GameObject* bare = Box("Bare", {-1, 0, 0}, Vector3::one(), false, root->transform());
  auto* fx = root->AddComponent<ExplosionForceEffect>();
  fx->CacheAllRigidbodiesInChildren();
  // Only A counts, since Bare has no body to be found; it is added by hand to cover the case where
  // Hit must supply one.
  ASSERT_EQ(fx->BodyGameObjects.size(), 1u);
  fx->BodyGameObjects.emplace_back(bare);
  auto* doomed = root->AddComponent<ConstantGravityForce>();
  engine::Ref<ConstantGravityForce> doomedRef(doomed);
  fx->ComponentsToRemove.emplace_back(doomed);
  fx->Hit();
  Steps(1);
  EXPECT_FALSE(doomedRef);
  EXPECT_TRUE(fx->ComponentsToRemove.empty());
  EXPECT_EQ(a->gameObject()->layer(), 0);
  ASSERT_NE(bare->GetComponent<Rigidbody>(), nullptr);  // one was added
  ExpectNear(a->velocity(), {0, 0, 0});
}

TEST_F(PhysicsEffectTest, DirectedPushUsesWorldAxesAndScriptedSign) {
  GameObject* root = Make("Root");
  Rigidbody* a = FreeBody("A", {0, 3, 4});
  auto* fx = root->AddComponent<ExplosionForceEffect>();
  fx->BodyGameObjects.emplace_back(a->gameObject());
  // Leaves only the directed push, so each velocity component can be traced to one setting.
  fx->_useExplosionForce = false;
  fx->_forceInDirection = 10;
  fx->_forceUp = 2;
  fx->_forceForward = 1;
  engine::Random::source().Script({0.75f, 1.0f});  // sign −1, sideways 50
  fx->Hit();
  Steps(1);
  // d = (0, 3, 4) flattened to (0, 0, 1); impulse (−50, 2, 10 + 1) on 1 kg.
  ExpectNear(a->velocity(), {-50, 2, 11}, 1e-2f);
}

TEST_F(PhysicsEffectTest, CollisionPushSkipsSelfAndPushesNeighboursAway) {
  engine::Physics::set_gravity({0, 0, 0});
  Rigidbody* self = FreeBody("Self", {0, 0, 0});
  self->set_isKinematic(true);
  auto* fx = self->gameObject()->AddComponent<AddForceOnCollision>();
  // This mode ignores mass, so the push shows up directly as a speed of 3.
  fx->ForceMode = engine::ForceMode::VelocityChange;
  fx->ForceAmount = 3;
  Rigidbody* near = FreeBody("Near", {0, 1.5f, 0});
  Rigidbody* far = FreeBody("Far", {10, 0, 0});
  Steps(1);
  // Brought in only after the others have been stepped once, close enough to Self to cause the
  // collision that triggers the push.
  GameObject* hitter = Box("Hitter", {-0.9f, 0, 0});
  Body(hitter, false, false);
  Steps(2);
  // A second push would give about 6, so the narrow tolerance also checks that it happened once.
  EXPECT_NEAR(near->velocity().y, 3, 0.05f);  // one push, away from the centre
  ExpectNear(far->velocity(), {0, 0, 0});
}

TEST_F(PhysicsEffectTest, PlatformStaysLevelByDefaultAndClampsAtTheLimit) {
  engine::Physics::set_gravity({0, 0, 0});
  GameObject* platform = Box("Platform", {0, 0, 0}, {10, 1, 4});
  Rigidbody* prb = Body(platform, true, false);
  auto* ctl = platform->AddComponent<AngledPlatformController>();
  Rigidbody* heavy = FreeBody("Heavy", {-4, 5, 0}, 1000);
  ctl->RigidbodyList.emplace_back(heavy);
  StepSeconds(0.5f);
  EXPECT_NEAR(prb->rotation().eulerAngles().z, 0, 1e-3f);  // the default curve is 0 at level

  // Starts one degree below the limit, so the tilt has to reach 45 within three steps and must not
  // pass it.
  prb->transform()->set_rotation(engine::Quaternion::Euler(0, 0, 44));
  Steps(3);
  float a = prb->rotation().eulerAngles().z;
  EXPECT_NEAR(a, 45, 1e-2f);

  engine::DestroyImmediate(heavy->gameObject());
  Steps(1);  // a body destroyed while listed is dropped, not dereferenced
  EXPECT_TRUE(ctl->RigidbodyList.empty());
}

TEST_F(PhysicsEffectTest, GravityForcesAndWorldGravity) {
  GameObject* mgr = Make("Gravity");
  auto* world = mgr->AddComponent<GravityRuntimeManager>();
  world->GravityScale = -2;
  // Has to precede the activation of the body below, whose extra force is worked out from the
  // world gravity: 3 · −2 = −6.
  world->SetGravity();
  ExpectNear(engine::Physics::gravity(), {0, -2, 0});
  Rigidbody* rb = FreeBody("Body", {0, 0, 0}, 5);
  rb->gameObject()->SetActive(false);  // wakes on activation, with the scale set below
  auto* extra = rb->gameObject()->AddComponent<ConstantGravityForce>();
  extra->GravityScale = 3;
  rb->gameObject()->SetActive(true);
  Steps(1);  // wakes with (0, −6, 0); gravity itself is off on the body
  // That is −0.12 after one step. World gravity acting as well would give −0.16, and a force
  // divided by the mass of 5 would give −0.024, both outside the tolerance.
  EXPECT_NEAR(rb->velocity().y, -6 * 0.02f, 1e-3f);
}

}  // namespace
