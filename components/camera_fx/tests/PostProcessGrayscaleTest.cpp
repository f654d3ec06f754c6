// The grayscale image effect: saturation from code (also before the first image), the shader found
// by name, and a missing shader letting the image through unchanged.
#include "components/camera_fx/PostProcessGrayscale.h"

#include <gtest/gtest.h>

#include "components/camera_fx/tests/CameraEffectTest.h"
#include "engine/render/ImagePrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color32;

class PostProcessGrayscaleTest : public CameraEffectTest {
 protected:
  PostProcessGrayscaleTest() {
    camera->set_backgroundColor(engine::Color(1, 0.5f, 0, 1));
    grayscale = cameraObject->AddComponent<PostProcessGrayscale>();
  }
  PostProcessGrayscale* grayscale;
};

TEST_F(PostProcessGrayscaleTest, SaturationRunsFromGrayToFullColour) {
  // Orange (green byte 128): grey = 0.299 + 0.587 × 128 / 255 = 0.5937.
  struct Case {
    float saturation;
    Color32 screen;
  };
  const Case cases[] = {
      {0.0f, Color32(151, 151, 151, 255)},
      {0.5f, Color32(203, 140, 76, 255)},
      {1.0f, Color32(255, 128, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saturation);
    grayscale->SetSaturation(c.saturation);
    Step();
    EXPECT_EQ(ScreenTexel(), c.screen);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessGrayscaleTest, SetSaturationBeforeTheFirstImageMakesTheMaterialAndHolds) {
  ASSERT_EQ(grayscale->effectMaterial(), nullptr);
  grayscale->SetSaturation(1.0f);
  engine::Material* material = grayscale->effectMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), engine::Shader::Find("Hidden/PostProcessGrayscale"));
  EXPECT_EQ(material->GetFloat("_Saturation"), 1.0f);
  EXPECT_EQ(grayscale->_shader.get(), material->shader());
  // The very first image already shows full colour, and later images reuse the one material.
  Step();
  EXPECT_EQ(ScreenTexel(), Color32(255, 128, 0, 255));
  const int materials = engine::testing::RenderCounters::LiveMaterials();
  StepFrames(3);
  EXPECT_EQ(grayscale->effectMaterial(), material);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMaterials(), materials);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessGrayscaleTest, WithoutTheShaderTheImagePassesThroughWithOneWarning) {
  engine::DestroyImmediate(engine::Shader::Find("Hidden/PostProcessGrayscale"));
  grayscale->SetSaturation(0.0f);
  StepFrames(3);
  EXPECT_EQ(ScreenTexel(), Color32(255, 128, 0, 255));
  EXPECT_EQ(
      Problems(),
      "PostProcessGrayscale - no shader \"Hidden/PostProcessGrayscale\"; the image is copied unchanged\n");

  // A shader that turns up later is found and used with the saturation set before.
  engine::Shader::Register("Hidden/PostProcessGrayscale", &engine::ImagePrograms::Grayscale);
  Step();
  EXPECT_EQ(ScreenTexel(), Color32(151, 151, 151, 255));
}

TEST_F(PostProcessGrayscaleTest, TheMaterialGoesWithTheEffect) {
  grayscale->SetSaturation(0.5f);
  engine::Ref<engine::Material> material(grayscale->effectMaterial());
  const int materials = engine::testing::RenderCounters::LiveMaterials();
  engine::Destroy(grayscale);
  Step();
  EXPECT_FALSE(material);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMaterials(), materials - 1);
}

}  // namespace
