// Tests of random numbers: ranges, determinism per seed, scripted values, source installation.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

// Installs a fresh source for one test and removes it afterwards.
class RandomTest : public ::testing::Test {
 protected:
  // Random keeps the address of the installed source, so scripting source_ decides what the static
  // calls return.
  void SetUp() override { Random::SetSource(&source_); }
  // Runs before source_ is destroyed, so Random is not left pointing at a dead object.
  void TearDown() override { Random::SetSource(nullptr); }
  // GoogleTest builds a new fixture for each test, so every test starts from this seed.
  RandomSource source_{1234};
};

TEST_F(RandomTest, IntRangeExcludesMaxAndGivesMinWhenEmpty) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -3), -3);
  bool seen[4] = {};
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    // ASSERT leaves the test on failure, which keeps an out-of-range v from indexing past the end
    // of seen.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, more than an int can hold, so this covers a width that int
    // arithmetic would overflow.
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST_F(RandomTest, FloatRangeAndValueIncludeBothEnds) {
  // Scripted values are fractions of the range: 0 and 1 hit its ends, and 0.5 between -1 and 1
  // gives 0. The five are used up before the loop, which draws from the generator.
  source_.Script({0.0f, 1.0f, 0.0f, 1.0f, 0.5f});
  EXPECT_EQ(Random::Range(2.0f, 3.0f), 2.0f);
  EXPECT_EQ(Random::Range(2.0f, 3.0f), 3.0f);
  EXPECT_EQ(Random::value(), 0.0f);
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), 0.0f);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 2.0f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::value());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<float>(Random::Range(0, 1000)));
    return out;
  };
  Random::InitState(42);
  std::vector<float> a = draw();
  Random::InitState(42);
  std::vector<float> b = draw();
  Random::InitState(43);
  std::vector<float> c = draw();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The generator is our own xorshift128, so these numbers hold on every platform.
  RandomSource fixed(42);
  EXPECT_EQ(fixed.NextUInt(), 4076870683u);
  RandomSource::State saved = fixed.state();
  uint32_t next = fixed.NextUInt();
  // Putting the saved state back replays the same draw.
  fixed.set_state(saved);
  EXPECT_EQ(fixed.NextUInt(), next);
}

TEST_F(RandomTest, ScriptedValuesComeFirstThenTheGenerator) {
  RandomSource reference(1234);
  source_.Script({0.25f, 0.75f, 1.0f, 0.0f});
  EXPECT_EQ(source_.scriptedCount(), 4);
  EXPECT_EQ(Random::value(), 0.25f);
  EXPECT_EQ(Random::Range(0, 10), 7);
  // 0.75 of ten values is 7.5, cut down to 7. A scripted 1.0 would give the excluded 10, so it is
  // held to 9.
  EXPECT_EQ(Random::Range(0, 10), 9);
  EXPECT_EQ(Random::Range(10, 20), 10);
  EXPECT_EQ(source_.scriptedCount(), 0);
  // Scripted draws do not advance the generator: its first value still matches a fresh source with
  // the same seed.
  EXPECT_EQ(Random::value(), reference.value());
  source_.Script(3.0f);
  // A scripted value above 1 is clamped, so 3 comes out as 1.
  EXPECT_EQ(Random::value(), 1.0f);
}

TEST_F(RandomTest, SourceInstallationIsPerRuntime) {
  RandomSource other(99);
  other.Script(0.5f);
  Random::SetSource(&other);
  EXPECT_EQ(&Random::source(), &other);
  EXPECT_EQ(Random::value(), 0.5f);
  // Null removes other but does not bring back source_, the one installed before it.
  Random::SetSource(nullptr);
  EXPECT_NE(&Random::source(), &other);
  EXPECT_NE(&Random::source(), &source_);
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
    Quaternion q = Random::rotationUniform();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
    Color c = Random::ColorHSV(0, 1, 1, 1, 1, 1);
    // Saturation and value are fixed at 1 and only the hue varies, so the largest component must
    // be 1.
    ASSERT_FLOAT_EQ(c.maxColorComponent(), 1.0f);
    ASSERT_FLOAT_EQ(c.a, 1.0f);
  }
  source_.Script({0.5f, 0.0f, 1.0f});
  EXPECT_NEAR(Random::onUnitSphere().z, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
