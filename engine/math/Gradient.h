// Colour gradients over [0, 1]: colour keys and alpha keys, blended or stepped.
// Gradients are shared objects held through `GradientPtr`; `Clone()` makes a copy.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A colour at a position of the gradient (its alpha is ignored).
struct GradientColorKey {
  /// Colour of the key; only r, g, b are used.
  Color color;
  /// Position, [0, 1].
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

/// An opacity at a position of the gradient.
struct GradientAlphaKey {
  /// Opacity, [0, 1].
  float alpha = 1.0f;
  /// Position, [0, 1].
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

/// How a gradient goes from one key to the next. The numbers are stored in data files.
enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient;
/// How gradients are held and shared: copying the pointer shares the gradient.
using GradientPtr = std::shared_ptr<Gradient>;

/// A colour function of t in [0, 1]; new gradients are opaque white.
class Gradient {
 public:
  /// Opaque white: colour keys white at 0 and 1, alpha keys 1 at 0 and 1.
  Gradient();

  /// A new shared opaque-white gradient.
  static GradientPtr Create();
  /// A new shared gradient with the given keys.
  static GradientPtr Create(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                            GradientMode mode = GradientMode::Blend);
  /// A shared, independent copy of this gradient.
  GradientPtr Clone() const;

  /// Colour keys, sorted by time.
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  /// Replaces the colour keys (sorted here).
  void set_colorKeys(std::vector<GradientColorKey> keys);
  /// Alpha keys, sorted by time.
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  /// Replaces the alpha keys (sorted here).
  void set_alphaKeys(std::vector<GradientAlphaKey> keys);
  /// Replaces both key lists (sorted here).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  /// Blend or fixed.
  GradientMode mode = GradientMode::Blend;

  /// Colour at `time` (clamped to [0, 1]). Blend: linear between the keys around it, the end
  /// key's value beyond them. Fixed: the first key whose time ≥ t (the last key past all).
  /// Without colour keys the colour is white; without alpha keys the alpha is 1.
  Color Evaluate(float time) const;

  /// Same mode and keys.
  friend bool operator==(const Gradient& a, const Gradient& b);
  friend bool operator!=(const Gradient& a, const Gradient& b) { return !(a == b); }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
