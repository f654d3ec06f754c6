// Circular motion: a full turn in 4 s around the point where it was enabled, the first frame onto the
// circle, a negative speed, the angle kept in [0, 360), a new centre at each enable and its own
// transform as the default target.
#include "components/motion/CircleMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }

class CircleMovementTest : public engine::testing::EngineTest {};

TEST_F(CircleMovementTest, CirclesOnceInFourSecondsAroundTheEnablePoint) {
  struct Case {
    const char* name;
    float angleSpeed;
    const char* road;  // the position after each second
  };
  const Case cases[] = {
      {"defaults: counter-clockwise in x-y", 90.0f, "(3,5,0) (2,4,0) (3,3,0) (4,4,0)"},
      {"negative speed: the other way", -90.0f, "(3,3,0) (2,4,0) (3,5,0) (4,4,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Orbiter");
    go->transform()->set_position(Vector3(3, 4, 0));
    auto* circle = go->AddComponent<CircleMovement>();
    circle->AngleSpeed = c.angleSpeed;
    EXPECT_EQ(circle->TargetTransform.get(), go->transform());
    EXPECT_EQ(P(circle->CenterPosition), "(3,4,0)");

    Step(0.25f);  // the first frame moves from the centre onto the circle
    EXPECT_NEAR((go->transform()->position() - Vector3(3, 4, 0)).magnitude(), 1.0f, 1e-5f);
    std::string road;
    StepSeconds(0.75f, 0.25f);
    for (int second = 0; second < 4; ++second) {
      road += (road.empty() ? "" : " ") + P(go->transform()->position());
      StepSeconds(1.0f, 0.25f);
      EXPECT_GE(circle->_currentAngle, 0.0f);
      EXPECT_LT(circle->_currentAngle, 360.0f);
    }
    EXPECT_EQ(road, c.road);
  }
}

TEST_F(CircleMovementTest, EachEnableTakesANewCentreAndKeepsTheAngle) {
  engine::GameObject* go = Make("Orbiter");
  auto* circle = go->AddComponent<CircleMovement>();
  circle->PrimaryAxisVector = Vector3(0, 0, 2);  // the axes' lengths are the radii
  circle->SecondaryAxisVector = Vector3(2, 0, 0);
  StepSeconds(1.0f, 0.25f);  // a quarter turn: on the secondary axis
  EXPECT_EQ(P(go->transform()->position()), "(2,0,0)");

  circle->set_enabled(false);
  go->transform()->set_position(Vector3(10, 0, 0));
  circle->set_enabled(true);
  EXPECT_EQ(P(circle->CenterPosition), "(10,0,0)");
  StepSeconds(1.0f, 0.25f);  // half a turn now: on the negative primary axis
  EXPECT_EQ(P(go->transform()->position()), "(10,0,-2)");

  // Another target; the editor command points it back at its own transform.
  engine::GameObject* other = Make("Other");
  circle->TargetTransform = other->transform();
  circle->ExternalComponentReset();
  EXPECT_EQ(circle->TargetTransform.get(), go->transform());
  circle->TargetTransform = nullptr;  // without a target nothing moves
  StepFrames(3);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
