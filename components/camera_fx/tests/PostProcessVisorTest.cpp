// The visor image effect: the copy of the unprocessed image, the depth request and matrix, and the
// rim the visor draws.
#include "components/camera_fx/PostProcessVisor.h"

#include <gtest/gtest.h>

#include "components/camera_fx/tests/CameraEffectTest.h"
#include "engine/render/Material.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color32;

class PostProcessVisorTest : public CameraEffectTest {
 protected:
  PostProcessVisorTest() { visor = cameraObject->AddComponent<PostProcessVisor>(); }
  PostProcessVisor* visor;
};

TEST_F(PostProcessVisorTest, TheCopyOfTheOriginalFollowsEveryImageWhileSwitchedOn) {
  EXPECT_FALSE(visor->_copyOriginalToRenderTexture);
  auto* copy = engine::RenderTexture::New(54, 96, 0);
  visor->_copyOriginalRenderTexture = copy;
  Step();
  EXPECT_FALSE(copy->IsCreated());  // switched off: left alone

  visor->_copyOriginalToRenderTexture = true;
  Step();
  ASSERT_TRUE(copy->IsCreated());
  EXPECT_EQ(At(copy, 0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(At(copy, 53, 95), Color32(0, 0, 255, 255));  // the unprocessed corner; the screen's is darkened
  EXPECT_NE(engine::RenderTexture::screen()->texels()[0], Color32(0, 0, 255, 255));
  camera->set_backgroundColor(engine::Color(0, 1, 0, 1));
  Step();
  EXPECT_EQ(At(copy, 0, 0), Color32(0, 255, 0, 255));

  // Switched on without a texture, the copy is skipped and the effect still draws.
  visor->_copyOriginalRenderTexture = nullptr;
  Step();
  EXPECT_EQ(engine::testing::RenderCounters::TemporaryInUse(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostProcessVisorTest, AsksForDepthAndSetsTheMatrix) {
  Step();
  EXPECT_EQ(camera->depthTextureMode(), 3);
  ASSERT_NE(visor->Material.get(), nullptr);
  EXPECT_TRUE(visor->Material->HasProperty("_ViewProjectInverse"));
  EXPECT_EQ(visor->Material->shader()->name(), "Hidden/PostProcessVisor");
}

TEST_F(PostProcessVisorTest, TheRimDarkensTowardTheCornersAndLeavesTheCentre) {
  engine::RenderTexture* src = Image(3, 3, Color32(255, 255, 255, 200));
  engine::RenderTexture* dst = Image(3, 3, Color32());
  visor->OnRenderImage(src, dst);
  // Centre: no rim. Corner texel at uv (1/6, 1/6): r = 2/3, rim = smoothstep over (2/3 − 0.6) / 0.4, × 0.75.
  EXPECT_EQ(At(dst, 1, 1), Color32(255, 255, 255, 200));
  EXPECT_EQ(At(dst, 0, 0), Color32(241, 241, 241, 200));
  EXPECT_EQ(At(dst, 2, 2), Color32(241, 241, 241, 200));
  EXPECT_EQ(At(dst, 1, 0), Color32(255, 255, 255, 200));  // edge middle: r = 0.47, inside the clear part
}

}  // namespace
