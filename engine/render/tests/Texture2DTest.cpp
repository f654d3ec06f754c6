// 2D textures: wrapped pixel access, refused writes, sampling, PNG round trips and loading
// from the content folder (missing, corrupt and escaping paths).
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using engine::TextureWrapMode;

// Checks 2D textures from single texels up to whole files. Small textures with known values are
// written, then read back through wrapped access, sampling, PNG encoding or loading from the
// content folder. Refused operations are recognised by an unchanged texture or a null result
// together with the number of logged errors. The loading test redirects the content folder through
// an environment variable and puts the old value back at its end.
class Texture2DTest : public engine::testing::EngineTest {};

TEST_F(Texture2DTest, OutOfRangeCoordinatesFollowTheWrapMode) {
  Texture2D* t = Texture2D::Create(4, 1);
  t->SetPixels32({{0, 0, 0, 255}, {1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}});
  struct Case {
    TextureWrapMode mode;
    int x;
    // The red value expected. Red equals the texel's x in this texture, so it tells which texel
    // was read.
    int expected;
  } cases[] = {
      {TextureWrapMode::Repeat, 5, 1},      {TextureWrapMode::Repeat, -1, 3},
      {TextureWrapMode::Clamp, 9, 3},       {TextureWrapMode::Clamp, -4, 0},
      {TextureWrapMode::Mirror, 4, 3},      {TextureWrapMode::Mirror, -1, 0},
      {TextureWrapMode::MirrorOnce, -2, 1}, {TextureWrapMode::MirrorOnce, 7, 3},
  };
  // With a width of 4, Repeat takes 5 to 1 and -1 to 3. Mirror reflects at the edge, so 4 reads 3
  // and -1 reads 0. MirrorOnce reflects -2 to 1 but holds 7 at the last texel, 3.
  for (const auto& c : cases) {
    t->set_wrapMode(c.mode);
    EXPECT_EQ(Color32(t->GetPixel(c.x, 0)).r, c.expected) << static_cast<int>(c.mode) << " x=" << c.x;
  }
  t->set_wrapMode(TextureWrapMode::Repeat);
  // Writes wrap as reads do: 6 lands on texel 2.
  t->SetPixel(6, 0, Color(1, 1, 1, 1));
  EXPECT_EQ(t->GetPixels32()[2], Color32(255, 255, 255, 255));
}

TEST_F(Texture2DTest, WrongSizedWritesAreRefused) {
  Texture2D* t = Texture2D::Create(2, 2);
  // Three colours cannot fill four texels.
  t->SetPixels(std::vector<Color>(3, Color::red()));
  // The count is right, but a block two wide starting at x 1 would reach x 2, outside the texture.
  // The write is refused whole, so even the texel at (1, 1) that lies inside stays clear.
  t->SetPixels(1, 1, 2, 1, {Color::red(), Color::red()});
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(t->GetPixel(1, 1), Color(0, 0, 0, 0));
  t->SetPixels(0, 1, 2, 1, {Color::red(), Color::blue()});
  EXPECT_EQ(t->GetPixel(1, 1), Color::blue());
}

TEST_F(Texture2DTest, Rgb24KeepsAlphaOpaque) {
  Texture2D* t = Texture2D::Create(1, 1, engine::TextureFormat::RGB24);
  // The format has no alpha channel, so the 0.2 is lost and reads give 1.
  t->SetPixel(0, 0, Color(1, 0, 0, 0.2f));
  EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1));
}

TEST_F(Texture2DTest, BilinearSamplingBlendsNeighbours) {
  Texture2D* t = Texture2D::Create(2, 1);
  t->set_wrapMode(TextureWrapMode::Clamp);
  t->SetPixels32({{0, 0, 0, 255}, {255, 0, 0, 255}});
  // In a texture two wide the texel centres lie at 0.25 and 0.75. Sampling at 0.5 is halfway
  // between them and gives an even blend; 0.25 hits the first centre and gives pure black.
  EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
  EXPECT_NEAR(t->GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-6f);
  t->set_filterMode(engine::FilterMode::Point);
  // Point filtering does not blend: 0.6 times 2 is 1.2, which falls in texel 1.
  EXPECT_EQ(t->Sample(0.6f, 0.5f).r, 1.0f);
}

TEST_F(Texture2DTest, NotReadableAfterApplyingSo) {
  Texture2D* t = Texture2D::Create(1, 1);
  // The second argument gives up readability, after which a pixel write is an error.
  t->Apply(false, true);
  EXPECT_FALSE(t->isReadable());
  t->SetPixel(0, 0, Color::red());
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

TEST_F(Texture2DTest, PngRoundTripKeepsEveryTexelAndTheOrientation) {
  Texture2D* t = Texture2D::Create(3, 2);
  // All the values differ, so a swapped channel, a flipped row or an alpha premultiplication would
  // show up in the comparison.
  t->SetPixels32(
      {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 255}});
  std::vector<std::uint8_t> png = t->EncodeToPNG();
  ASSERT_FALSE(png.empty());
  // Starts at another size to show that LoadImage takes its size from the image.
  Texture2D* back = Texture2D::Create(1, 1);
  ASSERT_TRUE(back->LoadImage(png));
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixels32(), t->GetPixels32());
}

TEST_F(Texture2DTest, CorruptImageDataLeavesTheTextureAlone) {
  Texture2D* t = Texture2D::Create(2, 2);
  EXPECT_FALSE(t->LoadImage({1, 2, 3, 4, 5}));
  EXPECT_FALSE(t->LoadImage({}));
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}

TEST_F(Texture2DTest, LoadingFromContentStaysInsideTheFolder) {
  // A content folder of our own, with one image and one broken file.
  std::filesystem::path content = temp.path() / "content";
  std::filesystem::create_directories(content / "textures");
  Texture2D* t = Texture2D::Create(2, 2);
  t->SetPixel(1, 0, Color::red());
  auto png = t->EncodeToPNG();
  std::ofstream(content / "textures" / "brush.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::ofstream(content / "textures" / "broken.png") << "not an image";
  // A valid image just outside the content folder, so refusing it can only be due to its path and
  // not its data.
  std::ofstream(temp.path() / "secret.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const char* old = std::getenv("HC_CONTENT_DIR");
  // Copied at once, because the pointer from getenv may stop being valid when setenv changes the
  // variable.
  std::string saved = old ? old : "";
  setenv("HC_CONTENT_DIR", content.c_str(), 1);

  Texture2D* loaded = Texture2D::LoadFromContent("textures/brush.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "brush");
  EXPECT_EQ(loaded->GetPixel(1, 0), Color::red());
  const char* refused[] = {"textures/missing.png", "textures/broken.png", "../secret.png", "/etc/passwd", ""};
  for (const char* path : refused) EXPECT_EQ(Texture2D::LoadFromContent(path), nullptr) << path;
  // Five refused paths, one error for each.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 5u);

  // A variable that was not set before has to be removed; setting it to an empty string would not
  // be the same state.
  if (old)
    setenv("HC_CONTENT_DIR", saved.c_str(), 1);
  else
    unsetenv("HC_CONTENT_DIR");
}

}  // namespace
