// The caustics image effect: no shader lookup by name, the depth request and matrix, and light
// added over the image.
#include "components/camera_fx/PostProcessCaustics.h"

#include <gtest/gtest.h>

#include "components/camera_fx/tests/CameraEffectTest.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using engine::Color32;

class PostProcessCausticsTest : public CameraEffectTest {
 protected:
  PostProcessCausticsTest() { caustics = cameraObject->AddComponent<PostProcessCaustics>(); }
  PostProcessCaustics* caustics;
};

TEST_F(PostProcessCausticsTest, WithoutASetShaderNothingIsLookedUpAndTheImagePasses) {
  StepFrames(2);
  EXPECT_EQ(caustics->_shader.get(), nullptr);
  EXPECT_EQ(ScreenTexel(), Color32(0, 0, 255, 255));
  EXPECT_EQ(camera->depthTextureMode(), 0);
  EXPECT_EQ(Problems(), "PostProcessCaustics - no shader set; the image is copied unchanged\n");
}

TEST_F(PostProcessCausticsTest, WithTheEngineShaderLightIsAddedAndAlphaKept) {
  caustics->_shader = engine::Shader::Find("Hidden/PostProcessCaustics");
  engine::RenderTexture* src = Image(32, 32, Color32(40, 80, 120, 77));
  engine::RenderTexture* dst = Image(32, 32, Color32());
  caustics->OnRenderImage(src, dst);
  EXPECT_EQ(camera->depthTextureMode(), 3);
  EXPECT_TRUE(caustics->effectMaterial()->HasProperty("_ViewProjectInverse"));
  int brighter = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Color32 c = At(dst, x, y);
      ASSERT_GE(c.r, 40);
      ASSERT_GE(c.g, 80);
      ASSERT_GE(c.b, 120);
      ASSERT_EQ(c.a, 77);
      if (c.r > 40) ++brighter;
    }
  // Lines of light, not a flat wash: some texels lit, others not.
  EXPECT_GT(brighter, 0);
  EXPECT_LT(brighter, 32 * 32);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
