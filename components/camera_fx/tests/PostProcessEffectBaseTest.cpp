// What the four camera image effects share: the shader found by name or set, a missing shader or
// camera copying the image unchanged with one warning, the own camera taken when placed, the one
// owned material and a shader changed at run time.
#include "components/camera_fx/PostProcessEffectBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/camera_fx/PostProcessCaustics.h"
#include "components/camera_fx/PostProcessGrayscale.h"
#include "components/camera_fx/PostProcessTextureFog.h"
#include "components/camera_fx/PostProcessVisor.h"
#include "components/camera_fx/tests/CameraEffectTest.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color32;

// Runs the same checks over a table of effects, so a rule of the common base is stated once and
// tried on each row. A row gives the type name that starts the expected warnings, the shader name
// to look up and a function that adds the component to an object. The tests take the fixture's
// camera, images and log, then either call OnRenderImage directly on small images or step whole
// frames. Problems() is compared as an exact string, so one extra or repeated warning fails a
// test.
struct EffectKind {
  const char* type;
  // The shader found by name when `_shader` is empty (null: none is looked up).
  const char* shaderName;
  std::function<PostProcessEffectBase*(engine::GameObject*)> add;
};

// A null shader name marks the effect that looks nothing up. Tests that draw must set its shader
// by hand, and the missing-shader test expects the text "no shader set" for it instead of a quoted
// name.
const EffectKind kKinds[] = {
    {"PostProcessGrayscale", "Hidden/PostProcessGrayscale",
     [](engine::GameObject* go) -> PostProcessEffectBase* {
       return go->AddComponent<PostProcessGrayscale>();
     }},
    {"PostProcessTextureFog", "Hidden/PostProcessTextureFog",
     [](engine::GameObject* go) -> PostProcessEffectBase* {
       return go->AddComponent<PostProcessTextureFog>();
     }},
    {"PostProcessVisor", "Hidden/PostProcessVisor",
     [](engine::GameObject* go) -> PostProcessEffectBase* { return go->AddComponent<PostProcessVisor>(); }},
    {"PostProcessCaustics", nullptr,
     [](engine::GameObject* go) -> PostProcessEffectBase* {
       return go->AddComponent<PostProcessCaustics>();
     }},
};

class PostProcessEffectBaseTest : public CameraEffectTest {};

TEST_F(PostProcessEffectBaseTest, FirstPlacementTakesTheOwnCamera) {
  for (const EffectKind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    PostProcessEffectBase* effect = kind.add(cameraObject);
    EXPECT_EQ(effect->_camera.get(), camera);
    // An object without a camera leaves the field null; adding the effect must not pick up the
    // camera of another object.
    EXPECT_EQ(kind.add(Make("NoCamera"))->_camera.get(), nullptr);
  }
}

TEST_F(PostProcessEffectBaseTest, NamedShadersAreFoundAndEveryEffectDrawsThroughItsMaterial) {
  for (const EffectKind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    engine::GameObject* go = Make(std::string(kind.type) + "Camera");
    go->AddComponent<engine::Camera>();
    PostProcessEffectBase* effect = kind.add(go);
    // The effect without a name to look up would copy the image and keep a null shader, and the
    // assertion after the draw would fail.
    if (!kind.shaderName) effect->_shader = engine::Shader::Find("Hidden/PostProcessCaustics");
    engine::RenderTexture* src = Image(4, 4, Color32(10, 20, 30, 255));
    engine::RenderTexture* dst = Image(4, 4, Color32());
    effect->OnRenderImage(src, dst);
    ASSERT_NE(effect->_shader.get(), nullptr);
    if (kind.shaderName) {
      EXPECT_EQ(effect->_shader->name(), kind.shaderName);
    }
    ASSERT_NE(effect->effectMaterial(), nullptr);
    EXPECT_EQ(effect->effectMaterial()->shader(), effect->_shader.get());
    EXPECT_EQ(effect->effectMaterial()->mainTexture(), src);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessEffectBaseTest, AMissingShaderCopiesTheImageWithOneWarningUntilItIsThere) {
  for (const EffectKind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    // The previous round ends with a warning still in the log, which would break the exact
    // comparison below.
    log->Clear();
    if (kind.shaderName) engine::DestroyImmediate(engine::Shader::Find(kind.shaderName));
    PostProcessEffectBase* effect = kind.add(Make("Effect"));
    // The new object has no camera of its own, so one is set here to leave the shader as the only
    // thing missing.
    effect->_camera = camera;
    engine::RenderTexture* src = Image(3, 2, Color32(200, 100, 50, 128));
    engine::RenderTexture* dst = Image(3, 2, Color32());
    effect->OnRenderImage(src, dst);
    // The second image is copied too but adds no line, because the expected text holds the warning
    // once.
    effect->OnRenderImage(src, dst);
    EXPECT_EQ(dst->texels(), src->texels());
    const std::string missing =
        kind.shaderName ? std::string("no shader \"") + kind.shaderName + "\"" : std::string("no shader set");
    EXPECT_EQ(Problems(), std::string(kind.type) + " - " + missing + "; the image is copied unchanged\n");
    EXPECT_EQ(effect->effectMaterial(), nullptr);

    // Given a shader, the effect draws through it; losing it again warns again.
    auto recording = engine::testing::RegisterRecordingShader(std::string("Test/") + kind.type);
    effect->_shader = engine::Shader::Find(std::string("Test/") + kind.type);
    effect->OnRenderImage(src, dst);
    EXPECT_EQ(recording->calls.size(), 1u);
    log->Clear();
    engine::DestroyImmediate(effect->_shader.get());
    effect->OnRenderImage(src, dst);
    // The log was cleared after the successful draw, so this 1 is a fresh warning: drawing with a
    // shader ends the silence that followed the first one.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  }
}

TEST_F(PostProcessEffectBaseTest, WithoutACameraTheImageIsCopiedWithOneWarning) {
  for (const EffectKind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    log->Clear();
    engine::GameObject* go = Make("Effect");
    PostProcessEffectBase* effect = kind.add(go);
    effect->_shader = engine::Shader::Find(kind.shaderName ? kind.shaderName : "Hidden/PostProcessCaustics");
    engine::RenderTexture* src = Image(2, 2, Color32(1, 2, 3, 4));
    // The destination starts with a colour other than the source's, so an image that was never
    // copied would show.
    engine::RenderTexture* dst = Image(2, 2, Color32(9, 9, 9, 9));
    effect->OnRenderImage(src, dst);
    effect->OnRenderImage(src, dst);
    EXPECT_EQ(dst->texels(), src->texels());
    EXPECT_EQ(Problems(), std::string(kind.type) + " - no camera; the image is copied unchanged\n");

    // A camera added later is taken as the effect's own.
    auto* own = go->AddComponent<engine::Camera>();
    effect->OnRenderImage(src, dst);
    EXPECT_EQ(effect->_camera.get(), own);
    EXPECT_NE(effect->effectMaterial(), nullptr);
  }
}

TEST_F(PostProcessEffectBaseTest, AShaderChangedAtRunTimeTakesEffectOnTheSameMaterial) {
  auto* fog = cameraObject->AddComponent<PostProcessTextureFog>();
  // The first frame finds the named shader and makes the material; the shader set below must then
  // go into that same object.
  Step();
  engine::Material* material = fog->effectMaterial();
  ASSERT_NE(material, nullptr);
  auto recording = engine::testing::RegisterRecordingShader("Test/Fog");
  fog->_shader = engine::Shader::Find("Test/Fog");
  Step();
  EXPECT_EQ(fog->effectMaterial(), material);
  EXPECT_EQ(material->shader(), fog->_shader.get());
  // The recorder is registered after the first frame, so the one call belongs to the second.
  ASSERT_EQ(recording->calls.size(), 1u);
  EXPECT_EQ(recording->calls[0].width, 108);
  EXPECT_EQ(recording->calls[0].height, 192);
  EXPECT_EQ(engine::testing::RenderCounters::TemporaryInUse(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessEffectBaseTest, EffectsChainInComponentOrder) {
  // Fog with a lerp factor of 0 changes nothing; the grayscale after it then sees the clear colour.
  auto* fog = cameraObject->AddComponent<PostProcessTextureFog>();
  // The default factor of 1 would turn the whole image white, and the grey of white is 255, not
  // 29.
  fog->FogLerpFactor = 0.0f;
  cameraObject->AddComponent<PostProcessGrayscale>()->SetSaturation(0.0f);
  Step();
  // The clear colour is blue (0, 0, 255). With no saturation each channel becomes the blue weight
  // times the byte: 0.114 × 255 = 29.07, stored as 29.
  EXPECT_EQ(ScreenTexel(), Color32(29, 29, 29, 255));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
