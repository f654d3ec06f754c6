// Tests of noise: ranges, determinism and continuity of Perlin and simplex noise.
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Samples the noise functions along long slanted lines to check their ranges, then compares
// repeated and neighbouring calls. Perlin covers 0 to 1, while both simplex forms cover -1 to 1.
TEST(Noise, ValuesStayInRangeAndVary) {
  float lo = 1.0f, hi = -1.0f;
  for (int i = 0; i < 4000; ++i) {
    float x = i * 0.137f - 200.0f, y = i * 0.291f + 7.0f, z = i * 0.053f;
    float p = Noise::Perlin(x, y);
    ASSERT_GE(p, 0.0f);
    ASSERT_LE(p, 1.0f);
    float s2 = Noise::Simplex(x, y);
    float s3 = Noise::Simplex(x, y, z);
    ASSERT_GE(s2, -1.0f);
    ASSERT_LE(s2, 1.0f);
    ASSERT_GE(s3, -1.0f);
    ASSERT_LE(s3, 1.0f);
    lo = std::min(lo, s3);
    hi = std::max(hi, s3);
  }
  // A constant function would pass the range checks, so the samples must also spread past one half
  // either way.
  EXPECT_LT(lo, -0.5f);
  EXPECT_GT(hi, 0.5f);
}

TEST(Noise, DeterministicAndContinuous) {
  EXPECT_EQ(Noise::Simplex(1.5f, 2.25f), Noise::Simplex(1.5f, 2.25f));
  EXPECT_EQ(Noise::Simplex(1.5f, 2.25f, -3.0f), Noise::Simplex(1.5f, 2.25f, -3.0f));
  EXPECT_FLOAT_EQ(Noise::PerlinSigned(4.0f, -9.0f), 0.0f);
  // Inputs 0.0001 apart must give nearly equal results, which would expose a jump.
  EXPECT_NEAR(Noise::Perlin(0.3f, 0.7f), Noise::Perlin(0.3001f, 0.7f), 1e-3f);
  EXPECT_NEAR(Noise::Simplex(0.3f, 0.7f), Noise::Simplex(0.3001f, 0.7f), 1e-2f);
  EXPECT_NEAR(Noise::Simplex(0.3f, 0.7f, 0.1f), Noise::Simplex(0.3f, 0.7001f, 0.1f), 1e-2f);
  // NaN yields the midpoint instead of spreading to the caller.
  EXPECT_EQ(Noise::Perlin(NAN, 1.0f), 0.5f);
}

}  // namespace
}  // namespace engine
