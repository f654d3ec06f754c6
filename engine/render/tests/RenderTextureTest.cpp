// Render textures: creation and release, and the temporary pool (reuse by description,
// release mistakes, idle textures freed, the live counts).
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTargets.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::RenderTextureReadWrite;
using engine::testing::RenderCounters;

// Exercises render textures made directly with New and those borrowed from the temporary pool. The
// pool tests pair GetTemporary with ReleaseTemporary and read the in-use, pooled and allocation
// counts to tell reuse from a fresh allocation. Those counts are compared with absolute numbers,
// so the tests rely on starting with an empty pool.
class RenderTextureTest : public engine::testing::EngineTest {};

TEST_F(RenderTextureTest, CreateReleaseAndResize) {
  RenderTexture* rt =
      RenderTexture::New(16, 8, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Linear, "rt");
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_FALSE(rt->sRGB());
  EXPECT_TRUE(rt->Create());
  // 16 by 8 gives 128 texels. The refused resize must leave that size alone, while the one after
  // Release gives 32 by 8, or 256.
  EXPECT_EQ(rt->texels().size(), 128u);
  rt->set_width(32);  // refused while created
  EXPECT_EQ(rt->width(), 16);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  rt->set_width(32);
  rt->EnsureCreated();
  EXPECT_EQ(rt->texels().size(), 256u);
  // A width of zero makes creation fail.
  EXPECT_FALSE(RenderTexture::New(0, 4)->Create());
}

TEST_F(RenderTextureTest, PoolReusesAReleasedTextureOfTheSameDescription) {
  RenderTexture* a = RenderTexture::GetTemporary(64, 64);
  EXPECT_TRUE(a->isTemporary());
  EXPECT_EQ(RenderCounters::TemporaryInUse(), 1);
  RenderTexture* b = RenderTexture::GetTemporary(64, 64);
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderCounters::TemporaryPooled(), 1);
  // Only a is idle here, as b is still borrowed, so the pool has to hand back a.
  EXPECT_EQ(RenderTexture::GetTemporary(64, 64), a);
  // The size matches but the third argument does not, so neither existing texture fits and a third
  // is allocated.
  RenderTexture* other = RenderTexture::GetTemporary(64, 64, 24);
  EXPECT_NE(other, a);
  EXPECT_NE(other, b);
  EXPECT_EQ(RenderCounters::TemporaryAllocations(), 3);
  EXPECT_EQ(RenderCounters::TemporaryInUse(), 3);
  for (auto* t : {a, b, other}) RenderTexture::ReleaseTemporary(t);
  EXPECT_EQ(RenderCounters::TemporaryInUse(), 0);
}

TEST_F(RenderTextureTest, ReleaseMistakesAreReportedAndIgnored) {
  RenderTexture* t = RenderTexture::GetTemporary(4, 4);
  RenderTexture::ReleaseTemporary(t);
  RenderTexture::ReleaseTemporary(t);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
  // A texture from New never belonged to the pool. This counts as an error, not a warning, and the
  // pooled count stays at 1.
  RenderTexture::ReleaseTemporary(RenderTexture::New(4, 4));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  RenderTexture::ReleaseTemporary(nullptr);
  EXPECT_EQ(RenderCounters::TemporaryPooled(), 1);
}

TEST_F(RenderTextureTest, IdleTemporariesAreFreedAfterAWhile) {
  engine::RenderTargets::Get().idleFramesBeforeFree = 3;
  // Live textures are compared with this starting count, so textures that exist for other reasons
  // do not matter.
  int textures = RenderCounters::LiveRenderTextures();
  RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8, 8));
  EXPECT_EQ(RenderCounters::LiveRenderTextures(), textures + 1);
  // The frames' rendering step trims the pool once the render system exists.
  engine::RenderSystem::Get();
  // Five frames are enough to pass the limit of three idle frames set above.
  StepFrames(5);
  EXPECT_EQ(RenderCounters::TemporaryPooled(), 0);
  EXPECT_EQ(RenderCounters::LiveRenderTextures(), textures);
}

TEST_F(RenderTextureTest, DestroyedTemporaryLeavesThePool) {
  RenderTexture* t = RenderTexture::GetTemporary(8, 8);
  // The texture is destroyed while still borrowed, so the in-use count has to drop without a
  // ReleaseTemporary.
  engine::DestroyImmediate(t);
  EXPECT_EQ(RenderCounters::TemporaryInUse(), 0);
  EXPECT_NE(RenderTexture::GetTemporary(8, 8), nullptr);
}

}  // namespace
