// Tests of easing: every curve's end points, known midpoints, overshoot and flashes.
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Samples the easing function at its ends, at known midpoints and across its whole range. Ordinary
// eases run from 0 to 1, so they can share one loop over the enum's integer values. The flash
// family follows another rule, since an extra argument decides where it ends. That same optional
// argument sets the overshoot for the back eases.
TEST(Easing, EveryPennerEaseGoesFromZeroToOne) {
  // Stops before Flash, because a flash with an even count ends at 0 and would break the end
  // check.
  for (int i = static_cast<int>(Ease::Unset); i < static_cast<int>(Ease::Flash); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(EaseValue(Ease::INTERNAL_Custom, 0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::INTERNAL_Custom, 1.0f), 1.0f, 1e-6f);
}

// Pins the integers behind the names: inserting or reordering an entry would change the meaning of
// numbers already saved, and would shift the loop that walks the enum.
TEST(Easing, StoredNumbersKeepTheirOrder) {
  EXPECT_EQ(static_cast<int>(Ease::Unset), 0);
  EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
  EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
  EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
  EXPECT_EQ(static_cast<int>(Ease::OutBounce), 30);
  EXPECT_EQ(static_cast<int>(Ease::Flash), 32);
  EXPECT_EQ(static_cast<int>(Ease::INTERNAL_Custom), 37);
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Unset gives 0.75 at the midpoint, the same as OutQuad. In and Out forms mirror each other:
  // OutBounce 0.765625 and InBounce 0.234375 add up to 1.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},   {Ease::InCirc, 0.5f, 0.13397461f},  {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},   {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::Unset, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Easing, BackOvershootsAndElasticOscillates) {
  float minIn = 1.0f, maxOut = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    minIn = std::min(minIn, EaseValue(Ease::InBack, i / 100.0f));
    maxOut = std::max(maxOut, EaseValue(Ease::OutElastic, i / 100.0f));
  }
  EXPECT_LT(minIn, -0.09f);
  EXPECT_GT(maxOut, 1.1f);
  // With zero overshoot InBack reduces to t cubed, so 0.5 gives 0.125.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
}

TEST(Easing, FlashCountDecidesTheEndAndZeroDurationIsDone) {
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(EaseValue(e, 0.0f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(e, 1.0f, 3.0f), 1.0f, 1e-5f);
    // Each flash is one leg up or down: three legs finish at 1, two return to 0 after peaking
    // halfway.
    EXPECT_NEAR(EaseValue(e, 1.0f, 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(e, 0.5f, 2.0f), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f, 2.0f), 0.5f, 1e-5f);
  // Already complete at time 0, so it cannot be checked with the eases that start at 0.
  EXPECT_EQ(EaseValue(Ease::INTERNAL_Zero, 0.0f), 1.0f);
}

}  // namespace
}  // namespace engine
