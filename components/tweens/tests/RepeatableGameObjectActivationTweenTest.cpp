// On/off blink loop: cycle timing, restart, stop, and a missing object.
#include "components/tweens/RepeatableGameObjectActivationTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"

namespace {

// Blinks a lamp object and records its active flag as "on" or "off" before the first frame and
// after each one. On time is two frames of 0.0625 s and off time one, so a full cycle takes three
// frames and uneven timing shows up in the text.
class RepeatableGameObjectActivationTweenTest : public TimedTweenTest {
 protected:
  RepeatableGameObjectActivationTween* MakeBlinker(engine::GameObject* lamp) {
    auto* tween = Make("Blinker")->AddComponent<RepeatableGameObjectActivationTween>();
    tween->ObjectToActivate = lamp;
    tween->OnTime = 0.125f;
    tween->OffTime = 0.0625f;
    return tween;
  }
  std::string States(engine::GameObject* lamp, int frames) {
    return Samples([&] { return std::string(lamp->activeSelf() ? "on" : "off"); }, frames);
  }
};

TEST_F(RepeatableGameObjectActivationTweenTest, SwitchesOnForOnTimeAndOffForOffTime) {
  engine::GameObject* lamp = Make("Lamp");
  lamp->SetActive(false);
  RepeatableGameObjectActivationTween* tween = MakeBlinker(lamp);
  // The lamp begins inactive, so the first "on" sample proves that starting switches it on before
  // any frame passes.
  tween->StartScaling();
  EXPECT_EQ(States(lamp, 6), "on on off on on off on");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RepeatableGameObjectActivationTweenTest, StopLeavesTheObjectAsItIsAndRestartBeginsWithOn) {
  engine::GameObject* lamp = Make("Lamp");
  RepeatableGameObjectActivationTween* tween = MakeBlinker(lamp);
  tween->StartScaling();
  // Two frames use up the on time, so the loop is stopped just after switching off.
  StepFrames(2);
  tween->StopScaling();
  EXPECT_EQ(States(lamp, 3), "off off off off");
  tween->StartScaling();
  EXPECT_TRUE(lamp->activeSelf());
  // Restarting leaves a single loop, not a second one beside it.
  EXPECT_EQ(tween->runningRoutineCount(), 1u);
}

TEST_F(RepeatableGameObjectActivationTweenTest, WithoutAnObjectItLogsAndDoesNothing) {
  RepeatableGameObjectActivationTween* tween = MakeBlinker(nullptr);
  tween->StartScaling();
  // The missing object is noticed before a routine is started.
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(),
            "RepeatableGameObjectActivationTween - ObjectToActivate is not set; nothing blinks\n");
}

}  // namespace
