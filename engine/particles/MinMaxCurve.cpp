// Varying values and colours of particle modules.
#include "engine/particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/MinMaxGradient.h"

namespace engine {

namespace {
// Implements particle values and colours that pick between fixed bounds or sample curves and
// gradients. Constructors set the mode and clone what they are given, and the copy operations
// clone again, so instances made this way share no curve or gradient; a null pointer stays null.
// `Evaluate` then switches on the mode, using `time` to sample and `lerpFactor` to blend the
// bounds. The type registrations at the end expose the same fields by name.
AnimationCurvePtr CloneCurve(const AnimationCurvePtr& c) { return c ? c->Clone() : nullptr; }
GradientPtr CloneGradient(const GradientPtr& g) { return g ? g->Clone() : nullptr; }
// A missing curve reads as 0, so evaluation needs no null checks of its own.
float CurveAt(const AnimationCurvePtr& c, float t) { return c ? c->Evaluate(t) : 0.0f; }
}  // namespace

// Both bounds get the value, so switching the mode to two constants later still yields it.
MinMaxCurve::MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
MinMaxCurve::MinMaxCurve(float min, float max)
    : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
MinMaxCurve::MinMaxCurve(float multiplier, const AnimationCurvePtr& curve)
    : mode(ParticleSystemCurveMode::Curve), curveMax(CloneCurve(curve)), curveMultiplier(multiplier) {}
MinMaxCurve::MinMaxCurve(float multiplier, const AnimationCurvePtr& min, const AnimationCurvePtr& max)
    : mode(ParticleSystemCurveMode::TwoCurves),
      curveMin(CloneCurve(min)),
      curveMax(CloneCurve(max)),
      curveMultiplier(multiplier) {}

// Members are listed by hand because the pointers need cloning; a new field must be added here or
// copies, including copy assignment, will lose it.
MinMaxCurve::MinMaxCurve(const MinMaxCurve& other)
    : mode(other.mode),
      constantMin(other.constantMin),
      constantMax(other.constantMax),
      curveMin(CloneCurve(other.curveMin)),
      curveMax(CloneCurve(other.curveMax)),
      curveMultiplier(other.curveMultiplier) {}

MinMaxCurve& MinMaxCurve::operator=(const MinMaxCurve& other) {
  if (this != &other) {
    // Cloning finishes before this value is touched, so an exception while cloning leaves it
    // unchanged.
    MinMaxCurve copy(other);
    *this = std::move(copy);
  }
  return *this;
}

float MinMaxCurve::Evaluate(float time, float lerpFactor) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant:
      return constantMax;
    case ParticleSystemCurveMode::TwoConstants:
      // With bounds 2 and 6 and a factor of 0.25 this gives 3; the factor is not clamped, so one
      // outside [0, 1] overshoots the bounds.
      return constantMin + (constantMax - constantMin) * lerpFactor;
    case ParticleSystemCurveMode::Curve:
      return CurveAt(curveMax, time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves: {
      float lo = CurveAt(curveMin, time), hi = CurveAt(curveMax, time);
      return (lo + (hi - lo) * lerpFactor) * curveMultiplier;
    }
  }
  // Reached only when `mode` holds a number outside the enum.
  return 0.0f;
}

float MinMaxCurve::multiplier() const {
  if (mode == ParticleSystemCurveMode::Constant || mode == ParticleSystemCurveMode::TwoConstants)
    return constantMax;
  return curveMultiplier;
}

void MinMaxCurve::set_multiplier(float value) {
  switch (mode) {
    case ParticleSystemCurveMode::Constant:
      constantMin = constantMax = value;
      break;
    case ParticleSystemCurveMode::TwoConstants:
      if (constantMax != 0.0f) {
        // Must run before `constantMax` is overwritten, as the ratio needs the old value: bounds 2
        // and 4 set to 8 become 4 and 8.
        constantMin *= value / constantMax;
        constantMax = value;
      } else {
        // An upper bound of 0 offers no ratio to keep and would divide by zero, so both bounds
        // collapse to the new value.
        constantMin = constantMax = value;
      }
      break;
    default:
      curveMultiplier = value;
      break;
  }
}

float MinMaxCurve::MaxValue() const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant:
      return constantMax;
    case ParticleSystemCurveMode::TwoConstants:
      return std::max(constantMin, constantMax);
    default: {
      // Starting below every finite value lets a curve that stays negative report its true
      // negative peak.
      float best = -INFINITY;
      // Seventeen samples, 1/16 apart and including both ends; a narrow peak between two samples
      // can be missed, so the result is an estimate.
      for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16.0f;
        // The multiplier goes in before the comparison because a negative one turns the curve's
        // lowest point into the largest value.
        best = std::max(best, CurveAt(curveMax, t) * curveMultiplier);
        // The lower curve is sampled too, since nothing forces it to stay below the upper one.
        if (mode == ParticleSystemCurveMode::TwoCurves)
          best = std::max(best, CurveAt(curveMin, t) * curveMultiplier);
      }
      return best;
    }
  }
}

MinMaxGradient::MinMaxGradient(Color color) : colorMin(color), colorMax(color) {}
MinMaxGradient::MinMaxGradient(Color min, Color max)
    : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
MinMaxGradient::MinMaxGradient(const GradientPtr& gradient)
    : mode(ParticleSystemGradientMode::Gradient), gradientMax(CloneGradient(gradient)) {}
MinMaxGradient::MinMaxGradient(const GradientPtr& min, const GradientPtr& max)
    : mode(ParticleSystemGradientMode::TwoGradients),
      gradientMin(CloneGradient(min)),
      gradientMax(CloneGradient(max)) {}

MinMaxGradient::MinMaxGradient(const MinMaxGradient& other)
    : mode(other.mode),
      colorMin(other.colorMin),
      colorMax(other.colorMax),
      gradientMin(CloneGradient(other.gradientMin)),
      gradientMax(CloneGradient(other.gradientMax)) {}

MinMaxGradient& MinMaxGradient::operator=(const MinMaxGradient& other) {
  if (this != &other) {
    // Same copy-then-move scheme as the curve type, with the gradients cloned first.
    MinMaxGradient copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
  // A missing gradient reads as white, which leaves a colour unchanged when used as a tint.
  auto at = [](const GradientPtr& g, float t) { return g ? g->Evaluate(t) : Color::white(); };
  switch (mode) {
    case ParticleSystemGradientMode::Color:
      return colorMax;
    case ParticleSystemGradientMode::TwoColors:
      return Color::LerpUnclamped(colorMin, colorMax, lerpFactor);
    case ParticleSystemGradientMode::Gradient:
      return at(gradientMax, time);
    case ParticleSystemGradientMode::TwoGradients:
      return Color::LerpUnclamped(at(gradientMin, time), at(gradientMax, time), lerpFactor);
    case ParticleSystemGradientMode::RandomColor:
      // The factor serves as the position along the gradient and `time` is ignored, so a particle
      // that keeps its factor keeps its colour.
      return at(gradientMax, lerpFactor);
  }
  return Color::white();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MinMaxCurve) {
  type.Field("mode", &engine::MinMaxCurve::mode);
  type.Field("constantMin", &engine::MinMaxCurve::constantMin);
  type.Field("constantMax", &engine::MinMaxCurve::constantMax);
  type.Field("curveMin", &engine::MinMaxCurve::curveMin);
  type.Field("curveMax", &engine::MinMaxCurve::curveMax);
  type.Field("curveMultiplier", &engine::MinMaxCurve::curveMultiplier);
}

ENGINE_REGISTER_TYPE(engine::MinMaxGradient) {
  type.Field("mode", &engine::MinMaxGradient::mode);
  type.Field("colorMin", &engine::MinMaxGradient::colorMin);
  type.Field("colorMax", &engine::MinMaxGradient::colorMax);
  type.Field("gradientMin", &engine::MinMaxGradient::gradientMin);
  type.Field("gradientMax", &engine::MinMaxGradient::gradientMax);
}
