// Gradient helpers: two-colour gradients, copies, mirroring and the lower end hue.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

/// Stateless gradient helpers.
class GradientUtilityZyr {
 public:
  /// New gradient with c0 at `startingValue` and c1 at `endingValue`; alpha stays opaque.
  static engine::GradientPtr GradFromColors(engine::Color c0, engine::Color c1, float startingValue = 0.0f,
                                            float endingValue = 1.0f);
  /// New gradient with g's blend mode, alpha keys and colour keys.
  static engine::GradientPtr Clone(const engine::GradientPtr& g);
  /// In place: every key time t becomes 1 − t.
  static void Reverse(const engine::GradientPtr& g);
  /// Mirrors g in place like `Reverse` and returns g itself (no copy; take `Clone` first for one).
  static engine::GradientPtr ReverseToNew(const engine::GradientPtr& g);
  /// h0 (hue at time 0) when below h1 (hue at time 1), else −1 − h1.
  static float LowestGradientHue(const engine::GradientPtr& g);
};
