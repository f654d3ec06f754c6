// Shared fixture of the camera image-effect tests: a camera whose image is its clear colour, and
// small images for calling an effect's image callback directly.
#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/EngineTest.h"

class CameraEffectTest : public engine::testing::EngineTest {
 protected:
  CameraEffectTest() {
    engine::RenderSystem::Get();
    cameraObject = Make("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(engine::Color(0, 0, 1, 1));
  }
  /// A w × h render texture filled with `c`.
  static engine::RenderTexture* Image(int w, int h, engine::Color32 c) {
    auto* t = engine::RenderTexture::New(w, h, 0);
    t->Create();
    t->mutableTexels().assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), c);
    return t;
  }
  /// Texel (x, y) of a texture.
  static engine::Color32 At(const engine::Texture* t, int x, int y) {
    return t->texels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(t->width()) +
                       static_cast<std::size_t>(x)];
  }
  /// The first texel of the screen frame after the rendering step.
  static engine::Color32 ScreenTexel() { return engine::RenderTexture::screen()->texels()[0]; }

  engine::GameObject* cameraObject;
  engine::Camera* camera;
};
