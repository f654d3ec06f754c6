// A 2D vector of floats with the engine's vector semantics (tolerant equality,
// normalisation to zero below 1e-5, clamped Lerp).
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

/// A 2D point or direction; also used for screen positions in pixels.
struct Vector2 {
  /// Horizontal component.
  float x = 0.0f;
  /// Vertical component.
  float y = 0.0f;

  /// Length below which a vector normalises to zero.
  static constexpr float kEpsilon = 1e-5f;
  /// Smallest squared length `Angle` accepts as non-zero.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  /// The zero vector.
  constexpr Vector2() = default;
  /// A vector from its components.
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  /// Component by index: 0 is x, 1 is y; other indices throw `std::out_of_range`.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
  }
  /// Component by index: 0 is x, 1 is y; other indices throw `std::out_of_range`.
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }
  /// Sets both components.
  void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  /// Length.
  float magnitude() const { return std::sqrt(x * x + y * y); }
  /// Squared length (cheaper than `magnitude`).
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// This vector at length 1, or zero when its length is ≤ 1e-5.
  Vector2 normalized() const { return Normalize(*this); }
  /// Normalises in place (zero when the length is ≤ 1e-5).
  void Normalize() { *this = Normalize(*this); }

  /// (0, 0).
  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  /// (1, 1).
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  /// (0, 1).
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  /// (0, −1).
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  /// (−1, 0).
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  /// (1, 0).
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  /// (+∞, +∞).
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  /// (−∞, −∞).
  static constexpr Vector2 negativeInfinity() { return {-Mathf::Infinity, -Mathf::Infinity}; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  /// Component-wise product.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  /// Component-wise quotient.
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  /// Equal when the squared difference is below 1e-10.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

  /// Multiplies this vector component-wise by `s`.
  void Scale(Vector2 s) {
    x *= s.x;
    y *= s.y;
  }

  /// Dot product.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Distance between two points.
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  /// Linear interpolation, t clamped to [0, 1].
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Linear interpolation, t unclamped.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  /// `current` moved toward `target` by at most `maxDistanceDelta`.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = std::sqrt(sqDist);
    return current + to / dist * maxDistanceDelta;
  }
  /// Critically damped spring toward `target`; times in seconds, `maxSpeed` in units per
  /// second (`Mathf::Infinity` for no limit).
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
      output = originalTo;
      currentVelocity = zero();
    }
    return output;
  }
  /// `inDirection` mirrored about the line with normal `inNormal`.
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
  }
  /// The vector turned 90° counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  /// Projection of `v` onto `onNormal`; zero for a zero normal.
  static constexpr Vector2 Project(Vector2 v, Vector2 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    return onNormal * Dot(v, onNormal) / sqrMag;
  }
  /// Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  /// `v` shortened to at most `maxLength`.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
  }
  /// Unsigned angle between two vectors in degrees, [0, 180]; 0 if either is zero.
  static float Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  /// Angle in degrees, positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  /// Component-wise minimum.
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  /// Component-wise maximum.
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  /// `v` at length 1, or zero when its length is ≤ 1e-5.
  static Vector2 Normalize(Vector2 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? v / mag : zero();
  }
};

}  // namespace engine
