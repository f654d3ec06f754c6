// Tests of rotations: Euler order and read-back range, LookRotation, FromToRotation,
// interpolation and angles.
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Builds rotations from angles, axes and directions, then checks them by comparing quaternions or
// by turning a basis vector and looking where it lands. The second way is used where several
// rotations would be correct. EulerCase pairs input angles in degrees with the angles expected
// back, and the first test runs each pair through Euler and eulerAngles.
struct EulerCase {
  Vector3 input;
  Vector3 readBack;
};

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  const EulerCase cases[] = {
      {{30, 0, 0}, {30, 0, 0}},     {{0, 45, 0}, {0, 45, 0}},         {{0, 0, 60}, {0, 0, 60}},
      {{0, -90, 0}, {0, 270, 0}},   {{-30, 0, 0}, {330, 0, 0}},       {{0, 0, -10}, {0, 0, 350}},
      {{10, 20, 30}, {10, 20, 30}}, {{80, 190, 300}, {80, 190, 300}}, {{0, 360, 0}, {0, 0, 0}},
      {{0, 720, 0}, {0, 0, 0}},     {{0, 0, 0}, {0, 0, 0}},           {{-45, -45, -45}, {315, 315, 315}},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    Vector3 e = Quaternion::Euler(c.input).eulerAngles();
    // Rounding can turn an expected 0 into a value just under 360, so each axis is also tried with
    // 360 taken off: 359.999 becomes -0.001, which is within 2e-3. Only one axis is shifted per
    // attempt.
    EXPECT_TRUE(Near(e, c.readBack, 2e-3f) || Near(e - Vector3(360, 0, 0), c.readBack, 2e-3f) ||
                Near(e - Vector3(0, 360, 0), c.readBack, 2e-3f) ||
                Near(e - Vector3(0, 0, 360), c.readBack, 2e-3f))
        << testing::PrintToString(e);
    // The range is half open. The shift above forgives 359.999, but exactly 360 or a tiny negative
    // angle fails here.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Whatever triple was read back, it must describe the same rotation as the input.
    EXPECT_EQ(Quaternion::Euler(e), Quaternion::Euler(c.input));
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // In a product the rightmost factor acts on a vector first, so this turns 50 about Z, then 30
  // about X, then 40 about Y.
  Quaternion expected = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
  EXPECT_EQ(q, expected);
  // Left-handed: +90 about Y turns forward to right; +90 about X turns forward to down.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
}

TEST(Quaternion, GimbalLockReadBackRebuildsTheSameRotation) {
  // With X at 90 or -90 the Y and Z turns share one axis, so y and z cannot be recovered
  // separately. At X = 90 only y - z counts: (90, 30, 15) is the same rotation as (90, 15, 0). At
  // X = -90 only y + z counts. The test therefore compares the rebuilt rotation and checks X alone
  // as an angle.
  for (float y : {0.0f, 30.0f, 200.0f}) {
    for (float z : {0.0f, 15.0f, 100.0f}) {
      for (float x : {90.0f, -90.0f}) {
        Quaternion q = Quaternion::Euler(x, y, z);
        Vector3 e = q.eulerAngles();
        EXPECT_EQ(Quaternion::Euler(e), q) << x << " " << y << " " << z;
        EXPECT_NEAR(e.x, x > 0 ? 90.0f : 270.0f, 1e-2f);
      }
    }
  }
}

TEST(Quaternion, LookRotation) {
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right()).eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back()).eulerAngles(), {0, 180, 0}));
  // A zero direction has no heading, so the result is defined as the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  // Up parallel to forward: the shortest turn from +Z.
  Quaternion upLook = Quaternion::LookRotation(Vector3::up(), Vector3::up());
  EXPECT_EQ(upLook, Quaternion::FromToRotation(Vector3::forward(), Vector3::up()));
  EXPECT_TRUE(Near(upLook * Vector3::forward(), Vector3::up()));
  Quaternion q = Quaternion::LookRotation({1, 2, 3}, {0, 1, 0});
  EXPECT_TRUE(Near(q * Vector3::forward(), Vector3(1, 2, 3).normalized()));
  // Right staying perpendicular to world up shows that the look rotation adds no roll about the
  // viewing direction.
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
}

TEST(Quaternion, FromToRotationHandlesOppositeAndZero) {
  EXPECT_TRUE(
      Near(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right()));
  // Opposite vectors have a zero cross product, so the turning axis is a free choice; only the
  // landing place of the vector is checked.
  EXPECT_TRUE(
      Near(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
                   Vector3::left()));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
  // Lengths do not matter: both vectors point up, so there is nothing to turn.
  EXPECT_EQ(Quaternion::FromToRotation({0, 2, 0}, {0, 5, 0}), Quaternion::identity());
}

TEST(Quaternion, InterpolationAngleAndRotateTowards) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
  // Without the clamp, t = 2 goes twice as far as b: 2 x 90 = 180 degrees. The clamped Slerp above
  // stops at b.
  EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(Quaternion::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Quaternion::Lerp(a, b, 1.0f), b);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  // This is an exact comparison, so rounding in the angle computation must not show up for
  // identical rotations.
  EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
  // The step is a limit in degrees: 30 covers a third of the 90, while 300 ends at b without
  // overshooting.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 300.0f), b);
  EXPECT_EQ(Quaternion::Inverse(b) * b, Quaternion::identity());
  // q and −q are the same rotation.
  EXPECT_EQ(b, Quaternion(-b.x, -b.y, -b.z, -b.w));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(50, {1, 1, 0}), a), 50.0f, 1e-3f);
  // Neither a zero axis nor a zero quaternion can be normalised; both fall back to the identity
  // held in a.
  EXPECT_EQ(Quaternion::AngleAxis(50, Vector3::zero()), a);
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), a);
}

}  // namespace
}  // namespace engine
