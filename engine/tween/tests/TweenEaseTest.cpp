// Eases as tweens play them: start, midpoint and end of every family, the default ease and curves.
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Tween;
namespace Tweens = engine::Tweens;

// Samples eased tweens at chosen times and compares them with known values. The fixture's factory
// resets a float to 0 and tweens it to 1 in one second, so elapsed seconds equal progress and the
// float equals the eased result. A parameterised fixture runs the same three checks over a table
// of eases, and the plain tests cover the default, a curve and an adjustable overshoot.
class TweenEaseTest : public engine::testing::EngineTest {
 protected:
  float value = -1.0f;
  // A one-second tween of `value` from 0 to 1.
  Tween Make() {
    value = 0.0f;
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  }
};

struct EaseCase {
  Ease ease;
  float mid;  // value after half the duration
};

class TweenEaseTableTest : public TweenEaseTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTableTest, StartMidpointAndEnd) {
  const EaseCase& c = GetParam();
  Tween t = Make().SetEase(c.ease).SetAutoKill(false);
  Step(0.25f);
  // Make already leaves the value at 0, so the tween is first moved off it; the jump back then
  // shows that the ease itself gives 0 at the start. Passing true keeps the tween playing for the
  // steps below.
  t.Goto(0.0f, true);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(0.5f);
  EXPECT_NEAR(value, c.mid, 1e-5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(t.IsComplete());
}

// Midpoints follow from progress 0.5: InQuad is 0.5² = 0.25 and OutQuad is 1 - 0.25 = 0.75. In and
// Out of a family add up to 1 except for Elastic, whose pair gives about 0.9255, so its values
// cannot be derived from each other. The InOut eases all cross 0.5.
INSTANTIATE_TEST_SUITE_P(
    EveryFamily, TweenEaseTableTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.29289322f},
                      EaseCase{Ease::OutSine, 0.70710678f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.13397460f},
                      EaseCase{Ease::OutCirc, 0.86602540f}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.05288374f},
                      EaseCase{Ease::OutElastic, 0.97836626f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::InOutBounce, 0.5f}));

TEST_F(TweenEaseTest, DefaultEaseIsOutQuad) {
  Make();
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenEaseTest, CurveStretchesOverTheTween) {
  // Keys on [0, 2]: the curve's span maps onto the tween's one second.
  auto curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
  Make().SetEase(curve);
  Step(0.25f);
  // A quarter second falls at 0.5 on the curve's span of 2, hence t = 1/4 and 0.15625. Reading the
  // curve at 0.25 unstretched would give about 0.043.
  EXPECT_NEAR(value, 3.0f / 16.0f - 2.0f / 64.0f, 1e-5f);  // 3t² − 2t³ at t = 1/4
  Step(0.75f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenEaseTest, OvershootingEaseLeavesTheRangeMidway) {
  Make().SetEase(Ease::OutBack, 3.0f);
  Step(0.75f);
  // With 3 as the overshoot in the usual back formula, the value here is 1 - 4/64 + 3/16 = 1.125.
  EXPECT_GT(value, 1.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
