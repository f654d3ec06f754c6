// Fonts: real metrics from the bundled DejaVu Sans, and the fallback for missing,
// corrupt or escaping font files.
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Font;

// Checks measurements of the default font against known numbers, then hands the loader names and
// bytes that it must reject. A rejected font still comes back as an object to call, with `isValid`
// false and a fallback advance of half the font size. The reason is logged, and the tests look for
// it there.
class FontTest : public engine::testing::EngineTest {};

TEST_F(FontTest, DefaultFontHasRealMetrics) {
  Font* f = Font::GetDefault();
  ASSERT_TRUE(f->isValid());
  EXPECT_EQ(Font::GetDefault(), f);  // loaded once per runtime
  EXPECT_TRUE(f->HasCharacter(U'A'));
  EXPECT_TRUE(f->HasCharacter(U'é'));
  // DejaVu Sans: 2048 units per em, 'i' advances 569 units, 'W' 2025, ascent 1901, descent −483.
  EXPECT_NEAR(f->Advance(U'i', 2048), 569, 0.5f);
  // At size 2048 one pixel equals one font unit, so the design values can be compared directly.
  EXPECT_NEAR(f->Advance(U'W', 2048), 2025, 0.5f);
  EXPECT_NEAR(f->Ascent(2048), 1901, 0.5f);
  EXPECT_NEAR(f->Descent(2048), -483, 0.5f);
  EXPECT_GT(f->Advance(U'W', 20), f->Advance(U'i', 20));
  // Advances grow linearly with size: about 19.8 at size 20 and twice that at 40.
  EXPECT_NEAR(f->Advance(U'W', 40), 2 * f->Advance(U'W', 20), 1e-3f);
  // Negative kerning pulls the slanted sides of A and V together.
  EXPECT_LT(f->Kerning(U'A', U'V', 100), 0.0f);
  // A space has no outline, hence a box without width.
  EXPECT_EQ(f->GlyphBox(U' ', 20).width, 0.0f);
  EXPECT_GT(f->GlyphBox(U'H', 20).height, 0.0f);
  EXPECT_EQ(Problems(), "");
}

struct BadFontCase {
  const char* name;
  const char* file;
  const char* logged;
};

const BadFontCase kBad[] = {
    {"missing file", "NoSuchFont.ttf", "was not found"},
    {"parent folder", "../build.json", "must name a file inside content/fonts"},
    {"absolute path", "/etc/passwd", "must name a file inside content/fonts"},
};

TEST_F(FontTest, BadNamesLogAndFallBack) {
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.name);
    Font* f = Font::Load(c.file);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isValid());
    // Half of the size 20.
    EXPECT_FLOAT_EQ(f->Advance(U'x', 20), 10);
    EXPECT_GT(f->LineHeight(20), 0);
    EXPECT_NE(Problems().find(c.logged), std::string::npos);
  }
}

TEST_F(FontTest, CorruptDataLogsAndFallsBack) {
  // The second argument is the name that the log uses, since raw bytes have no file name.
  Font* f = Font::FromData({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk.ttf");
  EXPECT_FALSE(f->isValid());
  EXPECT_FLOAT_EQ(f->Advance(U'x', 10), 5);
  EXPECT_NE(Problems().find("junk.ttf"), std::string::npos);
  // Zero bytes take the same path: an invalid font, not a null pointer.
  Font* empty = Font::FromData({}, "empty.ttf");
  EXPECT_FALSE(empty->isValid());
}

}  // namespace
