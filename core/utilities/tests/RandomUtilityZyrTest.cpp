// Random helpers: range ends (inclusive, exclusive, empty) and angle ranges.
#include "core/utilities/RandomUtilityZyr.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/EngineTest.h"

namespace {

// Draws many times from each random helper and checks that no value leaves its range and, for
// integers, that both ends really turn up.
class RandomUtilityZyrTest : public engine::testing::EngineTest {};

struct RangeCase {
  const char* name;
  std::function<int()> draw;
  int min;
  int max;  // inclusive
};

TEST_F(RandomUtilityZyrTest, IntegerRangesHitExactlyTheirEnds) {
  // Equal ends still yield a value in the exclusive form: 3 to 3 gives 3. The Sign row's limits
  // alone would let 0 pass, so a separate loop rules it out.
  const RangeCase cases[] = {
      {"ExclusiveZeroTo3", [] { return RandomUtilityZyr::RandomExclusiveFromZeroToMe(3); }, 0, 2},
      {"InclusiveZeroTo3", [] { return RandomUtilityZyr::RandomInclusiveFromZeroToMe(3); }, 0, 3},
      {"Exclusive2To5", [] { return RandomUtilityZyr::RandomExclusiveFromMeTo(2, 5); }, 2, 4},
      {"Inclusive2To5", [] { return RandomUtilityZyr::RandomInclusiveFromMeTo(2, 5); }, 2, 5},
      {"Inclusive3To3", [] { return RandomUtilityZyr::RandomInclusiveFromMeTo(3, 3); }, 3, 3},
      {"Exclusive3To3", [] { return RandomUtilityZyr::RandomExclusiveFromMeTo(3, 3); }, 3, 3},
      {"Sign", [] { return RandomUtilityZyr::RandomSign(); }, -1, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool sawMin = false, sawMax = false;
    // With even odds among four values, 500 draws miss a given end with a chance of 0.75 to the
    // power 500.
    for (int i = 0; i < 500; ++i) {
      int v = c.draw();
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      sawMin |= v == c.min;
      sawMax |= v == c.max;
    }
    EXPECT_TRUE(sawMin && sawMax);
  }
  for (int i = 0; i < 200; ++i) EXPECT_NE(RandomUtilityZyr::RandomSign(), 0);
}

TEST_F(RandomUtilityZyrTest, AnglesStayInOneTurn) {
  for (int i = 0; i < 200; ++i) {
    float d = RandomUtilityZyr::RandomAngleDegrees();
    EXPECT_TRUE(d >= 0 && d <= 360);
    float r = RandomUtilityZyr::RandomAngleRadians();
    // The factor is pi / 180, so the limit is one full turn, about 6.283 radians.
    EXPECT_TRUE(r >= 0 && r <= 360 * 0.017453292f);
  }
}

}  // namespace
