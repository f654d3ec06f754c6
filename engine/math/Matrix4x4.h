// A 4×4 float matrix wrapping glm (column-major), for transforms (TRS), projections and
// point / direction transformation.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4×4 matrix; `m[col][row]` in glm's column-major layout, `(row, col)` for readers.
struct Matrix4x4 {
  /// The matrix data, column-major (glm).
  glm::mat4 m{1.0f};

  /// The identity matrix.
  Matrix4x4() = default;
  /// Wraps a glm matrix.
  explicit Matrix4x4(const glm::mat4& value) : m(value) {}
  /// A matrix from its four columns.
  Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
  }

  /// The identity matrix.
  static Matrix4x4 identity() { return Matrix4x4(); }
  /// All elements zero.
  static Matrix4x4 zero() { return Matrix4x4(glm::mat4(0.0f)); }

  /// Element at `row`, `col` (0–3 each); other indices throw `std::out_of_range`.
  float& operator()(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Invalid matrix index!");
    return m[col][row];
  }
  /// Element at `row`, `col` (0–3 each); other indices throw `std::out_of_range`.
  float operator()(int row, int col) const { return const_cast<Matrix4x4&>(*this)(row, col); }

  /// Column `index` (0–3).
  Vector4 GetColumn(int index) const {
    const glm::vec4& c = m[CheckIndex(index)];
    return {c.x, c.y, c.z, c.w};
  }
  /// Row `index` (0–3).
  Vector4 GetRow(int index) const {
    int r = CheckIndex(index);
    return {m[0][r], m[1][r], m[2][r], m[3][r]};
  }
  /// Replaces column `index` (0–3).
  void SetColumn(int index, Vector4 c) { m[CheckIndex(index)] = glm::vec4(c.x, c.y, c.z, c.w); }
  /// Replaces row `index` (0–3).
  void SetRow(int index, Vector4 r) {
    int i = CheckIndex(index);
    m[0][i] = r.x;
    m[1][i] = r.y;
    m[2][i] = r.z;
    m[3][i] = r.w;
  }

  /// Matrix product: `lhs * rhs` applies rhs first.
  friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) { return Matrix4x4(lhs.m * rhs.m); }
  /// Matrix times column vector.
  friend Vector4 operator*(const Matrix4x4& lhs, Vector4 v) {
    glm::vec4 r = lhs.m * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
  }
  /// Equal when every column is equal as a Vector4 (squared difference below 1e-10).
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
      if (a.GetColumn(c) != b.GetColumn(c)) return false;
    }
    return true;
  }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  /// Translation by `pos`, then rotation `q`, then scale `s` applied first: T·R·S.
  static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int c = 0; c < 3; ++c) r.m[c] *= s[c];
    r.m[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
    return r;
  }
  /// Replaces this matrix by `TRS(pos, q, s)`.
  void SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }
  /// Translation matrix.
  static Matrix4x4 Translate(Vector3 v) {
    Matrix4x4 r;
    r.m[3] = glm::vec4(v.x, v.y, v.z, 1.0f);
    return r;
  }
  /// Rotation matrix of `q` (normalised first).
  static Matrix4x4 Rotate(Quaternion q) {
    q = Quaternion::Normalize(q);
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m[0] = glm::vec4(1.0f - (yy + zz), xy + wz, xz - wy, 0.0f);
    r.m[1] = glm::vec4(xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f);
    r.m[2] = glm::vec4(xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f);
    return r;
  }
  /// Scale matrix.
  static Matrix4x4 Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
  }
  /// Object-to-world matrix of an object at `from` looking at `to` (see `LookRotation`).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
  }
  /// OpenGL-style perspective projection (gluPerspective): view space looks along −z and
  /// maps to clip space with z in [−1, 1]. `fov` is the vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspectiveRH_NO(fov * Mathf::Deg2Rad, aspect, zNear, zFar));
  }
  /// OpenGL-style orthographic projection (glOrtho), z in [−1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix4x4(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
  }
  /// OpenGL-style off-axis perspective projection (glFrustum).
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix4x4(glm::frustumRH_NO(left, right, bottom, top, zNear, zFar));
  }

  /// `p` transformed as a point, with the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const {
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    float inv = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * inv, r.y * inv, r.z * inv};
  }
  /// `p` transformed as a point by the affine 3×4 part (fast; no perspective divide).
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
  }
  /// `v` transformed as a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
  }

  /// The inverse; a singular matrix gives a matrix of non-finite values.
  Matrix4x4 inverse() const { return Matrix4x4(glm::inverse(m)); }
  /// The transpose.
  Matrix4x4 transpose() const { return Matrix4x4(glm::transpose(m)); }
  /// The determinant.
  float determinant() const { return glm::determinant(m); }
  /// True when this is exactly the identity.
  bool isIdentity() const { return m == glm::mat4(1.0f); }
  /// Static forms of the members above.
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
  static float Determinant(const Matrix4x4& a) { return a.determinant(); }

  /// The translation part (column 3).
  Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
  /// Approximate scale: lengths of the first three columns, x negated when the matrix mirrors.
  Vector3 lossyScale() const {
    Vector3 s{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    if (glm::determinant(glm::mat3(m)) < 0.0f) s.x = -s.x;
    return s;
  }
  /// The rotation part, with scale removed (a mirrored matrix folds its mirror into x).
  Quaternion rotation() const {
    Vector3 s = lossyScale();
    auto axis = [&](int c) {
      float len = s[c];
      if (std::fabs(len) < 1e-12f) return Vector3::zero();
      return Vector3(m[c][0] / len, m[c][1] / len, m[c][2] / len);
    };
    Vector3 u = axis(1), f = axis(2);
    if (f == Vector3::zero() || u == Vector3::zero()) return Quaternion::identity();
    return Quaternion::LookRotation(f, u);
  }
  /// True when the upper 3×3 part is a rotation times a scale with no shear and no zero axis.
  bool ValidTRS() const {
    Vector3 c0{m[0][0], m[0][1], m[0][2]}, c1{m[1][0], m[1][1], m[1][2]}, c2{m[2][0], m[2][1], m[2][2]};
    const float eps = 1e-4f;
    if (c0.magnitude() < eps || c1.magnitude() < eps || c2.magnitude() < eps) return false;
    auto ortho = [&](Vector3 a, Vector3 b) {
      return std::fabs(Vector3::Dot(a.normalized(), b.normalized())) < eps;
    };
    return ortho(c0, c1) && ortho(c1, c2) && ortho(c0, c2) && m[0][3] == 0.0f && m[1][3] == 0.0f &&
           m[2][3] == 0.0f && m[3][3] == 1.0f;
  }

 private:
  static int CheckIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid matrix index!");
    return index;
  }
};

}  // namespace engine
