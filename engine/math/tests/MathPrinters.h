// GoogleTest printers and near-equality helpers for the math value types.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Lets GoogleTest show math values as readable numbers and compare them within a tolerance. The
// PrintTo overloads live in the same namespace as the types, which is how GoogleTest finds them by
// argument-dependent lookup. The Near helpers return an AssertionResult, so a failing EXPECT_TRUE
// prints both operands through those printers.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

/// Component-wise |a − b| ≤ tol.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  // A difference equal to the tolerance passes. NaN fails, since comparisons with it are false,
  // and so do two equal infinities, whose difference is NaN.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}
/// Component-wise |a − b| ≤ tol.
inline ::testing::AssertionResult Near(const Color& a, const Color& b, float tol = 1e-4f) {
  // Alpha is compared too, so expected colours must state the right opacity.
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
      std::fabs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

}  // namespace engine
