// Range interpolation, random picks from integer and float ranges, and vector conversions.
#include "core/utilities/VectorUtilityZyr.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;

// Checks range helpers that take a vector's x and y as the two ends of a range, and conversions
// that place a 2D vector or an angle on the XZ plane.
class VectorUtilityZyrTest : public engine::testing::EngineTest {};

// The same t serves two roles: a fraction for Lerp and a value inside the range for InverseLerp.
// For {2, 4} and 3, Lerp clamps to 4 and InverseLerp gives (3 - 2) / 2 = 0.5.
struct LerpCase {
  Vector2 v;
  float t;
  float lerp;
  float inverse;  // InverseLerp(v, t)
};

TEST_F(VectorUtilityZyrTest, LerpAndInverseLerpClamp) {
  // A reversed range works too: (3 - 4) / (2 - 4) = 0.5. A range of zero width gives 0 instead of
  // dividing by zero.
  const LerpCase cases[] = {
      {{2, 4}, 0.5f, 3, 0},     {{2, 4}, 3, 4, 0.5f}, {{2, 4}, -1, 2, 0},
      {{2, 4}, 9, 4, 1},        {{4, 2}, 3, 2, 0.5f}, {{5, 5}, 5, 5, 0},
  };
  for (const LerpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ".." << c.v.y << " t=" << c.t);
    EXPECT_FLOAT_EQ(VectorUtilityZyr::Lerp(c.v, c.t), c.lerp);
    EXPECT_FLOAT_EQ(VectorUtilityZyr::InverseLerp(c.v, c.t), c.inverse);
  }
}

TEST_F(VectorUtilityZyrTest, RandomRangesAndConversions) {
  bool sawTop = false;
  for (int i = 0; i < 300; ++i) {
    int excl = VectorUtilityZyr::Random(Vector2Int{1, 3}, false);
    EXPECT_TRUE(excl == 1 || excl == 2);
    int incl = VectorUtilityZyr::Random(Vector2Int{1, 3}, true);
    EXPECT_TRUE(incl >= 1 && incl <= 3);
    sawTop |= incl == 3;
    float f = VectorUtilityZyr::Random(Vector2(-1, 1));
    EXPECT_TRUE(f >= -1 && f <= 1);
  }
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(VectorUtilityZyr::ToVector2(Vector2Int{2, -3}), Vector2(2, -3));
  EXPECT_EQ(VectorUtilityZyr::ToVector3XZ(Vector2(2, -3)), engine::Vector3(2, 0, -3));
}

TEST_F(VectorUtilityZyrTest, AngleToXZVector) {
  // The expected vectors follow (cos a, 0, -sin a), so 90 degrees points to negative z.
  struct Case {
    float angle;
    engine::Vector3 expected;
  } cases[] = {{0, {1, 0, 0}}, {90, {0, 0, -1}}, {180, {-1, 0, 0}}, {270, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    engine::Vector3 v = VectorUtilityZyr::AngleTOXZVector(c.angle);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5);
    EXPECT_NEAR(v.y, 0, 1e-6);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5);
  }
}

}  // namespace
