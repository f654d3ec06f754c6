// Particle module colours that vary: a colour, two colours, a gradient, two gradients or a
// random colour of a gradient; copying one copies its gradients.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Which form a `MinMaxGradient` takes (stored numbers).
enum class ParticleSystemGradientMode {
  Color = 0,
  Gradient = 1,
  TwoColors = 2,
  TwoGradients = 3,
  RandomColor = 4
};

/// A colour of a particle module. Value semantics: copies own their gradients.
struct MinMaxGradient {
  /// Which form is used.
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  /// Lower colour (two-colour mode).
  Color colorMin = Color::white();
  /// The colour (colour mode) or the upper colour.
  Color colorMax = Color::white();
  /// Lower gradient (two-gradient mode).
  GradientPtr gradientMin;
  /// The gradient (gradient and random-colour modes) or the upper gradient.
  GradientPtr gradientMax;

  MinMaxGradient() = default;
  /// One colour.
  MinMaxGradient(Color color);  // NOLINT(google-explicit-constructor)
  /// Random between two colours.
  MinMaxGradient(Color min, Color max);
  /// A gradient over normalised time.
  MinMaxGradient(const GradientPtr& gradient);  // NOLINT(google-explicit-constructor)
  /// Random between two gradients.
  MinMaxGradient(const GradientPtr& min, const GradientPtr& max);
  MinMaxGradient(const MinMaxGradient& other);
  MinMaxGradient& operator=(const MinMaxGradient& other);
  MinMaxGradient(MinMaxGradient&&) noexcept = default;
  MinMaxGradient& operator=(MinMaxGradient&&) noexcept = default;

  /// The colour (the upper one in two-colour mode).
  Color color() const { return colorMax; }
  void set_color(Color value) { colorMax = value; }

  /// The colour at normalised time `time`; `lerpFactor` in [0, 1] picks between the bounds (and the random
  /// colour).
  Color Evaluate(float time, float lerpFactor = 0.0f) const;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ParticleSystemGradientMode, "ParticleSystemGradientMode")
