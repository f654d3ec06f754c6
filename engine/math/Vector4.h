// A 4D vector of floats (homogeneous points, shader parameters, matrix rows and columns).
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A 4D vector; converts implicitly to and from Vector2 and Vector3 (missing parts 0).
struct Vector4 {
  /// First component.
  float x = 0.0f;
  /// Second component.
  float y = 0.0f;
  /// Third component.
  float z = 0.0f;
  /// Fourth component (1 for a homogeneous point, 0 for a direction).
  float w = 0.0f;

  /// Length below which a vector normalises to zero.
  static constexpr float kEpsilon = 1e-5f;

  /// The zero vector.
  constexpr Vector4() = default;
  /// A vector from its components.
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  /// A vector with w = 0.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  /// A vector with z = w = 0.
  constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
  /// Implicit widening from 3D, w = 0.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT
  /// Implicit widening from 2D, z = w = 0.
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}  // NOLINT
  /// Implicit narrowing to 3D: drops w.
  constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT
  /// Implicit narrowing to 2D: drops z and w.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT

  /// Component by index 0–3; other indices throw `std::out_of_range`.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        throw std::out_of_range("Invalid Vector4 index!");
    }
  }
  /// Component by index 0–3; other indices throw `std::out_of_range`.
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }
  /// Sets all four components.
  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  /// Length.
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Squared length.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  /// This vector at length 1, or zero when its length is ≤ 1e-5.
  Vector4 normalized() const { return Normalize(*this); }
  /// Normalises in place (zero when the length is ≤ 1e-5).
  void Normalize() { *this = Normalize(*this); }

  /// (0, 0, 0, 0).
  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1, 1).
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  /// All components +∞.
  static constexpr Vector4 positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  /// All components −∞.
  static constexpr Vector4 negativeInfinity() {
    return {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  Vector4& operator+=(Vector4 b) { return *this = *this + b; }
  Vector4& operator-=(Vector4 b) { return *this = *this - b; }
  Vector4& operator*=(float d) { return *this = *this * d; }
  Vector4& operator/=(float d) { return *this = *this / d; }
  /// Equal when the squared difference is below 1e-10.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

  /// Multiplies this vector component-wise by `s`.
  void Scale(Vector4 s) { *this = Scale(*this, s); }

  /// Dot product.
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Distance between two points.
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  /// Linear interpolation, t clamped to [0, 1].
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Linear interpolation, t unclamped.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  /// `current` moved toward `target` by at most `maxDistanceDelta`.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
  }
  /// Projection of `a` onto `b`; zero for a zero `b`.
  static constexpr Vector4 Project(Vector4 a, Vector4 b) {
    float sqrMag = Dot(b, b);
    if (sqrMag < Mathf::Epsilon) return zero();
    return b * (Dot(a, b) / sqrMag);
  }
  /// Component-wise product.
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  /// Component-wise minimum.
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  /// Component-wise maximum.
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  /// `v` at length 1, or zero when its length is ≤ 1e-5.
  static Vector4 Normalize(Vector4 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? v / mag : zero();
  }
};

}  // namespace engine
