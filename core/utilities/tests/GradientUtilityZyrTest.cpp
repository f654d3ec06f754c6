// Gradient helpers: two-colour gradients stay opaque, clones are independent, mirroring is in place,
// and the lower end hue.
#include "core/utilities/GradientUtilityZyr.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

// Builds small two-key gradients with GradFromColors and passes them to the other gradient helpers
// to see which return a new object and which change the one they are given.
TEST(GradientUtilityZyrTest, GradFromColorsStaysOpaque) {
  // Both input colours have alpha 0, so the alpha of 1 read halfway cannot come from them.
  engine::GradientPtr g = GradientUtilityZyr::GradFromColors(Color(1, 0, 0, 0), Color(0, 0, 1, 0), 0.2f, 0.8f);
  ASSERT_EQ(g->colorKeys().size(), 2u);
  EXPECT_FLOAT_EQ(g->colorKeys()[0].time, 0.2f);
  EXPECT_FLOAT_EQ(g->colorKeys()[1].time, 0.8f);
  EXPECT_FLOAT_EQ(g->Evaluate(0.5f).a, 1.0f);
}

TEST(GradientUtilityZyrTest, CloneCopiesAndReverseMirrorsInPlace) {
  engine::GradientPtr g = GradientUtilityZyr::GradFromColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.0f, 0.3f);
  g->mode = engine::GradientMode::Fixed;
  engine::GradientPtr copy = GradientUtilityZyr::Clone(g);
  EXPECT_NE(copy, g);
  EXPECT_EQ(*copy, *g);

  engine::GradientPtr same = GradientUtilityZyr::ReverseToNew(g);
  EXPECT_EQ(same, g);  // no copy is made
  // Sorting frees the check from the order in which the mirrored keys are stored. A key at t moves
  // to 1 - t: 0.3 becomes 0.7 and 0 becomes 1.
  std::vector<float> times;
  for (const auto& k : g->colorKeys()) times.push_back(k.time);
  std::sort(times.begin(), times.end());
  EXPECT_NEAR(times[0], 0.7f, 1e-6);
  EXPECT_NEAR(times[1], 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(copy->colorKeys()[1].time, 0.3f);  // the clone kept its keys
}

TEST(GradientUtilityZyrTest, LowestGradientHue) {
  // The result is not a plain minimum: a hue falling from 0.6 to 0.2 is expected to give -1.2.
  struct Case {
    float h0, h1, expected;
  } cases[] = {{0.2f, 0.6f, 0.2f}, {0.6f, 0.2f, -1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h0 << "->" << c.h1);
    engine::GradientPtr g =
        GradientUtilityZyr::GradFromColors(Color::HSVToRGB(c.h0, 1, 1), Color::HSVToRGB(c.h1, 1, 1));
    EXPECT_NEAR(GradientUtilityZyr::LowestGradientHue(g), c.expected, 1e-4);
  }
}

}  // namespace
