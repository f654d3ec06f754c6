// The sine family frame by frame: the axis bob, the up-and-down bob with its phase, clocks and resets, the
// axis rocker, the physics swings, the triangle-wave rocker, the one-shot bob and the physics mover; zero
// periods and speeds hold still without NaN and warn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "components/procedural/ChangeYByTime.h"
#include "components/procedural/ObjectMoverPhysics.h"
#include "components/procedural/RotationSineFixedUpdate.h"
#include "components/procedural/SineAxisPosition.h"
#include "components/procedural/SineAxisRotation.h"
#include "components/procedural/SinePositionPhysics.h"
#include "components/procedural/SineUpDown.h"
#include "components/procedural/SineUpDownPhysics.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

// Drives the motion components through chosen frame times and compares where their objects end up
// with expected positions or angles. A test makes its objects, sets component fields, then moves
// game time with Step, StepSeconds or StepFrames; several finish by checking what Problems has
// gathered. Table tests call Restart before each case, and some collect the results in one road
// string so that a single comparison covers the whole path. R rounds to thousandths and adds 0.0f,
// which turns a negative zero into a plain zero before it is printed as text.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }

class SineMotionTest : public engine::testing::EngineTest {
 protected:
  // Kinematic, so gravity and contacts do not move the body and the positions read later come from
  // the component under test.
  engine::Rigidbody* Body(engine::GameObject* go) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->set_isKinematic(true);
    return rb;
  }
};

TEST_F(SineMotionTest, AxisBobFollowsTheWaveByFrame) {
  struct Case {
    const char* name;
    float yaw;  // degrees the object is turned about world up
    bool localDirection;
    float period;
    const char* road;  // positions at game time 0, 0.25 and 0.75
  };
  // The swing runs from 0 to 5 along the axis, with 2.5 as its middle: x = 1 gives 3.5, 6 and 1.
  // In the second case a yaw of 90 degrees turns the object's right axis to world -z, so z = 3
  // gives 0.5, -2 and 3 while x stays put.
  const Case cases[] = {
      {"world axis: middle, top, bottom", 90.0f, false, 1.0f, "(3.5,2,3) (6,2,3) (1,2,3)"},
      {"own right axis of a turned object", 90.0f, true, 1.0f, "(1,2,0.5) (1,2,-2) (1,2,3)"},
      {"zero period holds the middle", 0.0f, false, 0.0f, "(3.5,2,3) (3.5,2,3) (3.5,2,3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Buoy");
    go->transform()->SetPositionAndRotation(Vector3(1, 2, 3), engine::Quaternion::Euler(0, c.yaw, 0));
    auto* sine = go->AddComponent<SineAxisPosition>();
    EXPECT_EQ(sine->TargetTransform.get(), go->transform());
    // The fields are changed while the component is disabled, so the enable that follows already
    // works with the new values.
    sine->set_enabled(false);
    sine->UseLocalDirection = c.localDirection;
    sine->Period = c.period;
    sine->set_enabled(true);
    std::string road;
    // These are frame lengths, not times: added up they give game times 0, 0.25 and 0.75.
    for (float dt : {0.0f, 0.25f, 0.5f}) {
      Step(dt);
      road += (road.empty() ? "" : " ") + P(go->transform()->position());
    }
    EXPECT_EQ(road, c.road);
    // Holds for the zero period as well: this component is expected to rest at the middle without
    // logging anything, unlike the rocker and the mover on their curves.
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(SineMotionTest, AxisBobResetsOnDisableOnlyWhenAsked) {
  // After a quarter cycle the object is at the top, x = 5. Disabling leaves it there unless
  // ResetOnDisable is set, which brings it back to its rest position at the origin.
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "stay");
    Restart();
    engine::GameObject* go = Make("Buoy");
    auto* sine = go->AddComponent<SineAxisPosition>();
    sine->ResetOnDisable = reset;
    Step(0.25f);
    sine->set_enabled(false);
    EXPECT_EQ(P(go->transform()->position()), reset ? "(0,0,0)" : "(5,0,0)");
  }
}

TEST_F(SineMotionTest, UpDownPhaseComesFromTheDistanceAlongWeightedAxes) {
  // Mirror positions on z share one phase; a different distance shifts it.
  float heights[3];
  const float zs[3] = {2.0f, -2.0f, 1.0f};
  SineUpDown* bobs[3];
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = Make("Bob");
    go->transform()->set_position(Vector3(0, 0, zs[i]));
    bobs[i] = go->AddComponent<SineUpDown>();
    bobs[i]->set_enabled(false);
    bobs[i]->UsePositionBasedTimeOffset = true;
    // Offsets 2 and 1 lie one second apart, which is three and a third periods of 0.3, so the
    // waves differ by a third of a cycle. With a period of 1 they would coincide and the last
    // check would fail.
    bobs[i]->Period = 0.3f;
    bobs[i]->set_enabled(true);
  }
  Step(0.1f);
  for (int i = 0; i < 3; ++i) heights[i] = bobs[i]->transform()->position().y;
  EXPECT_EQ(bobs[0]->TimeOffset, 2.0f);
  EXPECT_EQ(bobs[1]->TimeOffset, 2.0f);
  EXPECT_FLOAT_EQ(heights[0], heights[1]);
  EXPECT_GT(std::fabs(heights[0] - heights[2]), 0.1f);
}

TEST_F(SineMotionTest, UpDownClocksRestPositionsAndResets) {
  engine::GameObject* go = Make("Bob");
  go->transform()->set_position(Vector3(1, 1, 0));
  auto* bob = go->AddComponent<SineUpDown>();
  bob->set_enabled(false);
  bob->PositionOffset = Vector3(0, 0, 10);
  bob->UseLocalTimeAccumulation = true;
  bob->CachePositionOnlyOnce = true;
  StepSeconds(1.0f, 0.25f);  // game time moves on while disabled

  bob->set_enabled(true);
  Step(0.25f);  // own clock from 0: a quarter cycle is the top
  // Rest position (1,1,0), plus 10 on z from PositionOffset, plus the full swing of 5 on y. Half a
  // second later the clock stands at three quarters of a cycle, the bottom, where the swing adds
  // 0.
  EXPECT_EQ(P(go->transform()->position()), "(1,6,10)");
  Step(0.5f);
  EXPECT_EQ(P(go->transform()->position()), "(1,1,10)");

  // The first rest position is kept for life.
  bob->set_enabled(false);
  go->transform()->set_position(Vector3(50, 0, 0));
  bob->set_enabled(true);
  EXPECT_EQ(P(bob->InitialPosition), "(1,1,0)");
  // The local clock had reached 0.75; enabling again starts it from 0.
  EXPECT_EQ(bob->_localTime, 0.0f);

  // Takes effect without a frame step: the object jumps from (50,0,0) to the kept rest position
  // plus PositionOffset.
  bob->CustomReset();
  EXPECT_EQ(P(go->transform()->position()), "(1,1,10)");
  go->transform()->set_position(Vector3(0, 9, 0));
  bob->ResetAndDisable();
  EXPECT_FALSE(bob->enabled());
  EXPECT_EQ(P(go->transform()->position()), "(1,1,10)");
  go->transform()->set_position(Vector3(0, 9, 0));
  bob->ResetAndDisable();  // already disabled: nothing
  EXPECT_EQ(P(go->transform()->position()), "(0,9,0)");

  // Without the flag the rest position is taken again; `OnDisableReset` puts it back when disabled.
  bob->CachePositionOnlyOnce = false;
  bob->OnDisableReset = true;
  bob->set_enabled(true);
  EXPECT_EQ(P(bob->InitialPosition), "(0,9,0)");
  Step(0.25f);
  bob->set_enabled(false);
  // A quarter cycle had lifted the object to y = 14, so 9 shows that disabling put it back.
  // PositionOffset is still included, hence z = 10.
  EXPECT_EQ(P(go->transform()->position()), "(0,9,10)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SineMotionTest, AxisRockerAddsTheSwingToTheRestRotation) {
  struct Case {
    const char* name;
    bool cacheOnEnable;
    const char* road;  // local Euler angles at game time 0, 0.25 and 0.75, then after disabling
  };
  // The swing of 45 degrees either way goes on the z angle, and -45 reads back as 315. The object
  // is placed at (0,30,0), which only the second case keeps; in the first, InitialRotation
  // replaces it. Disabling returns to the rest rotation in both.
  const Case cases[] = {
      {"rest rotation from the field", false, "(10,0,0) (10,0,45) (10,0,315) (10,0,0)"},
      {"rest rotation taken when enabled", true, "(0,30,0) (0,30,45) (0,30,315) (0,30,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Flag");
    go->transform()->set_localEulerAngles(Vector3(0, 30, 0));
    auto* rock = go->AddComponent<SineAxisRotation>();
    rock->set_enabled(false);
    rock->InitialRotation = Vector3(10, 0, 0);
    rock->CacheInitialRotationOnEnable = c.cacheOnEnable;
    rock->ResetOnDisable = true;
    rock->set_enabled(true);
    std::string road;
    for (float dt : {0.0f, 0.25f, 0.5f}) {
      Step(dt);
      road += P(go->transform()->localEulerAngles()) + " ";
    }
    rock->set_enabled(false);
    road += P(go->transform()->localEulerAngles());
    EXPECT_EQ(road, c.road);
  }
}

TEST_F(SineMotionTest, PhysicsSwingIsAboutTheWorldOriginOnItsAxisWhenAbsolute) {
  struct Case {
    const char* name;
    bool absolute;
    const char* atTop;  // after a quarter cycle
  };
  // The swing adds 5 on x at its top. Absolute mode ignores the placed x = 7 and gives 5, relative
  // mode gives 7 + 5 = 12; y keeps its placed value of 1 either way.
  const Case cases[] = {
      {"absolute: about x = 0 wherever placed", true, "(5,1,0)"},
      {"relative: about the placed position", false, "(12,1,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::GameObject* go = Make("Swing");
    go->transform()->set_position(Vector3(7, 1, 0));
    // The body goes on before the swing, which is expected to hold a reference to it as soon as it
    // has been added.
    Body(go);
    auto* swing = go->AddComponent<SinePositionPhysics>();
    EXPECT_TRUE(swing->_rigidbody);
    swing->set_enabled(false);
    swing->IsOffsetAbsolute = c.absolute;
    // The transform reference is not filled in by adding the component, as the next test shows, so
    // it is set by hand before enabling.
    swing->_transform = go->transform();
    swing->set_enabled(true);
    Step(0.25f);
    EXPECT_EQ(P(go->transform()->position()), c.atTop);
  }
}

TEST_F(SineMotionTest, PhysicsSwingWithoutItsReferencesWarnsOnce) {
  engine::GameObject* go = Make("Swing");
  go->transform()->set_position(Vector3(0, 3, 0));
  auto* swing = go->AddComponent<SinePositionPhysics>();  // no body, no transform
  StepFrames(5);
  EXPECT_EQ(P(swing->InitialPosition), "(0,3,0)");
  EXPECT_EQ(P(go->transform()->position()), "(0,3,0)");
  const std::string problems = Problems();
  EXPECT_NE(problems.find("'Swing' has no rigid body"), std::string::npos) << problems;
  EXPECT_NE(problems.find("uses a transform but none is set"), std::string::npos) << problems;
  // Each problem takes one line, so two line ends after five frames mean that neither warning was
  // repeated.
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 2) << problems;  // each once
}

TEST_F(SineMotionTest, PhysicsBodiesMoveEveryPhysicsStep) {
  // Makes a frame of 0.25 seconds contain exactly one physics step, so each step advances the wave
  // by a quarter cycle.
  engine::Time::set_fixedDeltaTime(0.25f);
  engine::GameObject* a = Make("UpDown");
  a->transform()->set_position(Vector3(0, 1, 0));
  engine::Rigidbody* rbA = Body(a);
  auto* upDown = a->AddComponent<SineUpDownPhysics>();
  EXPECT_EQ(upDown->RB.get(), rbA);
  upDown->ResetPositionOnDisable = true;

  engine::GameObject* b = Make("Swing");
  engine::Rigidbody* rbB = Body(b);
  auto* swing = b->AddComponent<SinePositionPhysics>();
  swing->UseTransform = false;

  Step(0.25f);  // one physics step at fixed time 0.25: the top
  EXPECT_EQ(P(rbA->position()), "(0,6,0)");
  EXPECT_EQ(P(rbB->position()), "(5,0,0)");
  StepFrames(2, 0.25f);  // the last step at 0.75: the bottom
  EXPECT_EQ(P(rbA->position()), "(0,1,0)");
  // The bottom equals the rest height, so a reset from there would prove nothing. One more step
  // brings the wave to its middle, y = 3.5, and only then does a return to 1 show that disabling
  // reset the body.
  Step(0.25f);
  upDown->set_enabled(false);
  EXPECT_EQ(P(rbA->position()), "(0,1,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SineMotionTest, TriangleRockerRunsMinToMaxAndBackOnItsCurve) {
  engine::Time::set_fixedDeltaTime(0.25f);
  struct Case {
    const char* name;
    float period;
    const char* road;  // local x angle after each physics step
    bool warns;
  };
  // The angle sweeps between -60 and 60, and Period is the time of one sweep, not of the round
  // trip. From 0 it gains 30 degrees per step of 0.25 seconds, turns at 60 and passes 0 again to
  // -30, read as 330. The zero period stays at -60, read as 300.
  const Case cases[] = {
      {"starts half-way, up, then back down", 1.0f, "30 60 30 0 330", false},
      {"zero period holds the first end", 0.0f, "300 300 300 300 300", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Time::set_fixedDeltaTime(0.25f);
    engine::GameObject* go = Make("Pendulum");
    // Kept inactive during setup, so the component first becomes active with Curve and Period
    // already in place.
    go->SetActive(false);
    auto* rock = go->AddComponent<RotationSineFixedUpdate>();
    rock->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    rock->Period = c.period;
    go->SetActive(true);
    std::string road;
    for (int i = 0; i < 5; ++i) {
      Step(0.25f);
      road += (road.empty() ? "" : " ") + R(go->transform()->localEulerAngles().x);
    }
    EXPECT_EQ(road, c.road);
    const std::string problems = Problems();
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), c.warns ? 1 : 0) << problems;
  }
}

TEST_F(SineMotionTest, OneShotBobPlaysOncePerComponentLife) {
  engine::GameObject* go = Make("Coin");
  go->transform()->set_position(Vector3(4, 2, 0));
  auto* bob = go->AddComponent<ChangeYByTime>();
  bob->set_enabled(false);
  bob->YCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bob->MinYOffset = 0.0f;
  bob->MaxYOffset = 1.0f;
  bob->CurveTime = 0.4f;
  bob->set_enabled(true);
  std::string road;
  // With loops of 0.4 seconds, time 0.2 is half-way (2 + 0.5) and time 0.5 is 0.1 into the second
  // loop (2 + 0.25). At 0.7 a running bob would stand at 2.75, so the 2 shows that it has ended.
  for (float dt : {0.2f, 0.3f, 0.2f, 0.2f}) {
    Step(dt);
    road += (road.empty() ? "" : " ") + R(go->transform()->position().y);
  }
  EXPECT_EQ(road, "2.5 2.25 2 2");  // half-way, a second loop at a quarter, then back to the start height

  bob->set_enabled(false);
  go->transform()->set_position(Vector3(4, 5, 0));
  // Enabling again must not replay the bob: the object stays at its new height of 5 for longer
  // than a whole loop.
  bob->set_enabled(true);
  StepSeconds(0.5f, 0.1f);
  EXPECT_EQ(R(go->transform()->position().y), "5");
  EXPECT_EQ(Problems(), "");
}

TEST_F(SineMotionTest, OneShotBobWithZeroLoopTimeHoldsTheCurveStart) {
  engine::GameObject* go = Make("Coin");
  auto* bob = go->AddComponent<ChangeYByTime>();
  bob->CurveTime = 0.0f;
  StepFrames(3, 0.1f);
  EXPECT_EQ(R(go->transform()->position().y), "-2");  // the low end; no NaN
  const std::string problems = Problems();
  EXPECT_NE(problems.find("needs a CurveTime above 0"), std::string::npos);
  // Three frames ran with the unusable loop time, yet only one warning may appear.
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
}

TEST_F(SineMotionTest, MoverPingPongsAtExactlyTheLimits) {
  engine::Time::set_fixedDeltaTime(0.02f);
  engine::GameObject* go = Make("Platform");
  go->transform()->set_position(Vector3(3, 0.99f, -1));
  engine::Rigidbody* rb = Body(go);
  auto* mover = go->AddComponent<ObjectMoverPhysics>();
  mover->UseCurve = false;
  Step(0.02f);
  // Compared without rounding: 0.99 + 0.02 would overshoot to 1.01, so the body has to be placed
  // on the limit itself and the direction turned. The next step then goes down from 1 to 0.98.
  EXPECT_EQ(rb->position().y, 1.0f);
  EXPECT_EQ(mover->CurrentDirection, -1.0f);
  Step(0.02f);
  EXPECT_EQ(P(rb->position()), "(3,0.98,-1)");

  mover->Setup(0.0f, 2.0f, 1.0f, -1.0f);  // stores and updates at once
  EXPECT_EQ(mover->MaxY, 2.0f);
  // No Step was run since 0.98, so the further 0.02 downwards comes from Setup itself.
  EXPECT_EQ(R(rb->position().y), "0.96");
}

TEST_F(SineMotionTest, MoverOnItsCurveRunsATriangleWave) {
  struct Case {
    const char* name;
    float speed;
    const char* road;  // heights after each physics step
    bool warns;
  };
  // The first physics step shows the curve start, so the sixth lies 1.25 seconds along the wave:
  // up to 1 in one second, then 0.25 back down.
  const Case cases[] = {
      {"one unit per second between 0 and 1", 1.0f, "0 0.25 0.5 0.75 1 0.75", false},
      {"the sign of the speed does not matter", -1.0f, "0 0.25 0.5 0.75 1 0.75", false},
      {"zero speed holds the curve start", 0.0f, "0 0 0 0 0 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Time::set_fixedDeltaTime(0.25f);
    engine::GameObject* go = Make("Platform");
    engine::Rigidbody* rb = Body(go);
    auto* mover = go->AddComponent<ObjectMoverPhysics>();
    mover->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    mover->Speed = c.speed;
    std::string road;
    for (int i = 0; i < 6; ++i) {
      Step(0.25f);
      road += (road.empty() ? "" : " ") + R(rb->position().y);
    }
    EXPECT_EQ(road, c.road);
    const std::string problems = Problems();
    // The zero speed is met on all six steps but may be reported only once.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), c.warns ? 1 : 0) << problems;
  }
}

}  // namespace
