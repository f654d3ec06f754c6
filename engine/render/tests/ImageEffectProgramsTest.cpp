// The image-effect programs: registered in every runtime, the copy without a usable matrix, the
// fog through a full-target quad, the visor's parameters with their edge values, and unprojection.
#include "engine/render/ImageEffectPrograms.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Graphics;
using engine::Material;
using engine::Matrix4x4;
using engine::RenderTexture;
using engine::Shader;
using engine::Texture2D;
using engine::Vector3;

// Runs the fog, visor and caustics shaders on targets of a few texels and compares the resulting
// bytes, and checks the unprojection maths by itself. A test fills a source texture, sets
// properties on a material, blits through it and reads texels back. The fog depends on the inverse
// view-projection that ForwardView builds, so its expected colours follow from that camera's
// planes. The quad drawing also depends on two things a blit leaves behind: the active target and
// the material's main texture.
class ImageEffectProgramsTest : public engine::testing::EngineTest {
 protected:
  static RenderTexture* Target(int w, int h) {
    auto* t = RenderTexture::New(w, h, 0);
    t->Create();
    return t;
  }
  static Texture2D* Filled(int w, int h, Color32 c) {
    auto* t = Texture2D::Create(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w * h), c));
    return t;
  }
  // Texels lie row by row, so in a 3 × 3 image (1, 1) is index 1 * 3 + 1 = 4.
  static Color32 At(const engine::Texture* t, int x, int y) {
    return t->texels()[static_cast<std::size_t>(y * t->width() + x)];
  }
  // Clip space back to the world for a camera at the origin looking along +z (near 1, far 101).
  static Matrix4x4 ForwardView() {
    // With 90 degrees and aspect 1 the half-width of the view equals the distance, so the far
    // corner lies at (101, 101, 101).
    Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 101.0f);
    Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1));  // world +z is camera −z
    return (projection * view).inverse();
  }
};

TEST_F(ImageEffectProgramsTest, EveryRuntimeKnowsTheEffectShaders) {
  // The second round looks the shaders up after a Restart, so a registration that happened just
  // once per process would fail here.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    for (const char* name : {engine::ImageEffectShaders::TextureFog, engine::ImageEffectShaders::Visor,
                             engine::ImageEffectShaders::Caustics}) {
      Shader* s = Shader::Find(name);
      // Stops the test on a null shader, since the next line dereferences it.
      ASSERT_NE(s, nullptr) << name;
      EXPECT_TRUE(s->hasProgram()) << name;
    }
    Restart();
  }
}

TEST_F(ImageEffectProgramsTest, UnprojectFindsTheNearAndFarPlanes) {
  Vector3 p;
  // Clip z runs from -1 at the near plane to 1 at the far plane.
  ASSERT_TRUE(engine::ImageEffectPrograms::Unproject(ForwardView(), 0, 0, -1, p));
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  ASSERT_TRUE(engine::ImageEffectPrograms::Unproject(ForwardView(), 1, 1, 1, p));
  EXPECT_NEAR(p.x, 101.0f, 1e-2f);
  EXPECT_NEAR(p.y, 101.0f, 1e-2f);
  EXPECT_NEAR(p.z, 101.0f, 1e-2f);
  // A zero matrix gives w = 0, so there is no point to divide out, and the call reports that by
  // returning false.
  EXPECT_FALSE(engine::ImageEffectPrograms::Unproject(Matrix4x4::zero(), 0, 0, 1, p));
  Matrix4x4 broken = Matrix4x4::identity();
  // This element feeds straight into w, so w becomes NaN and the result must be refused too.
  broken.m[3][3] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(engine::ImageEffectPrograms::Unproject(broken, 0, 0, 1, p));
}

TEST_F(ImageEffectProgramsTest, WithoutAUsableMatrixFogAndCausticsCopyTheSource) {
  for (const char* name : {engine::ImageEffectShaders::TextureFog, engine::ImageEffectShaders::Caustics}) {
    SCOPED_TRACE(name);
    Material* m = Material::Create(Shader::Find(name));
    // Full-strength white fog would visibly change the dark source, so an unchanged image shows
    // that the fog did not run.
    m->SetFloat("_FogLerpFactor", 1);
    m->SetColor("_FogEndColor", Color::white());
    RenderTexture* dst = Target(3, 3);
    Texture2D* src = Filled(3, 3, Color32(10, 20, 30, 40));
    Graphics::Blit(src, dst, m);
    EXPECT_EQ(dst->texels(), src->texels());
    // A matrix stored as zero must behave like the unset one of the first blit.
    m->SetMatrix("_ViewProjectInverse", Matrix4x4::zero());
    Graphics::Blit(src, dst, m);
    EXPECT_EQ(dst->texels(), src->texels());
  }
}

TEST_F(ImageEffectProgramsTest, FogDrawsTheSameThroughAFullTargetQuad) {
  // Through the centre of a 1 × 1 target the far plane lies 100 units beyond the near plane.
  Material* m = Material::Create(Shader::Find(engine::ImageEffectShaders::TextureFog));
  m->SetMatrix("_ViewProjectInverse", ForwardView());
  // With both fog colours black, the blend between them cannot affect the result; the distance
  // alone decides it.
  m->SetColor("_FogStartColor", Color::black());
  m->SetColor("_FogEndColor", Color::black());
  m->SetFloat("_FogStartDistance", 0);
  // Distance 100 on a range of 0 to 400 gives 0.25, so 200 becomes 200 * 0.75 = 150, while alpha
  // 90 is kept.
  m->SetFloat("_FogEndDistance", 400);
  m->SetFloat("_FogLerpFactor", 1);
  Texture2D* src = Filled(1, 1, Color32(200, 200, 200, 90));
  RenderTexture* blitted = Target(1, 1);
  Graphics::Blit(src, blitted, m);
  EXPECT_EQ(At(blitted, 0, 0), Color32(150, 150, 150, 90));  // a quarter of the way to black
  RenderTexture* quad = Target(1, 1);
  // The blit left its own target active, so without this line the quad would be drawn over the
  // blitted image. The quad reads the source that the blit stored in the material.
  RenderTexture::set_active(quad);
  engine::GL::DrawFullQuad(m);
  EXPECT_EQ(At(quad, 0, 0), At(blitted, 0, 0));
}

TEST_F(ImageEffectProgramsTest, VisorParametersAndTheirEdgeValues) {
  struct Case {
    const char* name;
    float inner, outer, strength;
    Color color;
    Color32 centre, corner;
  };
  const Case cases[] = {
      {"whole screen", 0, 0, 1, Color::red(), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255)},
      {"half strength", 0, 0, 0.5f, Color::red(), Color32(255, 128, 128, 255), Color32(255, 128, 128, 255)},
      {"clear colour does nothing", 0, 0, 1, Color::clear(), Color32(255, 255, 255, 255),
       Color32(255, 255, 255, 255)},
      {"rim only beyond the centre", 0.1f, 0.1f, 1, Color::blue(), Color32(255, 255, 255, 255),
       Color32(0, 0, 255, 255)},
      {"outer before inner is a hard edge", 0.9f, 0.1f, 1, Color::blue(), Color32(255, 255, 255, 255),
       Color32(255, 255, 255, 255)},
  };
  Material* m = Material::Create(Shader::Find(engine::ImageEffectShaders::Visor));
  Texture2D* src = Filled(3, 3, Color32(255, 255, 255, 255));
  RenderTexture* dst = Target(3, 3);
  // In the last case the corner stays white although it is well past the outer value of 0.1, so an
  // inverted pair does not put the edge at the outer value. The clear colour is black with alpha
  // 0, so white surviving at strength 1 shows that the colour's alpha weights the paint.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The material is shared by the cases, so all four properties are set again or a value from
    // the case before would carry over.
    m->SetFloat("_VisorInner", c.inner);
    m->SetFloat("_VisorOuter", c.outer);
    m->SetFloat("_VisorStrength", c.strength);
    m->SetColor("_VisorColor", c.color);
    Graphics::Blit(src, dst, m);
    // The centre texel sits at distance 0 from the middle of the image; the corner texel's centre
    // is a third of the image away on both axes.
    EXPECT_EQ(At(dst, 1, 1), c.centre);
    EXPECT_EQ(At(dst, 0, 0), c.corner);
  }
}

}  // namespace
