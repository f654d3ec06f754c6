// Colours: `Color` (RGBA floats, usually [0, 1] but HDR values are allowed), `Color32`
// (RGBA bytes), HSV conversion on the hexcone model, and HTML colour strings.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

/// An RGBA colour of floats; the default is transparent black (0, 0, 0, 0).
struct Color {
  /// Red, [0, 1] for displayable colours.
  float r = 0.0f;
  /// Green, [0, 1] for displayable colours.
  float g = 0.0f;
  /// Blue, [0, 1] for displayable colours.
  float b = 0.0f;
  /// Opacity, 0 transparent to 1 opaque.
  float a = 0.0f;

  /// Transparent black.
  constexpr Color() = default;
  /// A colour from its components; opaque unless `a_` is given.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  /// Implicit conversion to a Vector4 (r, g, b, a).
  constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT
  /// Implicit conversion from a Vector4 (x, y, z, w).
  constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT

  /// Component by index 0–3 (r, g, b, a); other indices throw `std::out_of_range`.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return r;
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      default:
        throw std::out_of_range("Invalid Color index!");
    }
  }
  /// Component by index 0–3 (r, g, b, a); other indices throw `std::out_of_range`.
  float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

  /// (1, 1, 1, 1).
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  /// (0, 0, 0, 1).
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  /// (0, 0, 0, 0).
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (1, 0, 0, 1).
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  /// (0, 1, 0, 1).
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  /// (0, 0, 1, 1).
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  /// The engine's yellow, (1, 235/255, 4/255, 1).
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  /// (0, 1, 1, 1).
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  /// (1, 0, 1, 1).
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  /// (0.5, 0.5, 0.5, 1).
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  /// Same as `gray()`.
  static constexpr Color grey() { return gray(); }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  /// Component-wise product (tinting).
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  Color& operator+=(Color y) { return *this = *this + y; }
  Color& operator-=(Color y) { return *this = *this - y; }
  Color& operator*=(Color y) { return *this = *this * y; }
  Color& operator*=(float d) { return *this = *this * d; }
  Color& operator/=(float d) { return *this = *this / d; }
  /// Equal when the squared difference of the four components is below 1e-10.
  friend constexpr bool operator==(Color x, Color y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
  }
  friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

  /// Linear interpolation of all four components, t clamped to [0, 1].
  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  /// Linear interpolation of all four components, t unclamped.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  /// Perceived brightness, 0.299 r + 0.587 g + 0.114 b.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  /// The largest of r, g and b.
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  /// This colour with r, g, b turned from sRGB to linear light (alpha kept).
  Color linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
  }
  /// This colour with r, g, b turned from linear light to sRGB (alpha kept).
  Color gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
  }

  /// Hexcone HSV of `rgb` (alpha ignored): v = max, s = (max − min)/max (0 for black),
  /// h in [0, 1) (0 for greys).
  static void RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float offset, dominant, one, two;
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
      offset = 4.0f, dominant = rgb.b, one = rgb.r, two = rgb.g;
    } else if (rgb.g > rgb.r) {
      offset = 2.0f, dominant = rgb.g, one = rgb.b, two = rgb.r;
    } else {
      offset = 0.0f, dominant = rgb.r, one = rgb.g, two = rgb.b;
    }
    v = dominant;
    if (v == 0.0f) {
      s = 0.0f;
      h = 0.0f;
      return;
    }
    float smallest = one > two ? two : one;
    float diff = v - smallest;
    if (diff != 0.0f) {
      s = diff / v;
      h = offset + (one - two) / diff;
    } else {
      s = 0.0f;
      h = 0.0f;
    }
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
  }
  /// Opaque colour from hexcone HSV; h wraps round [0, 1). Without `hdr`, r, g, b are
  /// clamped to [0, 1].
  static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
    Color out{v, v, v, 1.0f};
    if (s != 0.0f && v != 0.0f) {
      float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
      int sector = static_cast<int>(std::floor(h6));
      float f = h6 - static_cast<float>(sector);
      sector %= 6;
      float p = v * (1.0f - s);
      float q = v * (1.0f - s * f);
      float t = v * (1.0f - s * (1.0f - f));
      switch (sector) {
        case 0:
          out = {v, t, p, 1.0f};
          break;
        case 1:
          out = {q, v, p, 1.0f};
          break;
        case 2:
          out = {p, v, t, 1.0f};
          break;
        case 3:
          out = {p, q, v, 1.0f};
          break;
        case 4:
          out = {t, p, v, 1.0f};
          break;
        default:
          out = {v, p, q, 1.0f};
          break;
      }
    } else if (v == 0.0f) {
      out = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (!hdr) {
      out.r = Mathf::Clamp01(out.r);
      out.g = Mathf::Clamp01(out.g);
      out.b = Mathf::Clamp01(out.b);
    }
    return out;
  }
};

/// An RGBA colour of bytes (0–255), as stored in textures and vertex colours.
struct Color32 {
  /// Red, 0–255.
  uint8_t r = 0;
  /// Green, 0–255.
  uint8_t g = 0;
  /// Blue, 0–255.
  uint8_t b = 0;
  /// Opacity, 0–255.
  uint8_t a = 0;

  /// Transparent black.
  constexpr Color32() = default;
  /// A colour from its bytes.
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  /// From a float colour: each component clamped to [0, 1], times 255, rounded.
  Color32(Color c)  // NOLINT(google-explicit-constructor)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  /// To a float colour: each byte divided by 255.
  constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// Exact equality of the four bytes.
  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

  /// Byte-wise interpolation (truncated), t clamped to [0, 1].
  static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  /// Byte-wise interpolation (truncated, saturated to 0–255), t unclamped.
  static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
    auto mix = [t](uint8_t p, uint8_t q) {
      float f = Mathf::Clamp(p + (q - p) * t, 0.0f, 255.0f);
      return static_cast<uint8_t>(std::isnan(f) ? 0.0f : f);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
  }

 private:
  static uint8_t ToByte(float f) {
    if (!(f > 0.0f)) return 0;  // also NaN
    if (f >= 1.0f) return 255;
    return static_cast<uint8_t>(Mathf::RoundToInt(f * 255.0f));
  }
};

/// HTML colour strings.
struct ColorUtility {
  /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case; alpha 1 when
  /// absent) or an HTML colour name ("red", "lime", "grey", …, case-insensitive). Returns false
  /// and leaves `color` unchanged for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  /// Upper-case "RRGGBB" of the colour (clamped and rounded to bytes), without '#'.
  static std::string ToHtmlStringRGB(Color color);
  /// Upper-case "RRGGBBAA" of the colour (clamped and rounded to bytes), without '#'.
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
