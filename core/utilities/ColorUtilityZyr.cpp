// HSV colour helpers.
#include "core/utilities/ColorUtilityZyr.h"

#include <cmath>

namespace {
struct Hsv {
  float h, s, v;
};
// Alpha is not part of the result, so callers hand `c.a` to `FromHsv` to keep it.
Hsv ToHsv(engine::Color c) {
  Hsv r{};
  engine::Color::RGBToHSV(c, r.h, r.s, r.v);
  return r;
}
engine::Color FromHsv(Hsv hsv, float alpha) {
  engine::Color out = engine::Color::HSVToRGB(hsv.h, hsv.s, hsv.v);
  out.a = alpha;
  return out;
}
}  // namespace

// Hues 0.9 and 0.1 give -0.8, not the short way round of 0.2.
float ColorUtilityZyr::HueDifferenceToColor(engine::Color c, engine::Color other) { return ToHsv(other).h - ToHsv(c).h; }

float ColorUtilityZyr::Saturation(engine::Color c) { return ToHsv(c).s; }

// A value of 0 gives black, which loses hue and saturation; raising the value again then yields a
// grey.
engine::Color ColorUtilityZyr::SetHSVValue(engine::Color c, float value) {
  Hsv hsv = ToHsv(c);
  hsv.v = value;
  return FromHsv(hsv, c.a);
}

engine::Color ColorUtilityZyr::SetHSVSaturation(engine::Color c, float value) {
  Hsv hsv = ToHsv(c);
  hsv.s = value;
  return FromHsv(hsv, c.a);
}

engine::Color ColorUtilityZyr::ShiftHueBy(engine::Color c, float deltaHue) {
  Hsv hsv = ToHsv(c);
  // Subtracting the floor wraps in both directions: 0.9 + 0.2 + 1 = 2.1 becomes 0.1, and 0.1 - 2.5
  // + 1 = -1.4 becomes 0.6.
  float h = hsv.h + deltaHue + 1.0f;
  h -= std::floor(h);
  hsv.h = h;
  return FromHsv(hsv, c.a);
}

void ColorUtilityZyr::SetColorAlpha(std::vector<engine::Color>& colors, float a) {
  for (engine::Color& c : colors) c.a = a;
}

void ColorUtilityZyr::SetColorValue(std::vector<engine::Color>& colors, float v) {
  for (engine::Color& c : colors) c = SetHSVValue(c, v);
}

void ColorUtilityZyr::SetColorSaturation(std::vector<engine::Color>& colors, float s) {
  // A grey has no hue of its own, so saturating it would tint it with an arbitrary one.
  for (engine::Color& c : colors)
    if (Saturation(c) > 0.0f) c = SetHSVSaturation(c, s);
}
