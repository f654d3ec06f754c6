// Particle module values that vary: a constant, two constants, a curve or two curves,
// with a multiplier on the curves; copying one copies its curves.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Which form a `MinMaxCurve` takes (stored numbers).
enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

/// A value of a particle module: constant, random between two constants, a curve over a normalised time, or
/// random between two curves. Value semantics: copies own their curves.
struct MinMaxCurve {
  /// Which form is used.
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  /// Lower constant (two-constant mode).
  float constantMin = 0.0f;
  /// The constant (constant mode) or the upper constant.
  float constantMax = 0.0f;
  /// Lower curve (two-curve mode).
  AnimationCurvePtr curveMin;
  /// The curve (curve mode) or the upper curve.
  AnimationCurvePtr curveMax;
  /// Factor on the curves.
  float curveMultiplier = 1.0f;

  MinMaxCurve() = default;
  /// A constant.
  MinMaxCurve(float constant);  // NOLINT(google-explicit-constructor)
  /// Random between two constants.
  MinMaxCurve(float min, float max);
  /// A curve times a multiplier.
  MinMaxCurve(float multiplier, const AnimationCurvePtr& curve);
  /// Random between two curves, times a multiplier.
  MinMaxCurve(float multiplier, const AnimationCurvePtr& min, const AnimationCurvePtr& max);
  MinMaxCurve(const MinMaxCurve& other);
  MinMaxCurve& operator=(const MinMaxCurve& other);
  MinMaxCurve(MinMaxCurve&&) noexcept = default;
  MinMaxCurve& operator=(MinMaxCurve&&) noexcept = default;

  /// The constant (the upper one in two-constant mode).
  float constant() const { return constantMax; }
  void set_constant(float value) { constantMax = value; }
  /// The curve (the upper one in two-curve mode); shared with this value, not copied.
  const AnimationCurvePtr& curve() const { return curveMax; }

  /// The value at normalised time `time` with `lerpFactor` in [0, 1] choosing between the two bounds.
  float Evaluate(float time, float lerpFactor = 0.0f) const;
  /// The overall scale: the constant in the constant modes (the upper one), else the curve multiplier.
  float multiplier() const;
  /// Sets the overall scale: the constant (two constants keep their ratio), or the curve multiplier.
  void set_multiplier(float value);
  /// The largest value it can give (curves sampled).
  float MaxValue() const;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ParticleSystemCurveMode, "ParticleSystemCurveMode")
