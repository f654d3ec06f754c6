// Penner's easing equations and flash eases, over a unit duration.
#include "engine/math/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Maps linear progress to eased progress through the switch in `EaseValue`, keeping no state
// between calls. The polynomial InOut cases double t and join an in-curve to an out-curve at the
// middle, and the bounce cases are all built from `OutBounce`. The flash cases go through
// `FlashEase`, which folds t into one of `count` steps and shapes it, then through
// `WeightedFlash`, which fades the result from step to step.
constexpr float kPiOver2 = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas of equal steepness; 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75.
// Each later one is centred on its own interval and raised to meet 1 at both ends: the second dips
// to 0.75 at t = 1.5/2.75.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Reverses both time and value, so the start is 1 - OutBounce(1) = 0.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Shifts the sine so that amplitude * sin(-phase * 2π / period) is exactly -1, which makes the
// elastic curves meet their end values. The amplitude must be at least 1, or asin has no result;
// callers handle smaller ones themselves.
float ElasticPhase(float amplitude, float period) { return period / kTwoPi * std::asin(1.0f / amplitude); }

// Shared by the flash eases: splits t into `count` half-waves and weights the result.
float WeightedFlash(float count, float period, int stepIndex, float dir, float res) {
  float easedRes = 0.0f;
  float finalDecimals = 0.0f;
  // Use the previous step for odd counts so the way back is not clamped.
  if (dir > 0.0f && static_cast<int>(count) % 2 == 0) {
    ++stepIndex;
  } else if (dir < 0.0f && static_cast<int>(count) % 2 != 0) {
    ++stepIndex;
  }
  if (period > 0.0f) {
    float truncated = std::trunc(count);
    finalDecimals = count - truncated;
    // An odd whole count gives 1 here, so the next line adds stepIndex / count and a full weight
    // settles at 1; an even whole count adds nothing and settles at 0.
    if (std::fmod(truncated, 2.0f) > 0.0f) finalDecimals = 1.0f - finalDecimals;
    finalDecimals = (finalDecimals * static_cast<float>(stepIndex)) / count;
    // Later steps get less weight. With count 4, the index adjusted above is 2, 2, 4, 4, so the
    // first rise and fall are scaled by 2/4 and the second pair by 0.
    easedRes = (res * (count - static_cast<float>(stepIndex))) / count;
  } else if (period < 0.0f) {
    period = -period;
    // A negative period fades the other way: with count 4 the weights are 2/4, 2/4, 1, 1.
    easedRes = (res * static_cast<float>(stepIndex)) / count;
  }
  // The period blends between the plain and the weighted value. At 0 neither branch ran, and the
  // product below is 0, so res passes through.
  float diff = easedRes - res;
  res += diff * period + finalDecimals;
  return res > 1.0f ? 1.0f : res;
}

enum class FlashShape { Linear, In, Out, InOut };

float FlashEase(FlashShape shape, float t, float count, float period) {
  // Written as a negation so that NaN also becomes 1; the divisions by count need it positive.
  if (!(count > 0.0f)) count = 1.0f;
  int stepIndex = Mathf::CeilToInt(t * count);
  float stepDuration = 1.0f / count;
  // Makes t relative to the start of its step. With count 3 and t = 0.6 the step is 2, a falling
  // one: t becomes 0.267, then -0.067, then 0.067, so x is 0.2. At t = 0 the index is 0, which
  // also counts as falling and gives x = 0.
  t -= stepDuration * static_cast<float>(stepIndex - 1);
  float dir = (stepIndex % 2 != 0) ? 1.0f : -1.0f;
  if (dir < 0.0f) t -= stepDuration;
  t *= dir;
  float x = t / stepDuration;
  float res;
  switch (shape) {
    case FlashShape::Linear:
      res = x;
      break;
    case FlashShape::In:
      res = x * x;
      break;
    case FlashShape::Out:
      res = -x * (x - 2.0f);
      break;
    default: {
      float h = x * 2.0f;
      if (h < 1.0f) {
        res = 0.5f * h * h;
      } else {
        h -= 1.0f;
        res = -0.5f * (h * (h - 2.0f) - 1.0f);
      }
      break;
    }
  }
  return WeightedFlash(count, period, stepIndex, dir, res);
}

}  // namespace

float EaseValue(Ease ease, float t, float s, float period) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return -std::cos(t * kPiOver2) + 1.0f;
    case Ease::OutSine:
      return std::sin(t * kPiOver2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // t now runs from 0 to 2, with the in-curve below 1 and the out-curve after it; both give
      // 0.5 at the join.
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      // Puts the end of the curve at t = 0. At the middle t is -1, and 0.5 * (-1 + 2) = 0.5
      // matches the first half.
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1.0f;
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // The power gives about 0.001 at t = 0, so the exact start is returned separately.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : -std::pow(2.0f, -10.0f * t) + 1.0f;
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      t -= 1.0f;
      return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
    case Ease::InCirc:
      // The Max keeps progress outside [0, 1] from taking the root of a negative number.
      return -(std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)) - 1.0f);
    case Ease::OutCirc:
      t -= 1.0f;
      return std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
    case Ease::InOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(Mathf::Max(0.0f, 1.0f - t * t)) + 1.0f);
    case Ease::InElastic: {
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      if (period == 0.0f) period = 0.3f;
      float amplitude = s, phase;
      if (amplitude < 1.0f) {
        amplitude = 1.0f;
        // The same phase `ElasticPhase` gives for amplitude 1, as asin(1) is a quarter turn.
        phase = period / 4.0f;
      } else {
        phase = ElasticPhase(amplitude, period);
      }
      t -= 1.0f;
      return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - phase) * kTwoPi / period));
    }
    case Ease::OutElastic: {
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      if (period == 0.0f) period = 0.3f;
      float amplitude = s, phase;
      if (amplitude < 1.0f) {
        amplitude = 1.0f;
        phase = period / 4.0f;
      } else {
        phase = ElasticPhase(amplitude, period);
      }
      return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * kTwoPi / period) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f) return 0.0f;
      t *= 2.0f;
      // t is already doubled, so 2 is the end.
      if (t == 2.0f) return 1.0f;
      if (period == 0.0f) period = 0.3f * 1.5f;
      float amplitude = s, phase;
      if (amplitude < 1.0f) {
        amplitude = 1.0f;
        phase = period / 4.0f;
      } else {
        phase = ElasticPhase(amplitude, period);
      }
      t -= 1.0f;
      if (t < 0.0f)
        return -0.5f * (amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - phase) * kTwoPi / period));
      return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * kTwoPi / period) * 0.5f + 1.0f;
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), which is the pull back below the start; for s = 1.70158
      // that lasts until about t = 0.63.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
      t -= 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
      t -= 2.0f;
      return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
      return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
      return FlashEase(FlashShape::Linear, t, s, period);
    case Ease::InFlash:
      return FlashEase(FlashShape::In, t, s, period);
    case Ease::OutFlash:
      return FlashEase(FlashShape::Out, t, s, period);
    case Ease::InOutFlash:
      return FlashEase(FlashShape::InOut, t, s, period);
    case Ease::INTERNAL_Zero:
      return 1.0f;
    case Ease::INTERNAL_Custom:
      return t;
  }
  // Reached only by a number outside the enum cast to `Ease`; it eases linearly.
  return t;
}

}  // namespace engine
