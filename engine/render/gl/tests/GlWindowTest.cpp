// The window's portrait fit and the screenshot writer (neither needs a display).
#include "engine/render/gl/GlWindow.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

TEST(GlWindow, FitsTheLargestPortraitWindow) {
  struct Case {
    int maxW, maxH, w, h;
  };
  const Case cases[] = {
      {1920, 1080, 607, 1080},   // a landscape desktop: the height decides
      {1080, 1920, 1080, 1920},  // exactly 9 : 16
      {500, 1920, 500, 888},     // a narrow one: the width decides
      {0, 0, 1, 1},              // nothing usable still gives a window
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    GlWindow::FitPortrait(c.maxW, c.maxH, w, h);
    EXPECT_EQ(w, c.w) << c.maxW << " x " << c.maxH;
    EXPECT_EQ(h, c.h) << c.maxW << " x " << c.maxH;
    EXPECT_LE(w, std::max(c.maxW, 1));
    EXPECT_LE(h, std::max(c.maxH, 1));
  }
}

TEST(GlWindow, PngHasGlsBottomRowLast) {
  // Two rows as GL reads them: the bottom one red, the top one blue.
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  const auto path = (std::filesystem::temp_directory_path() /
                     ("hc_gl_window_test." + std::to_string(::getpid()) + ".png"))
                        .string();
  std::string error;
  ASSERT_TRUE(WritePng(path, 2, 2, rgba, error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixels[2], 255) << "the PNG's first row is the top (blue) one";
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[8], 255) << "its second row the bottom (red) one";
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

TEST(GlWindow, PngRefusesAShortPictureAndABadPath) {
  std::string error;
  EXPECT_FALSE(WritePng("/tmp/never.png", 4, 4, std::vector<std::uint8_t>(8), error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(WritePng("/no/such/folder/shot.png", 1, 1, std::vector<std::uint8_t>(4, 255), error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
