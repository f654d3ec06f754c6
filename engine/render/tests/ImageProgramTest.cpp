// CPU image programs through blits: desaturation, brush stamping (placement, blending,
// clipping and wrapping, untouched texels, the fast path against the texel-by-texel rule),
// plain copies, blits onto the source itself, clears and full-target quads.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImagePrograms.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RenderCounters.h"

namespace {

using engine::Color32;
using engine::Graphics;
using engine::Material;
using engine::RenderTexture;
using engine::Shader;
using engine::Texture2D;
using engine::Vector4;

// Runs the built-in image programs on the CPU and compares their output byte for byte with values
// worked out by hand, or with a slower reference. Most tests go through Graphics::Blit, which
// stores the source as the material's main texture, runs the program and leaves the destination
// active. StampTest adds a ready-made paint material on top of the shared helpers. The clear and
// quad tests act on whichever target is active, so there the target must be set before drawing.
// The bulk test skips the blit and calls the two stamp routines directly.
class ImageProgramTest : public engine::testing::EngineTest {
 protected:
  RenderTexture* Target(int w, int h) {
    auto* t = RenderTexture::New(w, h, 0);
    t->Create();
    return t;
  }
  Texture2D* Filled(int w, int h, Color32 c) {
    auto* t = Texture2D::Create(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w * h), c));
    return t;
  }
  // Row-major lookup: (3, 3) of an 8 × 8 image is index 27. The coordinates are not checked
  // against the size.
  Color32 At(const engine::Texture* t, int x, int y) {
    return t->texels()[static_cast<std::size_t>(y * t->width() + x)];
  }
};

// Grey is 0.299 r + 0.587 g + 0.114 b, so pure red gives 76.2, stored as 76, and pure green 149.7,
// stored as 150. Saturation blends from grey to the input: red at one half gives (255 + 76.2) / 2
// = 165.6, stored as 166, and 38 in the other channels. Alpha passes through unchanged.
TEST_F(ImageProgramTest, GrayscaleAtSaturationZeroHalfAndOne) {
  struct Case {
    float saturation;
    Color32 in;
    Color32 out;
  } cases[] = {
      {0.0f, {255, 0, 0, 200}, {76, 76, 76, 200}},        {0.5f, {255, 0, 0, 200}, {166, 38, 38, 200}},
      {1.0f, {255, 0, 0, 200}, {255, 0, 0, 200}},         {0.0f, {0, 255, 0, 255}, {150, 150, 150, 255}},
      {0.5f, {0, 255, 0, 255}, {75, 202, 75, 255}},       {1.0f, {10, 20, 30, 0}, {10, 20, 30, 0}},
      {0.0f, {255, 255, 255, 255}, {255, 255, 255, 255}},
  };
  Material* m = Material::Create(Shader::Find("Hidden/PostProcessGrayscale"), "grey");
  RenderTexture* dst = Target(2, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saturation);
    Texture2D* src = Filled(2, 1, c.in);
    m->SetFloat("_Saturation", c.saturation);
    Graphics::Blit(src, dst, m);
    EXPECT_EQ(At(dst, 0, 0), c.out);
    EXPECT_EQ(At(dst, 1, 0), c.out);
    // After a blit the material keeps the source as its main texture and the destination stays
    // active; other code can rely on both.
    EXPECT_EQ(m->mainTexture(), src);
    EXPECT_EQ(RenderTexture::active(), dst);
  }
}

// An unset float reads as 0, which is the fully grey end of the saturation range.
TEST_F(ImageProgramTest, UnsetSaturationGivesGrey) {
  Material* m = Material::Create(Shader::Find("Hidden/PostProcessGrayscale"), "grey");
  RenderTexture* dst = Target(1, 1);
  Graphics::Blit(Filled(1, 1, {255, 0, 0, 255}), dst, m);
  EXPECT_EQ(At(dst, 0, 0), Color32(76, 76, 76, 255));
}

// An 8 × 8 paint with a quarter-size opaque brush: each case lists the texels it paints.
struct StampCase {
  const char* name;
  // Centre of the stamp as a fraction of the target; values outside 0 to 1 are allowed.
  float u, v;
  // Wrapping carries the part cut off at one edge over to the opposite edge; repeating lays the
  // stamp along the whole axis.
  bool wrapU, wrapV, repeatX, repeatY;
  // Expected texels as (x, y); those not listed must keep the source colour.
  std::set<std::pair<int, int>> painted;
};

// Both ends are included, so Block(3, 4, 3, 4) holds four texels and Block(0, 0, 0, 0) holds one.
std::set<std::pair<int, int>> Block(int x0, int x1, int y0, int y1) {
  std::set<std::pair<int, int>> s;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) s.insert({x, y});
  return s;
}

class StampTest : public ImageProgramTest {
 protected:
  // Builds a fresh material per call, with a solid opaque brush so that the paint's alpha alone
  // sets the strength. The main texture is left to the blit.
  Material* Paint(float u, float v, bool wrapU, bool wrapV, bool repeatX, bool repeatY, engine::Color paint,
                  float scale = 0.25f) {
    Material* m = Material::Create(Shader::Find("Hidden/PaintStamp"), "paint");
    m->SetTexture("_Brush", Filled(4, 4, {255, 255, 255, 255}));
    // The scale is a fraction of the target: 0.25 of 8 texels makes a stamp 2 texels wide.
    m->SetFloat("_BrushScaleX", scale);
    m->SetFloat("_BrushScaleY", scale);
    // One vector carries the position in x and y and the two wrap flags in z and w.
    m->SetVector("_PaintUV", Vector4(u, v, wrapU ? 1.0f : 0.0f, wrapV ? 1.0f : 0.0f));
    m->SetFloat("_RepeatX", repeatX ? 1.0f : 0.0f);
    m->SetFloat("_RepeatY", repeatY ? 1.0f : 0.0f);
    m->SetColor("_PaintColor", paint);
    return m;
  }
};

// At 0.5 the centre is 4 and the stamp spans 3 to 5, covering texels 3 and 4. At 0 it spans -1 to
// 1, so texel 0 is painted and, with wrapping, -1 becomes 7. At 1.5 it spans 11 to 13 and misses
// the target.
TEST_F(StampTest, StampPlacementClippingAndWrapping) {
  const StampCase cases[] = {
      {"centred", 0.5f, 0.5f, false, false, false, false, Block(3, 4, 3, 4)},
      {"corner clipped", 0.0f, 0.0f, false, false, false, false, Block(0, 0, 0, 0)},
      {"corner wrapped on u", 0.0f, 0.0f, true, false, false, false, {{0, 0}, {7, 0}}},
      {"corner wrapped on both", 0.0f, 0.0f, true, true, false, false, {{0, 0}, {7, 0}, {0, 7}, {7, 7}}},
      {"repeat along x", 0.5f, 0.5f, false, false, true, false, Block(0, 7, 3, 4)},
      {"repeat along both", 0.5f, 0.5f, false, false, true, true, Block(0, 7, 0, 7)},
      {"outside the target", 1.5f, 0.5f, false, false, false, false, {}},
  };
  const Color32 blue(0, 0, 255, 255);
  const Color32 painted(128, 0, 128, 255);  // half of red over opaque blue
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D* src = Filled(8, 8, blue);
    // A new target per case keeps paint from an earlier case out of the comparison.
    RenderTexture* dst = Target(8, 8);
    Graphics::Blit(src, dst, Paint(c.u, c.v, c.wrapU, c.wrapV, c.repeatX, c.repeatY, {1, 0, 0, 0.5f}));
    // Checks all 64 texels, since the program must also write the unpainted ones through from the
    // source.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(dst, x, y), c.painted.count({x, y}) ? painted : blue) << x << "," << y;
  }
}

// Colour is paint * a + source * (1 - a) and is not divided by the resulting alpha, so half red
// over nothing gives 128 with alpha 128. In the last case green is 63.75 + 75 = 138.75, stored as
// 139, and alpha is 0.25 + 0.2 * 0.75 = 0.4, stored as 102.
TEST_F(StampTest, AlphaBlendsOverTheSource) {
  struct Case {
    Color32 src;
    engine::Color paint;
    Color32 out;
  } cases[] = {
      {{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {128, 0, 0, 128}},
      {{0, 0, 255, 255}, {1, 0, 0, 1}, {255, 0, 0, 255}},
      {{0, 0, 255, 255}, {1, 0, 0, 0}, {0, 0, 255, 255}},
      {{100, 100, 100, 51}, {0, 1, 0, 0.25f}, {75, 139, 75, 102}},
  };
  for (const auto& c : cases) {
    RenderTexture* dst = Target(8, 8);
    Graphics::Blit(Filled(8, 8, c.src), dst, Paint(0.5f, 0.5f, false, false, false, false, c.paint));
    EXPECT_EQ(At(dst, 3, 3), c.out);
    EXPECT_EQ(At(dst, 0, 0), c.src);
  }
}

// At scale 1 the four texel centres fall at -0.25, 0.25, 0.75 and 1.25 in brush texels, giving
// alpha 0, 0.25, 0.75 and 1, hence 0, 64, 191 and 255. Without clamping, the two ends would mix in
// the opposite brush texel.
TEST_F(StampTest, BrushAlphaIsSampledBilinearAndClamped) {
  auto* brush = Texture2D::Create(2, 1);
  brush->SetPixels32({{255, 255, 255, 0}, {255, 255, 255, 255}});
  Material* m = Paint(0.5f, 0.5f, false, false, false, false, {1, 1, 1, 1}, 1.0f);
  // Replaces the solid brush that Paint installed.
  m->SetTexture("_Brush", brush);
  RenderTexture* dst = Target(4, 1);
  Graphics::Blit(Filled(4, 1, {0, 0, 0, 255}), dst, m);
  EXPECT_EQ(At(dst, 0, 0).r, 0);
  EXPECT_EQ(At(dst, 1, 0).r, 64);
  EXPECT_EQ(At(dst, 2, 0).r, 191);
  EXPECT_EQ(At(dst, 3, 0).r, 255);
}

// Neither the scales nor the repeat flags are set: the scales fall back to 0.2 and the flags read
// as 0, meaning no repeat.
TEST_F(StampTest, UnsetScalesUseTheDefaults) {
  Material* m = Material::Create(Shader::Find("Hidden/PaintStamp"), "paint");
  m->SetTexture("_Brush", Filled(1, 1, {255, 255, 255, 255}));
  m->SetVector("_PaintUV", Vector4(0.5f, 0.5f, 0, 0));
  m->SetColor("_PaintColor", {1, 1, 1, 1});
  RenderTexture* dst = Target(10, 10);
  Graphics::Blit(Filled(10, 10, {0, 0, 0, 255}), dst, m);
  int painted = 0;
  for (const auto& t : dst->texels()) painted += t.r == 255;
  EXPECT_EQ(painted, 4);  // 0.2 × 0.2 of a 10 × 10 target: the 2 × 2 texels around the centre
}

// Compares the fast stamp with the simple one over 300 random set-ups, forcing rare inputs at
// fixed trial numbers. The fixed seed makes a failing trial repeatable with the same standard
// library.
TEST_F(StampTest, BulkPathMatchesTheTexelRuleBitForBit) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> byte(0, 255), size(1, 40);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    // Every tenth trial is up to 200 texels wide instead of 40, to exercise long rows.
    int w = size(rng) * (trial % 10 == 0 ? 5 : 1), h = size(rng);
    auto* src = Texture2D::Create(w, h);
    std::vector<Color32> px(static_cast<std::size_t>(w * h));
    // C++ leaves open which channel gets which draw, but both routines read the same image, so it
    // does not affect the comparison.
    for (auto& p : px) p = Color32(byte(rng), byte(rng), byte(rng), byte(rng));
    src->SetPixels32(px);
    // The remainder plus one keeps the brush between 1 and 8 texels a side.
    int bw = size(rng) % 8 + 1, bh = size(rng) % 8 + 1;
    auto* brush = Texture2D::Create(bw, bh);
    std::vector<Color32> bp(static_cast<std::size_t>(bw * bh));
    for (auto& p : bp) p = Color32(255, 255, 255, byte(rng));
    brush->SetPixels32(bp);
    Material* m = Material::Create(Shader::Find("Hidden/PaintStamp"), "paint");
    // No blit takes place here, so the source has to be set by hand.
    m->SetTexture("_MainTex", src);
    m->SetTexture("_Brush", brush);
    m->SetFloat("_BrushScaleX", unit(rng) * 0.6f);
    // A stored height of zero must also be treated alike by both routines.
    m->SetFloat("_BrushScaleY", trial % 17 == 0 ? 0.0f : unit(rng) * 0.6f);
    m->SetFloat("_BrushScale", 0.5f + unit(rng));
    // Centres range from -0.2 to 1.2, so some stamps are cut off or miss the target. The two low
    // bits of the trial number go through all four wrap combinations: trial 6 wraps on v but not
    // on u.
    m->SetVector("_PaintUV", Vector4(unit(rng) * 1.4f - 0.2f, unit(rng) * 1.4f - 0.2f,
                                     static_cast<float>(trial & 1), static_cast<float>((trial >> 1) & 1)));
    // The periods 7 and 5 meet at every multiple of 35, where the stamp repeats along both axes.
    m->SetFloat("_RepeatX", (trial % 7 == 0) ? 1.0f : 0.0f);
    m->SetFloat("_RepeatY", (trial % 5 == 0) ? 1.0f : 0.0f);
    engine::Color paint(unit(rng), unit(rng), unit(rng), unit(rng));
    // NaN compares false with everything, so a differently ordered clamp in one routine would show
    // up here.
    if (trial % 50 == 3) paint.g = std::numeric_limits<float>::quiet_NaN();
    if (trial % 50 == 4) paint.r = 3.0f;  // beyond the displayable range: clamped
    m->SetColor("_PaintColor", paint);
    std::vector<Color32> fast(px.size()), reference(px.size());
    engine::ImagePrograms::Stamp({*m, 0, w, h, fast.data()});
    engine::ImagePrograms::StampReference({*m, 0, w, h, reference.data()});
    // Compares inside a plain condition so that a failure does not print thousands of texels; the
    // trace names the trial.
    ASSERT_TRUE(fast == reference);
  }
}

TEST_F(ImageProgramTest, PlainBlitCopiesAndResamples) {
  Texture2D* src = Texture2D::Create(2, 2);
  // All sixteen bytes differ, so swapped rows, columns or channels would be noticed.
  src->SetPixels32({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  RenderTexture* same = Target(2, 2);
  Graphics::Blit(src, same);
  EXPECT_EQ(same->texels(), src->texels());

  // With a single source texel, every sample position must yield that colour, whatever the
  // target's shape.
  Texture2D* one = Filled(1, 1, {10, 20, 30, 40});
  RenderTexture* big = Target(3, 5);
  Graphics::Blit(one, big);
  for (const auto& t : big->texels()) EXPECT_EQ(t, Color32(10, 20, 30, 40));
}

TEST_F(ImageProgramTest, MaterialWithoutProgramCopies) {
  // This shader has no image program, so the blit falls back to a plain copy.
  Material* m = Material::Create(Shader::Find("Unlit/Texture"), "plain");
  Texture2D* src = Filled(3, 3, {7, 8, 9, 10});
  RenderTexture* dst = Target(3, 3);
  Graphics::Blit(src, dst, m);
  EXPECT_EQ(dst->texels(), src->texels());
}

TEST_F(ImageProgramTest, BlitOntoItsOwnSourceReadsTheOldTexels) {
  RenderTexture* rt = Target(4, 4);
  // Clear acts on the active target, so the order of these two lines matters.
  RenderTexture::set_active(rt);
  engine::GL::Clear(false, true, engine::Color(1, 0, 0, 1));
  Material* m = Material::Create(Shader::Find("Hidden/PostProcessGrayscale"), "grey");
  // Source and destination share one set of texels; the program has to work from the old ones
  // while the new ones are written.
  Graphics::Blit(rt, rt, m);
  for (const auto& t : rt->texels()) EXPECT_EQ(t, Color32(76, 76, 76, 255));
}

TEST_F(ImageProgramTest, ClearAndFullQuadWorkOnTheActiveTarget) {
  RenderTexture* rt = Target(2, 2);
  // Kept for the end of the test, which also checks that no target was active at the start.
  RenderTexture* previous = RenderTexture::active();
  RenderTexture::set_active(rt);
  engine::GL::Clear(engine::Color(0, 1, 0, 1));
  EXPECT_EQ(At(rt, 1, 1), Color32(0, 255, 0, 255));
  Material* m = Material::Create(Shader::Find("Unlit/Texture"), "picture");
  m->set_mainTexture(Filled(1, 1, {1, 2, 3, 4}));
  engine::GL::DrawFullQuad(m);
  EXPECT_EQ(At(rt, 0, 1), Color32(1, 2, 3, 4));
  // A null material is reported with one logged error instead of crashing.
  engine::GL::DrawFullQuad(nullptr);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  RenderTexture::set_active(previous);
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(ImageProgramTest, RecordingShaderSeesEveryRunAndPassesTheImageOn) {
  // The recorder takes the place of the real fog program under the same name and hands the source
  // through unchanged.
  auto recording = engine::testing::RegisterRecordingShader("Hidden/PostProcessTextureFog");
  Material* m = Material::Create(Shader::Find("Hidden/PostProcessTextureFog"), "fog");
  m->SetFloat("_FogStartDistance", 100);
  Texture2D* src = Filled(2, 2, {1, 2, 3, 4});
  src->set_name("frame");
  RenderTexture* dst = Target(2, 2);
  // Moves the runtime to frame 1, the number expected in the recorded text.
  Step();
  Graphics::Blit(src, dst, m, 1);
  ASSERT_EQ(recording->calls.size(), 1u);
  // The recorded properties include the main texture that the blit set, shown by its name.
  EXPECT_EQ(recording->Text(), "frame 1 pass 1 2x2 fog: _FogStartDistance=100 _MainTex='frame'");
  EXPECT_EQ(dst->texels(), src->texels());
}

TEST_F(ImageProgramTest, NullTargetMeansTheScreenOfTheRenderSize) {
  Graphics::SetRenderSize(6, 4);
  Graphics::Blit(Filled(1, 1, {9, 9, 9, 9}), nullptr);
  RenderTexture* screen = RenderTexture::screen();
  EXPECT_EQ(screen->width(), 6);
  EXPECT_EQ(screen->height(), 4);
  // The last texel of the 6 × 4 screen is checked, so the single source texel must have been
  // stretched over the full size.
  EXPECT_EQ(At(screen, 5, 3), Color32(9, 9, 9, 9));
}

}  // namespace
