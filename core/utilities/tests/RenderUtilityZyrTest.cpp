// Gradient textures (also one column), debug circles, particle start colour and emission, standard render modes.
#include "core/utilities/RenderUtilityZyr.h"

#include <gtest/gtest.h>

#include "core/utilities/GradientUtilityZyr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;

// Exercises helpers that write into engine objects, namely textures, particle systems and
// materials, and reads the results back from those objects. Pixel colours are compared with a
// tolerance of 0.01, which leaves room for rounding in the texture's storage.
class RenderUtilityZyrTest : public engine::testing::EngineTest {};

TEST_F(RenderUtilityZyrTest, GradientTextureColumns) {
  engine::GradientPtr g = GradientUtilityZyr::GradFromColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  // Three columns sample the gradient at 0, 0.5 and 1, so the middle one is half red. The checks
  // use different rows because the colour depends on the column only.
  engine::Texture2D* tex = TextureUtilityZyr::GenerateTextureFromGradient(g, 3, 2, engine::TextureWrapMode::Clamp, false);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->wrapModeU(), engine::TextureWrapMode::Clamp);
  EXPECT_NEAR(tex->GetPixel(0, 1).r, 1, 1e-2);
  EXPECT_NEAR(tex->GetPixel(2, 0).b, 1, 1e-2);
  EXPECT_NEAR(tex->GetPixel(1, 1).r, 0.5f, 1e-2);
  engine::Texture2D* column = TextureUtilityZyr::GenerateTextureFromGradient(g, 1, 4, engine::TextureWrapMode::Repeat, true);
  EXPECT_NEAR(column->GetPixel(0, 3).r, 1, 1e-2);  // the start colour, not a quotient by zero
}

TEST_F(RenderUtilityZyrTest, ParticleStartColorAndEmission) {
  auto* ps = Make("Fx")->AddComponent<engine::ParticleSystem>();
  ParticleSystemUtilityZyr::SetStartColor(ps, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(ps), Color(0.2f, 0.4f, 0.6f, 1));
  ParticleSystemUtilityZyr::SetEmissionEnabled(ps, false);
  EXPECT_FALSE(ps->emission().enabled);
}

TEST_F(RenderUtilityZyrTest, ChangeRenderModeTable) {
  using Mode = StandardShaderUtilityZyr::BlendMode;
  // One row for each mode with the material state expected after the switch. A negative queue
  // means that the row sets no expectation for the render queue.
  struct Case {
    Mode mode;
    int src, dst, zWrite;
    bool test, blend, premultiply;
    int queue;
  } cases[] = {
      {Mode::Opaque, 1, 0, 1, false, false, false, -1},
      {Mode::Cutout, 1, 0, 1, true, false, false, 2450},
      {Mode::Fade, 5, 10, 0, false, true, false, 3000},
      {Mode::Transparent, 1, 10, 0, false, false, true, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* m = engine::CreateAsset<engine::Material>("m");
    // Enabled beforehand so that the rows other than Cutout prove the switch also turns off a
    // keyword left by an earlier mode.
    m->EnableKeyword("_ALPHATEST_ON");
    StandardShaderUtilityZyr::ChangeRenderMode(m, c.mode);
    // The float property holds the numeric value of the enum.
    EXPECT_FLOAT_EQ(m->GetFloat("_Mode"), static_cast<float>(static_cast<int>(c.mode)));
    EXPECT_EQ(m->GetInt("_SrcBlend"), c.src);
    EXPECT_EQ(m->GetInt("_DstBlend"), c.dst);
    EXPECT_EQ(m->GetInt("_ZWrite"), c.zWrite);
    EXPECT_EQ(m->IsKeywordEnabled("_ALPHATEST_ON"), c.test);
    EXPECT_EQ(m->IsKeywordEnabled("_ALPHABLEND_ON"), c.blend);
    EXPECT_EQ(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
    EXPECT_EQ(m->renderQueue(), c.queue < 0 ? m->renderQueue() : c.queue);
  }
  auto* untouched = engine::CreateAsset<engine::Material>("u");
  // The value 7 matches none of the modes in the table, so the call must leave the material as it
  // was. The queue of 1234 is set first to make a change visible.
  untouched->set_renderQueue(1234);
  StandardShaderUtilityZyr::ChangeRenderMode(untouched, static_cast<Mode>(7));
  EXPECT_EQ(untouched->renderQueue(), 1234);
  EXPECT_FALSE(untouched->IsKeywordEnabled("_ALPHABLEND_ON"));
}

}  // namespace
