// A tween effect that changes a light's colour, along a gradient or between two colours; the light
// is found by ID in the scene's light registry or set directly.
#pragma once

#include <string>

#include "components/tweens/TweenEffectBase.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/object/Ref.h"

namespace engine {
class Light;
}

/// Changes a light's colour on the tween scheme of its base (day and mood changes in designer
/// sequences). The light is resolved at the start of every run and kept in `_cachedLight` for that run.
class LightColorTweenEffect : public TweenEffectBase {
 public:
  LightColorTweenEffect();

  /// The light written when `_useLightID` is clear.
  engine::Ref<engine::Light> _light;
  /// Find the light through the scene's `LightIDController` under `_lightID`.
  bool _useLightID = true;
  /// ID of the light's `LightID` tag.
  std::string _lightID = "MainDirectionalLight";
  /// Colour from `_gradient` at the factor instead of from the two colours.
  bool _useGradient = true;
  /// Colour over the factor (evaluated clamped to [0, 1]); empty falls back to the two colours.
  engine::GradientPtr _gradient;
  /// Colour at factor 0 without a gradient.
  engine::Color _startColor = engine::Color::white();
  /// Colour at factor 1 without a gradient.
  engine::Color _endColor = engine::Color::white();
  /// The light the current run writes (run-time; empty when none resolved).
  engine::Ref<engine::Light> _cachedLight;

 protected:
  /// Resolves `_cachedLight`; warns when no light is found (the run then changes no light).
  void BeginRun(bool animated) override;
  /// Writes the light's colour at `factor` (skipped once the light is gone).
  void WriteValue(float factor) override;
};
