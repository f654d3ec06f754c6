// Slow-downs on real time: the curve sampled over real seconds, restarts, presets by ID, ends
// with and without reset, a pause during a slow-down, and the controller going away mid-way.
#include <gtest/gtest.h>

#include "components/time/TimeSlowGameplayController.h"
#include "core/testing/GameSceneTest.h"
#include "engine/object/Destroy.h"
#include "engine/runtime/Time.h"

namespace {

using engine::AnimationCurve;
using engine::Time;

class TimeSlowTest : public core_testing::GameSceneTest {
 protected:
  TimeSlowGameplayController* slow = nullptr;

  void SetUp() override {
    behaviourCount = 0;
    traceEvents = false;
    configure = [this] {
      slow = engine::GameObject::Create("TimeSlow")->AddComponent<TimeSlowGameplayController>();
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(slow));
    };
    Load();
    manager->GoToSetup();  // into Gameplay
  }
  /// 1 at 0, 0 at 0.5, 1 at 1.
  static engine::AnimationCurvePtr Dip() { return AnimationCurve::Create({{0, 1}, {0.5f, 0}, {1, 1}}); }
  /// Real-time frames of 0.05 s.
  void Real(float seconds) { StepSeconds(seconds, 0.05f); }
};

TEST_F(TimeSlowTest, CurveFollowsRealTimeHoweverSlowGameTimeRuns) {
  slow->StartSlowdown(Dip(), 1, true, 0.1f, 1);
  EXPECT_NEAR(Time::timeScale(), 1, 1e-3f);  // the first frame runs within the call
  EXPECT_TRUE(slow->IsInSlowdown());
  Real(0.5f);
  EXPECT_NEAR(Time::timeScale(), 0.1f, 0.01f);
  Real(0.5f);
  EXPECT_NEAR(Time::timeScale(), 1, 0.01f);
  Real(0.1f);
  EXPECT_FALSE(slow->IsInSlowdown());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeSlowTest, WithoutResetTheScaleStaysUntilTheLevelStops) {
  slow->StartSlowdown(AnimationCurve::Linear(0, 1, 1, 0), 0.2f, false, 0.25f, 1);
  Real(0.4f);
  EXPECT_FALSE(slow->IsInSlowdown());
  EXPECT_NEAR(Time::timeScale(), 0.25f, 1e-3f);
  manager->GameWon();  // the level's Stop
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeSlowTest, ShortDurationsAndNegativeScales) {
  Time::set_timeScale(0.5f);
  slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 0, false, 0.1f, 1);
  EXPECT_FALSE(slow->IsInSlowdown());  // ends on the first frame, scale untouched
  EXPECT_EQ(Time::timeScale(), 0.5f);
  slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), -1, true, 0.1f, 1);
  EXPECT_EQ(Time::timeScale(), 1);  // apart from the reset
  slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 1, true, -0.5f, 1);
  EXPECT_EQ(Time::timeScale(), 0);  // a designer's range below 0 is written as 0
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(TimeSlowTest, RestartPolicy) {
  struct Case {
    bool canRestart;
    float expected;  // the scale the second request would set is 0.5, the first 0.2
  };
  const Case cases[] = {{true, 0.5f}, {false, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canRestart);
    slow->CanRestartSlowdown = c.canRestart;
    slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 1, true, 0.2f, 1);
    Real(0.2f);
    slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 1, true, 0.5f, 1);
    Real(0.1f);
    EXPECT_NEAR(Time::timeScale(), c.expected, 1e-4f);
    slow->StopSlowdown();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(slow->IsInSlowdown());
    slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 1, true, 0.3f, 1);  // starts normally after a stop
    EXPECT_NEAR(Time::timeScale(), 0.3f, 1e-4f);
    slow->StopSlowdown();
  }
}

TEST_F(TimeSlowTest, PresetsByIDStartInListOrder) {
  auto preset = [](const char* id, float low) {
    TimeSlowGameplayController::SlowdownData d;
    d.ID = id;
    d.LerpCurve = AnimationCurve::Create({{1, 0}});
    d.TimeScaleRange = {low, 1};
    return d;
  };
  slow->SlowdownDataList = {preset("Hit", 0.2f), preset("Other", 0.9f), preset("Hit", 0.4f)};
  slow->StartSlowdownByID("missing");
  EXPECT_FALSE(slow->IsInSlowdown());
  EXPECT_EQ(Time::timeScale(), 1);
  slow->StartSlowdownByID("Hit");
  EXPECT_NEAR(Time::timeScale(), 0.4f, 1e-4f);  // the last one runs
  slow->StopSlowdown();
  slow->CanRestartSlowdown = false;
  slow->StartSlowdownByID("Hit");
  EXPECT_NEAR(Time::timeScale(), 0.2f, 1e-4f);  // only the first starts
}

TEST_F(TimeSlowTest, PauseDuringSlowdownStaysPausedAndResumeHandsBackTheCurve) {
  slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 1, true, 0.3f, 1);
  Real(0.2f);
  logic->ChangeState<GameStatePaused>();
  EXPECT_EQ(Time::timeScale(), 0);
  Real(0.3f);
  EXPECT_EQ(Time::timeScale(), 0);  // the routine does not write over the pause
  logic->ChangeState<GameStateGameplay>();
  Real(0.1f);
  EXPECT_NEAR(Time::timeScale(), 0.3f, 1e-4f);  // still in the slow-down (real time ran on)
  logic->ChangeState<GameStatePaused>();
  Real(1);  // the slow-down ends while paused: the reset is left to the resume
  EXPECT_FALSE(slow->IsInSlowdown());
  EXPECT_EQ(Time::timeScale(), 0);
  logic->ChangeState<GameStateGameplay>();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeSlowTest, ControllerGoingAwayMidSlowdownRestoresTime) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& c : {Case{"disabled", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    slow->StartSlowdown(AnimationCurve::Create({{1, 0}}), 5, false, 0.2f, 1);
    Real(0.1f);
    ASSERT_NEAR(Time::timeScale(), 0.2f, 1e-4f);
    if (c.destroy)
      engine::DestroyImmediate(slow->gameObject());
    else
      slow->set_enabled(false);
    EXPECT_EQ(Time::timeScale(), 1);
    Real(0.2f);
    EXPECT_EQ(Time::timeScale(), 1);
    if (!c.destroy) slow->set_enabled(true);
  }
  EXPECT_FALSE(TimeSlowGameplayController::Instance());
}

}  // namespace
