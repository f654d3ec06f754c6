// Axis swing with pauses: both moves and waits, local directions, and the disable rules.
#include "components/tweens/TweenAxisPositionDelayed.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"

namespace {

// Swings an object along an axis with a pause at each end and compares its position after each
// frame. MakeSwing() returns the component switched off, so a test can change its fields; enabling
// it fixes the home position and the axis and starts the loop, and X() steps the frames. A
// parameterised fixture repeats disabling with and without the reset.
class TweenAxisPositionDelayedTest : public TimedTweenTest {
 protected:
  // A disabled swing of 4 units along x from (10,0,0): out in 0.25 s, pause 0.125 s, back in 0.5 s,
  // pause 0.0625 s, on a straight curve.
  TweenAxisPositionDelayed* MakeSwing() {
    engine::GameObject* go = Make("Saw");
    go->transform()->set_position({10.0f, 0.0f, 0.0f});
    auto* swing = go->AddComponent<TweenAxisPositionDelayed>();
    // The component is enabled when added to an active object, so it is switched off before its
    // fields are set; the test's own enable then starts with the final values.
    swing->set_enabled(false);
    swing->Offset = 4.0f;
    swing->Curve = Linear();
    swing->DurationForward = 0.25f;
    swing->DurationForwardWait = 0.125f;
    swing->DurationBackward = 0.5f;
    swing->DurationBackwardWait = 0.0625f;
    return swing;
  }
  std::string X(TweenAxisPositionDelayed* swing, int frames) {
    return Samples([&] { return Num(swing->transform()->position().x); }, frames);
  }
};

TEST_F(TweenAxisPositionDelayedTest, GoesOutFastPausesComesBackSlowlyAndPausesAgain) {
  TweenAxisPositionDelayed* swing = MakeSwing();
  EXPECT_EQ(swing->TargetTransform.get(), swing->transform());
  swing->set_enabled(true);
  // Four frames out at 1 unit each, two waiting at 14, eight back at 0.5 each, one waiting at 10,
  // then the next swing begins with 11.
  EXPECT_EQ(X(swing, 16), "10 11 12 13 14 14 14 13.5 13 12.5 12 11.5 11 10.5 10 10 11");
  EXPECT_EQ(Problems(), "");
}

TEST_F(TweenAxisPositionDelayedTest, ALocalDirectionFollowsTheTransformsOwnAxesAtEnable) {
  TweenAxisPositionDelayed* swing = MakeSwing();
  swing->UseLocalDirection = true;
  swing->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  swing->set_enabled(true);
  // The expected axis is taken from the transform, so the test does not depend on which way a
  // positive turn goes.
  const engine::Vector3 expected = swing->transform()->right();
  EXPECT_NEAR(swing->CurrentAxis.x, expected.x, 1e-5f);
  EXPECT_NEAR(swing->CurrentAxis.z, expected.z, 1e-5f);
  // Makes sure the turn moved the axis from x onto z; without it an unturned axis could pass the
  // two comparisons above.
  EXPECT_NEAR(std::abs(swing->CurrentAxis.z), 1.0f, 1e-5f);
  StepFrames(4);
  EXPECT_NEAR(swing->transform()->position().z, 4.0f * expected.z, 1e-4f);
}

// One setting of the reset switch, with the x samples after disabling and after enabling again.
struct DisableCase {
  const char* name;
  bool resetOnDisable;
  const char* afterDisable;
  const char* afterReEnable;
};
void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.name; }

class TweenAxisPositionDelayedDisable : public TweenAxisPositionDelayedTest,
                                        public ::testing::WithParamInterface<DisableCase> {};

// Two frames bring x to 12. With the reset it returns to 10 and swings to 14 again; without it 12
// becomes the new home and the swing reaches 16.
TEST_P(TweenAxisPositionDelayedDisable, DisableStopsAndReEnableSwingsAroundTheNewHome) {
  TweenAxisPositionDelayed* swing = MakeSwing();
  swing->ResetOnDisable = GetParam().resetOnDisable;
  swing->set_enabled(true);
  StepFrames(2);
  swing->set_enabled(false);
  // One extra frame is sampled to show that nothing moves while disabled.
  EXPECT_EQ(X(swing, 1), GetParam().afterDisable);
  swing->set_enabled(true);
  EXPECT_EQ(X(swing, 4), GetParam().afterReEnable);
}

INSTANTIATE_TEST_SUITE_P(ResetRule, TweenAxisPositionDelayedDisable,
                         ::testing::Values(DisableCase{"Reset", true, "10 10", "10 11 12 13 14"},
                                           DisableCase{"Stay", false, "12 12", "12 13 14 15 16"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenAxisPositionDelayedTest, ZeroDurationsJumpWithoutNaNOrSpinning) {
  TweenAxisPositionDelayed* swing = MakeSwing();
  swing->DurationForward = 0.0f;
  swing->DurationForwardWait = 0.0f;
  swing->DurationBackward = 0.0f;
  swing->DurationBackwardWait = 0.0f;
  swing->set_enabled(true);
  // The first move is done on enable, then each frame makes one jump. Even with four empty phases
  // the loop has to give up the frame between moves, or it would never return.
  EXPECT_EQ(X(swing, 3), "14 10 14 10");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
