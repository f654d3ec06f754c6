// Tests of the scalar helpers: rounding, approximate equality, interpolation and angles.
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Pins down the scalar helpers, with tables for rounding and approximate equality and single
// checks for the rest. Much of it concerns edge inputs: NaN, infinities, zero ranges, empty lists
// and values too large for an int. Damping is the one helper here that carries state between
// calls, through a velocity the caller owns.
struct RoundCase {
  float input;
  int round, floor, ceil;
};

TEST(Mathf, RoundingToIntHalvesToEvenNaNIsZeroAndSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 2147483648 is one more than
  // INT_MAX and must saturate, because a plain cast of an out-of-range float is undefined in C++.
  const RoundCase cases[] = {
      {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},
      {2.5f, 2, 2, 3},
      {3.5f, 4, 3, 4},
      {-0.5f, 0, -1, 0},
      {-1.5f, -2, -2, -1},
      {-2.5f, -2, -3, -2},
      {2.4f, 2, 2, 3},
      {2.6f, 3, 2, 3},
      {-2.6f, -3, -3, -2},
      {0.0f, 0, 0, 0},
      {nan, 0, 0, 0},
      {inf, INT_MAX, INT_MAX, INT_MAX},
      {-inf, INT_MIN, INT_MIN, INT_MIN},
      {3e9f, INT_MAX, INT_MAX, INT_MAX},
      {-3e9f, INT_MIN, INT_MIN, INT_MIN},
      {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mathf::RoundToInt(c.input), c.round);
    EXPECT_EQ(Mathf::FloorToInt(c.input), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.input), c.ceil);
  }
}

TEST(Mathf, RoundSendsHalvesToEven) {
  EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
  EXPECT_EQ(Mathf::Round(1.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
  EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
  EXPECT_EQ(Mathf::Round(2.50001f), 3.0f);
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the operands: a gap of 0.5 passes at a million, yet 0.00001 fails at
  // one. Next to zero a relative tolerance vanishes, so a tiny absolute floor still lets 1e-45
  // through but not 1e-40.
  const Case cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000005f, true},
      {1.0f, 1.00001f, false},
      {1000000.0f, 1000000.5f, true},
      {1000000.0f, 1000002.0f, false},
      {0.0f, 0.0f, true},
      {0.0f, 1e-45f, true},
      {0.0f, 1e-40f, false},
      {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
  }
}

TEST(Mathf, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -1.0f), -10.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  // A range of zero width would divide by zero, and yields 0 instead.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 30.0f), 0.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
  // The raw difference of 340 is longer than half a turn, so it becomes 340 - 360 = -20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  // Exactly half a turn stays positive rather than becoming -180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The result is not wrapped: 350 + 20 * 0.5 = 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The step of 50 covers the remaining 20, so the target is returned as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, RepeatPingPongMoveTowardsSmoothStep) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 5.0f), 2.0f);
  // Negative input wraps upwards into the range, where fmod would return -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 5.0f), 4.0f);
  // The value climbs to 5 and comes back down: 7 is 2 past the peak, so 5 - 2 = 3.
  EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 5.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 5.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 2.0f), 1.0f);
}

TEST(Mathf, SignOfZeroIsOneAndListsGiveExtremes) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  // The list type is spelled out because empty braces give template deduction nothing to work
  // with. An empty list yields 0.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  float velocity = 0.0f;
  float x = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // Velocity is updated by each call and must be passed back unchanged for the motion to stay
    // smooth. The loop covers 200 / 60, about 3.3 seconds, many times the smoothing time of 0.3.
    x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  velocity = 0.0f;
  // A top speed of 1 over 0.1 seconds allows a move of at most 0.1, however far the target is.
  float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
  EXPECT_LE(limited, 0.1f + 1e-5f);
  velocity = 0.0f;
  // A zero time step must not divide by zero and turn the position or velocity into NaN.
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
  EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
  EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
  // The next power, 2^31, does not fit in an int, so the result is capped at 2^30, below the
  // input.
  EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
  // 6 is equally far from 4 and 8, and the tie goes up.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
}

TEST(Mathf, PerlinNoiseStaysInUnitRangeAndIsHalfOnLattice) {
  // Gradient noise vanishes at integer coordinates, and the shift to a 0 to 1 range puts that at
  // 0.5.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
  for (int i = 0; i < 2000; ++i) {
    float v = Mathf::PerlinNoise(i * 0.173f - 50.0f, i * 0.071f + 3.3f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(Mathf::PerlinNoise(1.25f, 2.5f), Mathf::PerlinNoise(1.25f, 2.5f));
  EXPECT_NE(Mathf::PerlinNoise(1.25f, 2.5f), Mathf::PerlinNoise(1.75f, 2.5f));
}

}  // namespace
}  // namespace engine
