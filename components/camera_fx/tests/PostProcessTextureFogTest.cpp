// The texture fog image effect: the depth request and the parameters set on the material for each
// image, the matrix that follows the camera, and the fog drawn by distance, colours and texture.
#include "components/camera_fx/PostProcessTextureFog.h"

#include <gtest/gtest.h>

#include "components/camera_fx/tests/CameraEffectTest.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ImageEffectPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

// Checks the fog from two sides: the values that reach its material and the texels it draws. The
// fixture puts the effect on its camera; tests then step whole frames or pass images to
// OnRenderImage themselves. The distance tests use a 1 × 1 image, whose only texel looks straight
// ahead, so one known distance decides the colour. ClipCentre reads the matrix from the effect's
// material, which is null until an image has been drawn, so a Step must come before it.
class PostProcessTextureFogTest : public CameraEffectTest {
 protected:
  PostProcessTextureFogTest() { fog = cameraObject->AddComponent<PostProcessTextureFog>(); }
  // Where the clip-space point (0, 0, z) of the matrix the effect set lands in the world.
  Vector3 ClipCentre(float z) {
    Vector3 p;
    // A failed Unproject is recorded as a test failure but does not stop the test; the point is
    // returned either way.
    EXPECT_TRUE(
        engine::ImageEffectPrograms::Unproject(fog->Material->GetMatrix("_ViewProjectInverse"), 0, 0, z, p));
    return p;
  }
  PostProcessTextureFog* fog;
};

// Inverting a float matrix loses digits, so exact equality would be too strict. A tolerance of
// 0.01 still tells the near plane at 0.5 from the camera's own position.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
  EXPECT_NEAR(a.z, b.z, 1e-2f);
}

TEST_F(PostProcessTextureFogTest, DefaultsMatchTheDesignerPresets) {
  EXPECT_EQ(fog->FogStartColor, Color::white());
  EXPECT_EQ(fog->FogEndColor, Color::white());
  EXPECT_EQ(fog->FogStartDistance, 100.0f);
  EXPECT_EQ(fog->FogEndDistance, 300.0f);
  EXPECT_EQ(fog->FogLerpFactor, 1.0f);
  EXPECT_EQ(fog->FogSampleDistance, 300.0f);
  EXPECT_EQ(fog->FogSampleDistanceFactor, 1.0f);
  EXPECT_EQ(fog->Material.get(), nullptr);
}

TEST_F(PostProcessTextureFogTest, EveryImageSetsTheFogFieldsAndAsksForDepth) {
  // Registered under the effect's own shader name and before the first frame, so the lookup by
  // name finds the recorder.
  auto recording = engine::testing::RegisterRecordingShader("Hidden/PostProcessTextureFog");
  auto* texture = engine::Texture2D::Create(2, 2);
  fog->FogTex = texture;
  fog->FogStartColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
  fog->FogEndColor = Color(0.5f, 0.6f, 0.7f, 0.8f);
  // The distances and factors all differ, so two fields sent to each other's property would fail
  // the checks below.
  fog->FogStartDistance = 11;
  fog->FogEndDistance = 22;
  fog->FogLerpFactor = 0.25f;
  fog->FogSampleDistance = 33;
  fog->FogSampleDistanceFactor = 2;
  // Sets a flag the effect does not ask for. The result 7 is 4 + 3; overwriting the mode instead
  // of adding to it would leave 3.
  camera->set_depthTextureMode(static_cast<int>(engine::DepthTextureMode::MotionVectors));
  Step();
  ASSERT_EQ(recording->calls.size(), 1u);
  // This refers into the list of calls, which the next Step extends, so it is read only before
  // that; the later check indexes the list again.
  const engine::MaterialProperties& p = recording->calls[0].values;
  auto id = [](const char* name) { return engine::Shader::PropertyToID(name); };
  EXPECT_EQ(p.textures.at(id("_FogTex")).get(), texture);
  EXPECT_EQ(Color(p.vectors.at(id("_FogStartColor"))), fog->FogStartColor);
  EXPECT_EQ(Color(p.vectors.at(id("_FogEndColor"))), fog->FogEndColor);
  EXPECT_EQ(p.floats.at(id("_FogStartDistance")), 11.0f);
  EXPECT_EQ(p.floats.at(id("_FogEndDistance")), 22.0f);
  EXPECT_EQ(p.floats.at(id("_FogLerpFactor")), 0.25f);
  EXPECT_EQ(p.floats.at(id("_FogSampleDistance")), 33.0f);
  EXPECT_EQ(p.floats.at(id("_FogSampleDistanceFactor")), 2.0f);
  EXPECT_TRUE(p.matrices.count(id("_ViewProjectInverse")));
  EXPECT_EQ(camera->depthTextureMode(), 7);  // motion vectors kept, depth and depth-normals added

  // A field changed between images reaches the next image.
  fog->FogEndDistance = 44;
  Step();
  ASSERT_EQ(recording->calls.size(), 2u);
  EXPECT_EQ(recording->calls[1].values.floats.at(id("_FogEndDistance")), 44.0f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessTextureFogTest, TheMatrixTurnsClipSpaceBackIntoTheWorldAndFollowsTheCamera) {
  camera->set_nearClipPlane(0.5f);
  camera->set_farClipPlane(100.0f);
  Step();
  // Clip z −1 is the near plane and 1 the far plane; the camera stands at the origin looking along
  // +z.
  ExpectNear(ClipCentre(-1), Vector3(0, 0, 0.5f));
  ExpectNear(ClipCentre(1), Vector3(0, 0, 100));
  // A quarter turn about y makes the camera look along +x, so the planes land at 10 + 0.5 and 10 +
  // 100. The matrix is set per image, hence the Step before reading it again.
  cameraObject->transform()->SetPositionAndRotation(Vector3(10, 2, 0), engine::Quaternion::Euler(0, 90, 0));
  Step();
  ExpectNear(ClipCentre(-1), Vector3(10.5f, 2, 0));
  ExpectNear(ClipCentre(1), Vector3(110, 2, 0));
}

TEST_F(PostProcessTextureFogTest, FogGrowsWithDistanceBetweenStartAndEnd) {
  // Through the centre of a 1 × 1 image the far plane lies 200 units beyond the near plane.
  camera->set_nearClipPlane(0.5f);
  camera->set_farClipPlane(200.5f);
  fog->FogStartColor = Color::black();
  fog->FogEndColor = Color::white();
  struct Case {
    const char* name;
    float start, end, lerp;
    Color32 expected;
  };
  // The distance is 200. Halfway: (200 − 100) / (300 − 100) = 0.5 gives mid grey at weight 0.5, so
  // red is 127.5 + 63.75 = 191 and green 63.75, stored as 64. The quarter blend puts full white at
  // weight 0.25 over red, again 64 in green. With start equal to end the fog is a hard step at
  // that distance, with no division by zero. In the reversed range the plain quotient would be
  // −100 / −200 = 0.5, yet no fog is expected.
  const Case cases[] = {
      {"halfway", 100, 300, 1, Color32(191, 64, 64, 255)},  // fog 0.5 grey blended by 0.5
      {"before the start", 300, 400, 1, Color32(255, 0, 0, 255)},
      {"beyond the end", 0, 100, 1, Color32(255, 255, 255, 255)},
      {"no blend", 0, 100, 0, Color32(255, 0, 0, 255)},
      {"quarter blend", 0, 100, 0.25f, Color32(255, 64, 64, 255)},
      {"start equals end, passed", 150, 150, 1, Color32(255, 255, 255, 255)},
      {"start equals end, not reached", 250, 250, 1, Color32(255, 0, 0, 255)},
      {"end before start", 300, 100, 1, Color32(255, 0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fog->FogStartDistance = c.start;
    fog->FogEndDistance = c.end;
    fog->FogLerpFactor = c.lerp;
    engine::RenderTexture* src = Image(1, 1, Color32(255, 0, 0, 255));
    engine::RenderTexture* dst = Image(1, 1, Color32());
    fog->OnRenderImage(src, dst);
    EXPECT_EQ(At(dst, 0, 0), c.expected);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessTextureFogTest, TheFogTextureIsSampledAlongTheScaledDistance) {
  // A two-row texture: black below v = 0.5, white above; the fog is full (distance beyond the end).
  camera->set_nearClipPlane(0.5f);
  camera->set_farClipPlane(200.5f);
  auto* texture = engine::Texture2D::Create(1, 2);
  texture->SetPixels32({Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)});
  // Row centres lie at v 0.25 and 0.75, so bilinear filtering would turn v 0.4 into a grey with
  // 30% white instead of black.
  texture->set_filterMode(engine::FilterMode::Point);
  // Clamping keeps a v of 1 on the white row; repeating would wrap it round to the black one.
  texture->set_wrapMode(engine::TextureWrapMode::Clamp);
  fog->FogTex = texture;
  fog->FogStartDistance = 0;
  fog->FogEndDistance = 10;
  struct Case {
    const char* name;
    float sampleDistance, factor;
    Color32 expected;
  };
  // v is distance × factor / sample distance, with a distance of 200: 200 / 1000 = 0.2, 200 / 250
  // = 0.8 and 200 × 0.5 / 250 = 0.4. A sample distance of 0 has no quotient and must give the
  // white end.
  const Case cases[] = {
      {"near sample (v 0.2)", 1000, 1, Color32(0, 0, 0, 255)},
      {"far sample (v 0.8)", 250, 1, Color32(255, 255, 255, 255)},
      {"factor halves it (v 0.4)", 250, 0.5f, Color32(0, 0, 0, 255)},
      {"sample distance 0 reads the far end", 0, 1, Color32(255, 255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fog->FogSampleDistance = c.sampleDistance;
    fog->FogSampleDistanceFactor = c.factor;
    engine::RenderTexture* src = Image(1, 1, Color32(255, 0, 0, 255));
    engine::RenderTexture* dst = Image(1, 1, Color32());
    fog->OnRenderImage(src, dst);
    EXPECT_EQ(At(dst, 0, 0), c.expected);
  }
}

TEST_F(PostProcessTextureFogTest, TheDefaultFogWhitensTheWholeHeadlessImage) {
  // Headless the image holds no geometry: every texel lies on the far plane, 1000 units away.
  Step();
  // 1000 lies beyond the default end of 300, and the default blend of 1 with white fog colours
  // leaves nothing of the blue clear colour.
  EXPECT_EQ(ScreenTexel(), Color32(255, 255, 255, 255));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
