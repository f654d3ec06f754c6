// The per-camera image-effect chain of the rendering step: component order, image size,
// components without an effect, the screen frame and the temporary textures.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color32;
using engine::RenderTexture;
using engine::testing::Trace;
using engine::testing::TraceText;

// Paints its whole output one colour, after noting the size and the first texel it was given.
class Painter : public engine::Behaviour {
 public:
  Color32 paint{255, 0, 0, 255};
  void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
    Color32 in = src->texels()[0];
    Trace(name() + "." + std::to_string(paint.r) + " got " + std::to_string(src->width()) + "x" +
          std::to_string(src->height()) + " r" + std::to_string(in.r));
    RenderTexture::set_active(dst);
    engine::GL::Clear(false, true, engine::Color(paint));
  }
};

// Desaturates through the built-in program, as a post effect would.
class Desaturate : public engine::Behaviour {
 public:
  engine::Ref<engine::Material> material;
  void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
    if (!material)
      material = engine::Material::Create(engine::Shader::Find("Hidden/PostProcessGrayscale"), "grey");
    engine::Graphics::Blit(src, dst, material.get());
  }
};

// Has no image effect: the chain passes it by.
class Bystander : public engine::Behaviour {
 public:
  void Update() override {}
};

class ImageEffectTest : public engine::testing::EngineTest {
 protected:
  ImageEffectTest() {
    engine::RenderSystem::Get();  // the runtime makes it at start; nothing here would
    cam = Make("Camera");
    camera = cam->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(engine::Color(0, 0, 1, 1));
  }
  Color32 ScreenTexel() { return RenderTexture::screen()->texels()[0]; }
  engine::GameObject* cam;
  engine::Camera* camera;
};

TEST_F(ImageEffectTest, EffectsRunInComponentOrderOnImagesOfTheRenderSize) {
  auto* first = cam->AddComponent<Painter>();
  cam->AddComponent<Bystander>();
  auto* second = cam->AddComponent<Painter>();
  second->paint = Color32(7, 0, 0, 255);
  Step();
  EXPECT_EQ(TraceText(true), "Camera.255 got 108x192 r0 Camera.7 got 108x192 r255");
  EXPECT_EQ(ScreenTexel(), Color32(7, 0, 0, 255));
  first->set_enabled(false);
  engine::Graphics::SetRenderSize(20, 10);
  Step();
  EXPECT_EQ(TraceText(), "Camera.7 got 20x10 r0");
  EXPECT_EQ(engine::testing::RenderCounters::TemporaryInUse(), 0);
}

TEST_F(ImageEffectTest, TheFirstEffectSeesTheCameraClearColour) {
  cam->AddComponent<Desaturate>();
  Step();
  // Opaque blue desaturated: 0.114 of full.
  EXPECT_EQ(ScreenTexel(), Color32(29, 29, 29, 255));
}

TEST_F(ImageEffectTest, CamerasWithoutEffectsLeaveTheScreenAlone) {
  cam->AddComponent<Bystander>();
  RenderTexture::set_active(RenderTexture::screen());
  engine::GL::Clear(false, true, engine::Color(0, 1, 0, 1));
  RenderTexture::set_active(nullptr);
  Step();  // the first frame learns that the type has no effect
  int allocations = engine::testing::RenderCounters::TemporaryAllocations();
  StepFrames(3);
  EXPECT_EQ(ScreenTexel(), Color32(0, 255, 0, 255));
  EXPECT_EQ(engine::testing::RenderCounters::TemporaryAllocations(), allocations);
  EXPECT_EQ(engine::testing::RenderCounters::TemporaryInUse(), 0);
}

TEST_F(ImageEffectTest, CamerasRunByDepthAndADisabledCameraRunsNothing) {
  cam->AddComponent<Painter>()->paint = Color32(1, 0, 0, 255);
  auto* other = Make("Overlay");
  auto* overlay = other->AddComponent<engine::Camera>();
  other->AddComponent<Painter>()->paint = Color32(2, 0, 0, 255);
  overlay->set_depth(-1);
  Step();
  EXPECT_EQ(TraceText(true), "Overlay.2 got 108x192 r49 Camera.1 got 108x192 r0");
  camera->set_enabled(false);
  Step();
  EXPECT_EQ(TraceText(), "Overlay.2 got 108x192 r49");
}

TEST_F(ImageEffectTest, ActiveTargetIsRestoredAfterTheChain) {
  cam->AddComponent<Painter>();
  RenderTexture* mine = RenderTexture::New(4, 4);
  RenderTexture::set_active(mine);
  Step();
  EXPECT_EQ(RenderTexture::active(), mine);
}

}  // namespace

ENGINE_REGISTER_TYPE(Painter) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(Desaturate) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(Bystander) { type.Base<engine::Behaviour>(); }
