// Tests of colours: HSV on the hexcone model, HTML strings, Color32 conversion, Lerp.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Runs colour conversions through tables of named cases, each traced so that a failure names its
// row. HSV values go forward and back again, and HTML strings are parsed and printed. Float
// colours may leave the 0 to 1 range in arithmetic, whereas conversion to bytes clamps them. Hue
// is a fraction of a full turn rather than degrees.
struct HsvCase {
  const char* name;
  Color rgb;
  float h, s, v;
};

TEST(Color, RGBToHSVOnTheHexcone) {
  // For "mixed" the maximum is 0.8 and the spread 0.6, so s = 0.6 / 0.8 = 0.75 and h = (4 + (0.2 -
  // 0.4) / 0.6) / 6 = 0.6111. "magenta-ish" gives a negative sector, -0.5, which wraps to 5.5 / 6.
  const HsvCase cases[] = {
      {"black", {0, 0, 0}, 0, 0, 0},
      {"white", {1, 1, 1}, 0, 0, 1},
      {"grey", {0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
      {"red", {1, 0, 0}, 0, 1, 1},
      {"green", {0, 1, 0}, 1.0f / 3.0f, 1, 1},
      {"blue", {0, 0, 1}, 2.0f / 3.0f, 1, 1},
      {"magenta-ish", {1, 0, 0.5f}, 11.0f / 12.0f, 1, 1},
      {"mixed", {0.2f, 0.4f, 0.8f}, 0.6111111f, 0.75f, 0.8f},
      {"orange", {1, 0.5f, 0}, 1.0f / 12.0f, 1, 1},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 makes an output that was never written fail its check.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_GE(h, 0.0f);
    // Hue is half-open: a full turn must be reported as 0, not 1.
    EXPECT_LT(h, 1.0f);
    EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1.0f), 1e-5f));
  }
}

TEST(Color, HSVToRGBWrapsHueAndClampsWithoutHdr) {
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red()));
  EXPECT_TRUE(Near(Color::HSVToRGB(0.5f, 1, 1), Color::cyan()));
  // With the last argument true the value 2 survives; with false it is cut to 1.
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f, true), Color(2, 2, 2, 1)));
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f, false), Color(1, 1, 1, 1)));
  EXPECT_TRUE(Near(Color::HSVToRGB(0.3f, 1, 0), Color(0, 0, 0, 1)));
}

struct HtmlCase {
  const char* text;
  bool ok;
  Color32 value;
};

TEST(Color, TryParseHtmlStringAcceptsEachHexLengthAndNames) {
  // Short forms double each digit, so 8 becomes 0x88 = 136, and a missing alpha means 255. Names
  // ignore case, and hex digits need the leading hash.
  const HtmlCase cases[] = {
      {"#F00", true, {255, 0, 0, 255}},
      {"#0f08", true, {0, 255, 0, 136}},
      {"#1A2B3C", true, {0x1A, 0x2B, 0x3C, 255}},
      {"#1a2b3c4d", true, {0x1A, 0x2B, 0x3C, 0x4D}},
      {"red", true, {255, 0, 0, 255}},
      {"Lime", true, {0, 255, 0, 255}},
      {"grey", true, {128, 128, 128, 255}},
      {"", false, {}},
      {"#", false, {}},
      {"#12", false, {}},
      {"#12345", false, {}},
      {"#1234567", false, {}},
      {"#123456789", false, {}},
      {"#GG0000", false, {}},
      {"FF0000", false, {}},
      {"#FF 000", false, {}},
      {"notacolour", false, {}},
  };
  for (const HtmlCase& c : cases) {
    SCOPED_TRACE(c.text);
    // An unusual colour that shows whether a failed parse touched the output, which must stay as
    // it was.
    Color sentinel{0.25f, 0.5f, 0.75f, 0.125f};
    Color parsed = sentinel;
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.ok);
    if (c.ok) {
      EXPECT_EQ(Color32(parsed), c.value);
    } else {
      EXPECT_EQ(parsed, sentinel);
    }
  }
}

TEST(Color, HtmlStringsAreUpperCaseWithoutHash) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), "336699CC");
  // Out-of-range channels clamp before printing: 2 gives FF and -1 gives 00.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.5f, 1)), "FF0080FF");
  Color round;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString(
      "#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), round));
  EXPECT_TRUE(Near(round, Color(0.2f, 0.4f, 0.6f, 0.8f), 1.0f / 255.0f));
}

TEST(Color, Color32ConversionRoundsAndClamps) {
  EXPECT_EQ(Color32(Color(0.5f, 1.0f, 0.0f, 0.2f)), Color32(128, 255, 0, 51));
  // 0.998 * 255 = 254.49 rounds down to 254, and 0.001 * 255 = 0.255 rounds to 0.
  EXPECT_EQ(Color32(Color(-1.0f, 3.0f, 0.998f, 0.001f)), Color32(0, 255, 254, 0));
  Color c = Color32(255, 0, 51, 255);
  EXPECT_TRUE(Near(c, Color(1, 0, 0.2f, 1)));
  // Alpha comes to 127.5 and is truncated to 127, unlike the conversion from float, which rounds
  // 127.5 up to 128.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

TEST(Color, DefaultsConstantsArithmeticAndLerp) {
  EXPECT_EQ(Color(), Color(0, 0, 0, 0));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
  EXPECT_EQ(Color::grey(), Color::gray());
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::white() * Color::red(), Color::red());
  // Alpha is added like the other channels and is not clamped, so 1 + 1 = 2.
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), Color(2, 2, 2, 1));
  EXPECT_FLOAT_EQ(Color(1, 1, 1).grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
}

}  // namespace
}  // namespace engine
