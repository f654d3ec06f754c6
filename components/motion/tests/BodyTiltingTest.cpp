// Body tilt from velocity and input: braking leans the forward axis forwards by step × smooth ×
// strength, accelerating leans it back, sideways input leans the side axis by speed, the other Euler
// angles are kept, the eased factors are clamped, and missing parts are skipped.
#include "components/motion/BodyTilting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// An Euler angle read back in [0, 360) as a signed angle in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class BodyTiltingTest : public engine::testing::EngineTest {
 protected:
  BodyTilting* tilt = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Transform* side = nullptr;
  engine::Transform* forward = nullptr;

  BodyTiltingTest() {
    engine::GameObject* go = Make("Body");
    body = go->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    body->set_freezeRotation(true);
    side = Make("Side")->transform();
    side->set_eulerAngles(Vector3(10, 30, 0));
    forward = Make("Forward")->transform();
    forward->set_eulerAngles(Vector3(0, 45, 20));
    tilt = go->AddComponent<BodyTilting>();
    tilt->MyRigidbody = body;
    tilt->SideAxis = side;
    tilt->ForwardAxis = forward;
  }

  // One physics step of 0.02 s with the body at `velocity`.
  void PhysicsStep(Vector3 velocity) {
    body->set_velocity(velocity);
    Step(0.02f);
  }
};

TEST_F(BodyTiltingTest, SpeedLostOrGainedLeansTheForwardAxis) {
  struct Case {
    const char* name;
    float before;
    float after;
    float forwardDegrees;
  };
  const Case cases[] = {
      {"braking 10 to 9: step x 1 x 100 forwards", 10.0f, 9.0f, 2.0f},
      {"accelerating 9 to 10: as much backwards", 9.0f, 10.0f, -2.0f},
      {"steady speed: upright", 10.0f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tilt->_forwardAngle = 0.0f;
    tilt->_lastFrameVelocityMagnitude = c.before;
    PhysicsStep(Vector3(0, 0, c.after));
    EXPECT_NEAR(Signed(forward->eulerAngles().x), c.forwardDegrees, 1e-3f);
    EXPECT_NEAR(forward->eulerAngles().y, 45.0f, 1e-3f);  // the other angles are kept
    EXPECT_NEAR(forward->eulerAngles().z, 20.0f, 1e-3f);
    EXPECT_NEAR(tilt->_lastFrameVelocityMagnitude, c.after, 1e-4f);
  }
}

TEST_F(BodyTiltingTest, SidewaysInputLeansBySpeed) {
  tilt->ExternalInputDirection = Vector2(1, 0);
  PhysicsStep(Vector3(0, 0, 0));  // standing: no lean, though the side angle eases
  EXPECT_NEAR(Signed(side->eulerAngles().z), 0.0f, 1e-4f);
  EXPECT_NEAR(tilt->_sideAngle, 0.06f, 1e-5f);  // 0.02 s x 3 of the way to 1

  tilt->_sideAngle = 0.0f;
  tilt->_lastFrameVelocityMagnitude = 5.0f;
  PhysicsStep(Vector3(3, 0, 4));  // speed 5: 5 x 0.06 x 4 degrees
  EXPECT_NEAR(Signed(side->eulerAngles().z), 1.2f, 1e-3f);
  EXPECT_NEAR(side->eulerAngles().x, 10.0f, 1e-3f);
  EXPECT_NEAR(side->eulerAngles().y, 30.0f, 1e-3f);

  // A huge smoothing factor is clamped: the side angle lands on the input, never beyond it.
  tilt->SideAngleSmooth = 1000.0f;
  tilt->ExternalInputDirection = Vector2(-1, 0);
  PhysicsStep(Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(tilt->_sideAngle, -1.0f);
  EXPECT_NEAR(Signed(side->eulerAngles().z), -20.0f, 1e-3f);
}

TEST_F(BodyTiltingTest, MissingPartsAreSkipped) {
  tilt->SideAxis = nullptr;
  tilt->ForwardAxis = nullptr;
  PhysicsStep(Vector3(0, 0, 5));
  EXPECT_NEAR(tilt->_lastFrameVelocityMagnitude, 5.0f, 1e-4f);
  tilt->MyRigidbody = nullptr;  // a missing body counts as standing still
  tilt->ForwardAxis = forward;
  PhysicsStep(Vector3(0, 0, 5));
  EXPECT_EQ(tilt->_lastFrameVelocityMagnitude, 0.0f);
  EXPECT_FALSE(std::isnan(forward->eulerAngles().x));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
