// Colour helpers in HSV (hue, saturation, value in [0, 1]); alpha is always kept.
#pragma once

#include <vector>

#include "engine/math/Color.h"

/// Stateless colour helpers.
class ColorUtilityZyr {
 public:
  /// Hue of `other` minus hue of `c` (−1 … 1, no wrapping).
  static float HueDifferenceToColor(engine::Color c, engine::Color other);
  /// HSV saturation of `c`.
  static float Saturation(engine::Color c);
  /// Copy of `c` with its HSV value replaced.
  static engine::Color SetHSVValue(engine::Color c, float value);
  /// Copy of `c` with its HSV saturation replaced.
  static engine::Color SetHSVSaturation(engine::Color c, float value);
  /// Copy of `c` with hue (h + deltaHue + 1) wrapped into [0, 1).
  static engine::Color ShiftHueBy(engine::Color c, float deltaHue);
  /// In place: every alpha set to `a`.
  static void SetColorAlpha(std::vector<engine::Color>& colors, float a);
  /// In place: every colour's HSV value set to `v`.
  static void SetColorValue(std::vector<engine::Color>& colors, float v);
  /// In place: the saturation of every colour that has some set to `s` (greys stay grey).
  static void SetColorSaturation(std::vector<engine::Color>& colors, float s);
};
