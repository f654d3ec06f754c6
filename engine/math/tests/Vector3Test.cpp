// Tests of Vector2 / Vector3 / Vector4: normalisation, equality tolerance, Lerp clamping,
// projections, angles and conversions.
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/GlmInterop.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Pins down the numeric rules of the vector types with small inputs worked out by hand. EXPECT_EQ
// on these vectors goes through their own tolerant ==, so it forgives slight rounding, while Near
// is used where a test picks its tolerance. Cross products and signed angles assume left-handed
// axes with +Z forward.
TEST(Vector3, TinyVectorsNormaliseToZero) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  // The cut-off lies between the rows: a length of 1e-5 still gives zero, while 2e-5 gives a full
  // unit vector.
  const Case cases[] = {
      {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}}, {{1e-5f, 0.0f, 0.0f}, Vector3::zero()},
      {{9e-6f, 0.0f, 0.0f}, Vector3::zero()},   {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {Vector3::zero(), Vector3::zero()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    EXPECT_TRUE(Near(c.input.normalized(), c.expected, 1e-6f));
    // The copying, in-place and static forms must agree, including on the tiny inputs.
    Vector3 v = c.input;
    v.Normalize();
    EXPECT_TRUE(Near(v, c.expected, 1e-6f));
    EXPECT_TRUE(Near(Vector3::Normalize(c.input), c.expected, 1e-6f));
  }
  EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized(), Vector2::zero());
  EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1e-6f).normalized(), Vector4::zero());
}

TEST(Vector3, EqualityIsSquaredDifferenceBelow1em10) {
  // A difference of 5e-6 squares to 2.5e-11, below the limit; 2e-5 squares to 4e-10, above it.
  // Being tolerant, == is not transitive: many small equal steps can add up to an unequal pair.
  EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.000005f));
  EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f) == Vector3(1.0f, 2.0f, 3.00002f));
  EXPECT_TRUE(Vector3(1.0f, 2.0f, 3.0f) != Vector3(1.0f, 2.0f, 3.00002f));
  EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.000005f, 2.0f));
}

TEST(Vector3, LerpClampsLerpUnclampedDoesNot) {
  Vector3 a{0.0f, 0.0f, 0.0f}, b{10.0f, -10.0f, 2.0f};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5.0f, -5.0f, 1.0f));
  // t is held to 0..1, so 1.5 lands on b and -1 on a. The unclamped form extrapolates: 10 x 1.5 =
  // 15.
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15.0f, -15.0f, 3.0f));
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, -1.0f), Vector3(-10.0f, 10.0f, -2.0f));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
  EXPECT_EQ(Vector4::LerpUnclamped({0, 0, 0, 0}, {1, 1, 1, 1}, 2.0f), Vector4(2, 2, 2, 2));
}

TEST(Vector3, ArithmeticAndConstants) {
  Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(v + v, Vector3(2, 4, 6));
  EXPECT_EQ(v - Vector3::one(), Vector3(0, 1, 2));
  EXPECT_EQ(-v, Vector3(-1, -2, -3));
  EXPECT_EQ(v * 2.0f, Vector3(2, 4, 6));
  EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
  EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
  EXPECT_EQ(Vector3::Scale(v, {2, 0, -1}), Vector3(2, 0, -3));
  EXPECT_FLOAT_EQ(v[2], 3.0f);
  // The index is checked at run time; valid ones are 0 to 2.
  EXPECT_THROW(v[3], std::out_of_range);
  // Operand order matters: with the two swapped, the result would be left instead of right.
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::back(), -Vector3::forward());
  EXPECT_EQ(Vector3::left(), -Vector3::right());
  EXPECT_EQ(Vector3::down(), -Vector3::up());
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector3, ProjectionsReflectionAndClamp) {
  // The target need not be a unit vector: the dot product 8 over the squared length 4 gives 2, and
  // 2 x (0,2,0) is (0,4,0).
  EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
  // With a zero normal nothing is removed. Project gives zero for the same input, so the two parts
  // still add up to the original vector.
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero()), Vector3(3, 4, 5));
  // Takes away twice the part along the normal: the dot product is -1, so 2 is added to y.
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), Vector3(0, 2, 0));
  // Only vectors longer than the limit are shortened; this one is returned as it is.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
  // Works per component, so the result can mix both inputs: x comes from the first and y from the
  // second.
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 3}), Vector3(2, 5, 3));
}

TEST(Vector3, AnglesInDegrees) {
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-4f);
  // A zero vector has no direction, and the angle is defined as 0 rather than NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  // Left-handed: turning +Z toward +X is a positive turn about +Y.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
  // In 2D the positive turn is counter-clockwise, from +X toward +Y.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsAndSmoothDamp) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
  // The last step is cut short: 3 would pass the target at 1, so the result is the target itself.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
  Vector3 velocity;
  Vector3 pos;
  // SmoothDamp updates velocity by reference, so the same variable must be carried from call to
  // call. 300 steps of 0.02 make 6 seconds, 30 times the smoothing time of 0.2, enough to settle.
  for (int i = 0; i < 300; ++i)
    pos = Vector3::SmoothDamp(pos, {0, 5, 0}, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_TRUE(Near(pos, {0, 5, 0}, 1e-3f));
  // Cleared so that speed left over from the first run does not enter the second.
  velocity = Vector3::zero();
  Vector3 capped = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 1.0f, 2.0f, 0.1f);
  // At a top speed of 2, a step of 0.1 seconds covers less than 0.2, however far away the target
  // is.
  EXPECT_LT(capped.x, 0.2f);
}

TEST(Vector3, ConversionsBetweenDimensionsAndGlm) {
  Vector2 v2 = Vector3(1, 2, 3);
  EXPECT_EQ(v2, Vector2(1, 2));
  Vector3 v3 = Vector2(4, 5);
  EXPECT_EQ(v3, Vector3(4, 5, 0));
  // Widening fills the new components with 0, so w is 0 and not 1; narrowing drops the trailing
  // ones.
  Vector4 v4 = Vector3(1, 2, 3);
  EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
  Vector3 back = Vector4(7, 8, 9, 10);
  EXPECT_EQ(back, Vector3(7, 8, 9));
  glm::vec3 g = ToGlm(Vector3(1, 2, 3));
  EXPECT_EQ(g, glm::vec3(1, 2, 3));
  EXPECT_EQ(FromGlm(g), Vector3(1, 2, 3));
  EXPECT_EQ(FromGlm(ToGlm(Vector2(1, 2))), Vector2(1, 2));
  EXPECT_EQ(FromGlm(ToGlm(Quaternion::Euler(10, 20, 30))), Quaternion::Euler(10, 20, 30));
}

}  // namespace
}  // namespace engine
