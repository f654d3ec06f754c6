// Tests of 4×4 matrices: TRS decomposition, point and vector transforms, inverse, projections.
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"

namespace engine {
namespace {

// Builds matrices from translation, rotation and scale, then takes them apart again and applies
// them to points and directions. Vectors are treated as columns, so in a product the right-hand
// matrix acts first. Points pick up the translation and directions do not. The projection tests
// rely on the divide by w that MultiplyPoint performs.
TEST(Matrix4x4, TRSComposesAndDecomposes) {
  Quaternion rot = Quaternion::Euler(10, 20, 30);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rot, {2, 3, 4});
  EXPECT_TRUE(Near(m.GetPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 4}));
  EXPECT_EQ(m.rotation(), rot);
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), Vector3(1, 2, 3) + rot * Vector3(2, 0, 0)));
  EXPECT_TRUE(Near(m.MultiplyVector({0, 1, 0}), rot * Vector3(0, 3, 0)));
  EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint({5, -6, 7})), {5, -6, 7}, 1e-3f));
  EXPECT_TRUE(m.ValidTRS());
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4, ElementsRowsColumnsAndProducts) {
  Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
  // Indices are row then column, and the translation sits in column 3.
  EXPECT_EQ(t(0, 3), 5.0f);
  EXPECT_EQ(t(2, 3), 7.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
  EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 5));
  EXPECT_EQ(t.transpose()(3, 0), 5.0f);
  Matrix4x4 s = Matrix4x4::Scale({2, 2, 2});
  EXPECT_TRUE(Near((t * s).MultiplyPoint({1, 1, 1}), {7, 8, 9}));
  // Here the shift comes first: (1 + 5) * 2 = 12, against 1 * 2 + 5 = 7 above.
  EXPECT_TRUE(Near((s * t).MultiplyPoint({1, 1, 1}), {12, 14, 16}));
  EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector(Vector3::forward()),
                   Vector3::right()));
  EXPECT_THROW(t(4, 0), std::out_of_range);
  EXPECT_FLOAT_EQ(s.determinant(), 8.0f);
}

TEST(Matrix4x4, MirroredMatrixFoldsMirrorIntoX) {
  Matrix4x4 m = Matrix4x4::TRS({}, Quaternion::Euler(0, 30, 0), {-2, 1, 1});
  // Axis lengths alone would give +2 and lose the mirror, so the sign has to be restored.
  EXPECT_TRUE(Near(m.lossyScale(), {-2, 1, 1}));
  EXPECT_EQ(m.rotation(), Quaternion::Euler(0, 30, 0));
}

TEST(Matrix4x4, PerspectiveDividesAndOrthoMapsToClipCube) {
  Matrix4x4 p = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
  // The view looks down negative z, with the near plane mapping to -1 and the far plane to 1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
  // At 90 degrees the half-width at distance 1 is tan 45 = 1, so this point lies on the edge.
  EXPECT_NEAR(p.MultiplyPoint({1, 1, -1}).x, 1.0f, 1e-5f);
  Matrix4x4 o = Matrix4x4::Ortho(0, 10, 0, 20, -1, 1);
  EXPECT_TRUE(Near(o.MultiplyPoint({10, 20, 0}), {1, 1, 0}));
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}));
}

}  // namespace
}  // namespace engine
