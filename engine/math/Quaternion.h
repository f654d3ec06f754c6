// Rotations as unit quaternions in the engine's left-handed space. Euler angles are in
// degrees, applied Z, then X, then Y (R = Ry·Rx·Rz), and read back in [0, 360).
#pragma once

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A rotation; `identity()` is no rotation. Equality is |dot| > 1 − 1e-6.
struct Quaternion {
  /// Vector part, x.
  float x = 0.0f;
  /// Vector part, y.
  float y = 0.0f;
  /// Vector part, z.
  float z = 0.0f;
  /// Scalar part.
  float w = 0.0f;

  /// Tolerance of `==` on the dot product.
  static constexpr float kEpsilon = 1e-6f;

  /// All components zero (not a rotation; use `identity()`).
  constexpr Quaternion() = default;
  /// A quaternion from its components.
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  /// Component by index 0–3 (x, y, z, w); other indices throw `std::out_of_range`.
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
        throw std::out_of_range("Invalid Quaternion index!");
    }
  }
  /// Component by index 0–3 (x, y, z, w); other indices throw `std::out_of_range`.
  float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }
  /// Sets all four components.
  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  /// No rotation.
  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  /// Hamilton product: rotating by `rhs` first, then by `lhs`.
  friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
  }
  Quaternion& operator*=(Quaternion rhs) { return *this = *this * rhs; }
  /// `point` rotated by `rotation`.
  friend constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
    float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
    float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
  }
  /// Same rotation: |dot| > 1 − 1e-6.
  friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 1.0f - kEpsilon; }
  friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

  /// Four-component dot product.
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Rotation of `angle` degrees about `axis` (left-hand rule); identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  /// Rotation by Euler angles in degrees: z about Z, then x about X, then y about Y.
  static Quaternion Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
  }
  /// Rotation by Euler angles in degrees (see the three-float form).
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

  /// The Euler angles in degrees, each in [0, 360), that `Euler` turns back into this rotation.
  Vector3 eulerAngles() const {
    Quaternion q = Normalize(*this);
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sx = -m12;
    double ax, ay, az;
    if (sx > 0.9999995) {
      ax = std::numbers::pi / 2.0;
      ay = std::atan2(-m20, m00);
      az = 0.0;
    } else if (sx < -0.9999995) {
      ax = -std::numbers::pi / 2.0;
      ay = std::atan2(-m20, m00);
      az = 0.0;
    } else {
      ax = std::asin(sx);
      ay = std::atan2(m02, m22);
      az = std::atan2(m10, m11);
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
  }
  /// Replaces this rotation by `Euler(euler)`.
  void set_eulerAngles(Vector3 euler) { *this = Euler(euler); }

  /// The rotation as an angle in degrees [0, 360] about a unit axis.
  void ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - cw * cw));
    if (s < 1e-6f) {
      axis = Vector3::right();
    } else {
      axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
  }

  /// Shortest rotation turning direction `from` into direction `to`; identity for a zero vector.
  static Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized();
    Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
      Vector3 axis = Vector3::Cross(Vector3::right(), f);
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
      axis = axis.normalized();
      return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(f, t);
    return Normalize(Quaternion{c.x, c.y, c.z, 1.0f + d});
  }
  /// Rotation whose +Z looks along `forward` and whose +Y leans toward `up`. Identity for a
  /// zero forward; `FromToRotation(+Z, forward)` when `up` is parallel to `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
  }
  /// Rotation whose columns are the given orthonormal right, up and forward axes.
  static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
      float s = std::sqrt(trace + 1.0f) * 2.0f;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
  }
  /// Replaces this rotation by `LookRotation(view, up)`.
  void SetLookRotation(Vector3 view, Vector3 up = Vector3::up()) { *this = LookRotation(view, up); }
  /// Replaces this rotation by `FromToRotation(from, to)`.
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

  /// Spherical interpolation, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  /// Spherical interpolation along the shorter arc; t may leave [0, 1].
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
      cosom = -cosom;
      b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom < 0.9995f) {
      float omega = std::acos(cosom);
      float sinom = std::sin(omega);
      s0 = std::sin((1.0f - t) * omega) / sinom;
      s1 = std::sin(t * omega) / sinom;
    } else {
      s0 = 1.0f - t;
      s1 = t;
    }
    return Normalize(
        Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
  }
  /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  /// Normalised linear interpolation along the shorter arc; t may leave [0, 1].
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s0 = 1.0f - t, s1 = t * sign;
    return Normalize(
        Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
  }
  /// The opposite rotation (the conjugate; assumes a unit quaternion).
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  /// Angle in degrees [0, 180] between two rotations.
  static float Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  /// `from` turned toward `to` by at most `maxDegreesDelta`.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
  }
  /// `q` at unit length; identity when its length is (nearly) zero.
  static Quaternion Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (!(mag > 1e-20f)) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
  }
  /// This rotation at unit length.
  Quaternion normalized() const { return Normalize(*this); }
  /// Normalises in place.
  void Normalize() { *this = Normalize(*this); }

 private:
  static float WrapDegrees(double radians) {
    double deg = radians * (180.0 / std::numbers::pi);
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    deg += 0.0;  // turns −0 into +0
    float out = static_cast<float>(deg);
    if (out >= 360.0f) out = 0.0f;
    return out;
  }
};

}  // namespace engine
