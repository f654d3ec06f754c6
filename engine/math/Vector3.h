// A 3D vector of floats in the engine's left-handed space (+X right, +Y up, +Z forward),
// with tolerant equality, normalisation to zero below 1e-5 and clamped Lerp.
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A 3D point, direction or scale.
struct Vector3 {
  /// Right component.
  float x = 0.0f;
  /// Up component.
  float y = 0.0f;
  /// Forward component.
  float z = 0.0f;

  /// Length below which a vector normalises to zero.
  static constexpr float kEpsilon = 1e-5f;
  /// Smallest squared length `Angle` accepts as non-zero.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  /// The zero vector.
  constexpr Vector3() = default;
  /// A vector from its components.
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  /// A vector in the z = 0 plane.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  /// Implicit widening from 2D, z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
  /// Implicit narrowing to 2D: drops z.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT(google-explicit-constructor)

  /// Component by index: 0 x, 1 y, 2 z; other indices throw `std::out_of_range`.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
  }
  /// Component by index: 0 x, 1 y, 2 z; other indices throw `std::out_of_range`.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
  /// Sets all three components.
  void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  /// Length.
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  /// Squared length (cheaper than `magnitude`).
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// This vector at length 1, or zero when its length is ≤ 1e-5.
  Vector3 normalized() const { return Normalize(*this); }
  /// Normalises in place (zero when the length is ≤ 1e-5).
  void Normalize() { *this = Normalize(*this); }

  /// (0, 0, 0).
  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1).
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  /// (0, 1, 0).
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  /// (0, −1, 0).
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  /// (−1, 0, 0).
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  /// (1, 0, 0).
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  /// (0, 0, 1).
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  /// (0, 0, −1).
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  /// (+∞, +∞, +∞).
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  /// (−∞, −∞, −∞).
  static constexpr Vector3 negativeInfinity() {
    return {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
  /// Equal when the squared difference is below 1e-10.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

  /// Multiplies this vector component-wise by `s`.
  void Scale(Vector3 s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }

  /// Dot product.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product; in this left-handed space Cross(up, forward) is right.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Distance between two points.
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  /// Length of `v`.
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  /// Squared length of `v`.
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  /// Linear interpolation, t clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Linear interpolation, t unclamped.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  /// `current` moved toward `target` by at most `maxDistanceDelta`.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = std::sqrt(sqDist);
    return current + to / dist * maxDistanceDelta;
  }
  /// Critically damped spring toward `target`; times in seconds, `maxSpeed` in units per
  /// second (`Mathf::Infinity` for no limit).
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
      output = originalTo;
      currentVelocity = zero();
    }
    return output;
  }
  /// `inDirection` mirrored about the plane with normal `inNormal`.
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
  }
  /// Projection of `v` onto `onNormal`; zero for a zero normal.
  static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    return onNormal * Dot(v, onNormal) / sqrMag;
  }
  /// `v` with its component along `planeNormal` removed; `v` itself for a zero normal.
  static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * Dot(v, planeNormal) / sqrMag;
  }
  /// Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// `v` shortened to at most `maxLength`.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
  }
  /// Unsigned angle between two vectors in degrees, [0, 180]; 0 if either is zero.
  static float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  /// Angle in degrees from `from` to `to`, signed by the turn about `axis` (left-hand rule).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    return unsignedAngle * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  /// Component-wise minimum.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  /// Component-wise maximum.
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  /// `v` at length 1, or zero when its length is ≤ 1e-5.
  static Vector3 Normalize(Vector3 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? v / mag : zero();
  }
  /// Makes `normal` unit length and `tangent` unit length and orthogonal to it.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = Normalize(normal);
    tangent = Normalize(ProjectOnPlane(tangent, normal));
    if (tangent == zero()) {
      Vector3 alt = std::fabs(normal.x) < 0.9f ? right() : up();
      tangent = Normalize(ProjectOnPlane(alt, normal));
    }
  }
};

}  // namespace engine
