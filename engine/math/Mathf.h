// Scalar math of the engine: constants, clamping and interpolation, angle helpers,
// rounding that never invokes undefined behaviour, and powers of two.
#pragma once

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

/// Scalar helpers; every angle is in degrees unless the name says otherwise.
struct Mathf {
  /// The ratio of a circle's circumference to its diameter.
  static constexpr float PI = 3.14159274f;
  /// Multiply degrees by this to get radians.
  static constexpr float Deg2Rad = 0.017453292f;
  /// Multiply radians by this to get degrees.
  static constexpr float Rad2Deg = 57.29578f;
  /// The smallest positive float (a denormal), 1.4e-45.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  /// Positive infinity.
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  /// Negative infinity.
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  /// Absolute value.
  static float Abs(float f) { return std::fabs(f); }
  /// Absolute value; `Abs(INT_MIN)` saturates to `INT_MAX`.
  static constexpr int Abs(int v) { return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v); }
  /// Smaller of two values.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  /// Smaller of two values.
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  /// Smallest of a list; 0 for an empty list.
  static float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
  }
  /// Smallest of a list; 0 for an empty list.
  static int Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
  }
  /// Larger of two values.
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  /// Larger of two values.
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  /// Largest of a list; 0 for an empty list.
  static float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
  }
  /// Largest of a list; 0 for an empty list.
  static int Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
  }
  /// `value` limited to [min, max].
  static constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  /// `value` limited to [min, max].
  static constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  /// `value` limited to [0, 1].
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  /// Linear interpolation with t clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  /// Linear interpolation; t may leave [0, 1].
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where `value` lies between a and b, in [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  /// Lerp of angles in degrees along the shortest way round; t clamped to [0, 1].
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  /// `t` wrapped into [0, length] (like a modulo that is never negative).
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  /// `t` bounced back and forth between 0 and `length`.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  /// Shortest signed difference from `current` to `target`, degrees in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  /// `current` moved toward `target` by at most `maxDelta` (negative pushes away).
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  /// MoveTowards for angles in degrees, along the shortest way round.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float deltaAngle = DeltaAngle(current, target);
    if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
    target = current + deltaAngle;
    return MoveTowards(current, target, maxDelta);
  }
  /// Hermite interpolation between from and to; t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  /// Critically damped spring toward `target`; `smoothTime` and `deltaTime` in seconds,
  /// `maxSpeed` in units per second (pass `Mathf::Infinity` for no limit).
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      currentVelocity = 0.0f;
    }
    return output;
  }
  /// SmoothDamp for angles in degrees.
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
  }
  /// |a − b| < max(1e-6·max(|a|, |b|), 8·Epsilon).
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  /// 1 for zero and positive values, −1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  /// Square root.
  static float Sqrt(float f) { return std::sqrt(f); }
  /// f raised to the power p.
  static float Pow(float f, float p) { return std::pow(f, p); }
  /// e raised to the power p.
  static float Exp(float p) { return std::exp(p); }
  /// Natural logarithm.
  static float Log(float f) { return std::log(f); }
  /// Logarithm of f in base p.
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  /// Base-10 logarithm.
  static float Log10(float f) { return std::log10(f); }
  /// Sine of an angle in radians.
  static float Sin(float f) { return std::sin(f); }
  /// Cosine of an angle in radians.
  static float Cos(float f) { return std::cos(f); }
  /// Tangent of an angle in radians.
  static float Tan(float f) { return std::tan(f); }
  /// Arc-sine, radians.
  static float Asin(float f) { return std::asin(f); }
  /// Arc-cosine, radians.
  static float Acos(float f) { return std::acos(f); }
  /// Arc-tangent, radians.
  static float Atan(float f) { return std::atan(f); }
  /// Angle in radians of the vector (x, y), in [−π, π].
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  /// Largest integer value not above f.
  static float Floor(float f) { return std::floor(f); }
  /// Smallest integer value not below f.
  static float Ceil(float f) { return std::ceil(f); }
  /// Nearest integer value; halves go to the even integer.
  static float Round(float f) {
    float r = std::floor(f);
    float diff = f - r;
    if (diff > 0.5f) return r + 1.0f;
    if (diff < 0.5f) return r;
    return std::fmod(r, 2.0f) == 0.0f ? r : r + 1.0f;
  }
  /// Floor as an int; 0 for NaN, saturated at INT_MIN / INT_MAX.
  static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
  /// Ceil as an int; 0 for NaN, saturated at INT_MIN / INT_MAX.
  static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
  /// Round (halves to even) as an int; 0 for NaN, saturated at INT_MIN / INT_MAX.
  static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }

  /// True for 1, 2, 4, 8, …; false for zero and negatives.
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  /// Smallest power of two ≥ value; 0 for values ≤ 0; saturates at 2^30.
  static int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
  }
  /// Nearest power of two (ties go up); 0 for values ≤ 0.
  static int ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    if (next < value) return next;  // saturated
    int prev = next >> 1;
    return (value - prev < next - value) ? prev : next;
  }

  /// sRGB (gamma) component to linear light.
  static float GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
  }
  /// Linear-light component to sRGB (gamma).
  static float LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
  }

  /// Classic 2D Perlin noise, in [0, 1]; integer lattice points give 0.5.
  static float PerlinNoise(float x, float y);

 private:
  static int ToIntSaturated(float integral) {
    if (std::isnan(integral)) return 0;
    if (integral >= 2147483648.0f) return INT_MAX;
    if (integral < -2147483648.0f) return INT_MIN;
    return static_cast<int>(integral);
  }
};

}  // namespace engine
