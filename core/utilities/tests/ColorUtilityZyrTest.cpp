// HSV colour helpers: hue shifts with wrapping, value and saturation setters keeping alpha, greys kept.
#include "core/utilities/ColorUtilityZyr.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

// Checks the colour helpers by converting results back to HSV, so hues are compared instead of
// channels. One test walks a table of hue shifts; the other tries the setters on single colours
// and then runs three list setters in turn on one vector, so its later expectations build on the
// earlier calls.
float Hue(Color c) {
  float h, s, v;
  Color::RGBToHSV(c, h, s, v);
  return h;
}

struct HueCase {
  float hue;
  float delta;
  float expected;
};

TEST(ColorUtilityZyrTest, ShiftHueWrapsIntoOneTurn) {
  // The first case falls below zero (0.1 − 0.25 = −0.15, wrapped to 0.85) and the third passes one
  // (1.1, wrapped to 0.1).
  const HueCase cases[] = {{0.1f, -0.25f, 0.85f}, {0.5f, 0.25f, 0.75f}, {0.9f, 0.2f, 0.1f}, {0.3f, 0, 0.3f}};
  for (const HueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << "+" << c.delta);
    Color in = Color::HSVToRGB(c.hue, 1, 1);
    in.a = 0.4f;
    Color out = ColorUtilityZyr::ShiftHueBy(in, c.delta);
    EXPECT_NEAR(Hue(out), c.expected, 1e-4);
    EXPECT_FLOAT_EQ(out.a, 0.4f);
  }
  // The difference is the second hue minus the first and keeps its sign: 0.2 − 0.6 = −0.4.
  EXPECT_NEAR(ColorUtilityZyr::HueDifferenceToColor(Color::HSVToRGB(0.6f, 1, 1), Color::HSVToRGB(0.2f, 1, 1)),
              -0.4f, 1e-4);
}

TEST(ColorUtilityZyrTest, ValueAndSaturationSettersKeepAlphaAndGreys) {
  Color red(1, 0, 0, 0.5f);
  Color darker = ColorUtilityZyr::SetHSVValue(red, 0.5f);
  EXPECT_NEAR(darker.r, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(darker.a, 0.5f);
  Color pale = ColorUtilityZyr::SetHSVSaturation(red, 0.5f);
  EXPECT_NEAR(ColorUtilityZyr::Saturation(pale), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(pale.a, 0.5f);

  // White and black have no saturation to scale, so the setter must return them unchanged instead
  // of tinting them.
  std::vector<Color> colors{Color(1, 1, 1, 1), Color(0, 0, 0, 1), red};
  ColorUtilityZyr::SetColorSaturation(colors, 0.25f);
  EXPECT_EQ(colors[0], Color(1, 1, 1, 1));
  EXPECT_EQ(colors[1], Color(0, 0, 0, 1));
  EXPECT_NEAR(ColorUtilityZyr::Saturation(colors[2]), 0.25f, 1e-5);
  ColorUtilityZyr::SetColorAlpha(colors, 0.1f);
  for (const Color& c : colors) EXPECT_FLOAT_EQ(c.a, 0.1f);
  ColorUtilityZyr::SetColorValue(colors, 0.5f);
  EXPECT_NEAR(colors[0].r, 0.5f, 1e-5);
  // The alpha of 0.1 comes from the SetColorAlpha call above and must survive the value change.
  EXPECT_FLOAT_EQ(colors[0].a, 0.1f);
}

}  // namespace
