// Rich texts: the tag set designers use, visible characters, and glyph quads of the
// last layout that effects may move.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::StyledChar;

// Each row parses one source string and inspects a single resulting character, so an opening tag
// and its closing tag are checked by two rows with the same source.
struct TagCase {
  const char* name;
  const char* source;
  const char* plain;
  // Counts in the parsed characters, not in the source: in "bigs" index 3 is the s after the
  // closing tag.
  int firstStyled;  // index of a character to inspect
  float size;
  Color color;
  bool bold;
};

// Must stay above the table: within one file, globals are initialised in order of definition, and
// the rows copy this value.
const Color kWhite = Color::white();

// Sizes start from a base of 36: 50% gives 18, +4 gives 40, and a bare 50 is absolute. The hex
// alpha 80 is 128 of 255. A tag that can't be understood stays in the text as ordinary characters,
// so index 0 of "<i>x" is the bracket itself.
const TagCase kTags[] = {
    {"plain", "abc", "abc", 1, 36, kWhite, false},
    {"hex colour", "a<color=#FF0000>b</color>c", "abc", 1, 36, Color(1, 0, 0, 1), false},
    {"closing colour", "a<color=#FF0000>b</color>c", "abc", 2, 36, kWhite, false},
    {"named colour, quoted", "<color=\"green\">g", "g", 0, 36, Color(0, 128 / 255.0f, 0, 1), false},
    {"colour with alpha", "<color=#00000080>x", "x", 0, 36, Color(0, 0, 0, 128 / 255.0f), false},
    {"absolute size", "<size=50>big</size>s", "bigs", 0, 50, kWhite, false},
    {"size closes", "<size=50>big</size>s", "bigs", 3, 36, kWhite, false},
    {"percent size", "<size=50%>h", "h", 0, 18, kWhite, false},
    {"relative size", "<size=+4>h", "h", 0, 40, kWhite, false},
    {"bold", "<b>B</b>n", "Bn", 0, 36, kWhite, true},
    {"bold closes", "<b>B</b>n", "Bn", 1, 36, kWhite, false},
    {"upper-case tag", "<B>B", "B", 0, 36, kWhite, true},
    {"line break", "a<br>b", "a\nb", 1, 36, kWhite, false},
    {"unknown tag stays", "<i>x", "<i>x", 0, 36, kWhite, false},
    {"bad colour stays", "<color=nope>x", "<color=nope>x", 0, 36, kWhite, false},
    {"unclosed bracket stays", "a<b", "a<b", 1, 36, kWhite, false},
};

TEST(RichTextParse, TagsStyleTheCharacters) {
  for (const auto& c : kTags) {
    SCOPED_TRACE(c.name);
    std::vector<StyledChar> chars;
    std::string plain;
    // The arguments after the source are the base size, colour and boldness, which apply outside
    // tags and return when a tag closes.
    engine::ParseRichText(c.source, 36, kWhite, false, chars, &plain);
    EXPECT_EQ(plain, c.plain);
    // Guards the indexing below; a failure here leaves the test, so later rows don't run.
    ASSERT_GT(chars.size(), static_cast<std::size_t>(c.firstStyled));
    const StyledChar& s = chars[static_cast<std::size_t>(c.firstStyled)];
    EXPECT_FLOAT_EQ(s.size, c.size);
    EXPECT_TRUE(engine::Near(s.color, c.color, 1e-3f));
    EXPECT_EQ(s.bold, c.bold);
  }
}

class RichTextTest : public engine::testing::UiTest {
 protected:
  RichText* MakeRich(const std::string& s) {
    auto* rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 400});
    auto* t = rt->gameObject()->AddComponent<RichText>();
    t->set_text(s);
    return t;
  }
};

TEST_F(RichTextTest, CountsCharactersWithoutTags) {
  RichText* t = MakeRich("<color=#FFCC00>+25</color> <b>coins</b><br>bonus");
  EXPECT_EQ(t->parsedText(), "+25 coins\nbonus");
  // Three for "+25", one space, five for "coins" and five for "bonus" make 14. The line break
  // appears in the parsed text but isn't counted.
  EXPECT_EQ(t->characterCount(), 14);
  EXPECT_EQ(t->layout().lines.size(), 2u);
  EXPECT_TRUE(engine::Near(t->glyphs()[0].color, Color(1, 0.8f, 0, 1), 1e-3f));
}

TEST_F(RichTextTest, VisibleCharactersHideTheRest) {
  RichText* t = MakeRich("Hello");
  // The limit hides glyphs without removing them: they stay in the list with visible off, and the
  // character count remains 5.
  t->set_maxVisibleCharacters(2);
  std::string shown;
  for (const auto& g : t->glyphs())
    if (g.visible) shown += static_cast<char>(g.character);
  EXPECT_EQ(shown, "He");
  EXPECT_EQ(t->characterCount(), 5);
}

TEST_F(RichTextTest, EffectsMoveQuadsUntilTheNextLayout) {
  RichText* t = MakeRich("ab");
  // A copy, not a reference, so the edit on the next line can't change the value it is compared
  // with.
  engine::Vector3 original = t->glyphs()[1].topLeft;
  t->mutableGlyphs()[1].topLeft.y += 10;
  EXPECT_FLOAT_EQ(t->glyphs()[1].topLeft.y, original.y + 10);  // no change since: kept
  // Rebuilds the quads from the text even though nothing changed, which discards the edit. An
  // effect must therefore apply its offsets again after each layout.
  t->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(t->glyphs()[1].topLeft.y, original.y);
  // Changing the text also makes the next read lay out again, now with three quads.
  t->set_text("abc");
  EXPECT_EQ(t->glyphs().size(), 3u);
}

TEST_F(RichTextTest, SizeTagsChangeTheLineHeight) {
  RichText* small = MakeRich("x");
  RichText* large = MakeRich("<size=72>x</size>");
  // 72 is twice the default size of 36, and the line holds no smaller character, so both height
  // and width double.
  EXPECT_NEAR(large->preferredHeight(), 2 * small->preferredHeight(), 1e-3f);
  EXPECT_NEAR(large->preferredWidth(), 2 * small->preferredWidth(), 1e-3f);
}

TEST_F(RichTextTest, FontAssetGivesTheFontAndMaterial) {
  RichText* t = MakeRich("x");
  // Nothing assigned a font, so the label falls back to the default asset, which in turn wraps the
  // default font. The shared material stays null until one is set.
  EXPECT_EQ(t->font(), engine::FontAsset::GetDefault());
  EXPECT_EQ(t->font()->sourceFont(), engine::Font::GetDefault());
  EXPECT_EQ(t->fontSharedMaterial(), nullptr);
}

}  // namespace
