// Plain texts: widths from the font, wrapping at the rectangle, alignment, truncation
// and preferred sizes.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

// Compares the layout of single texts with widths and line metrics taken directly from the default
// font. `MakeText` creates the label and `Width` computes the expected measure, so the tests hold
// no fixed pixel widths for text. Each test reads `layout()`, often changes one property and reads
// it again. No frames are stepped in between, so the layout has to be current whenever it is asked
// for.
class TextTest : public engine::testing::UiTest {
 protected:
  // The anchors coincide, which makes `size` the whole rectangle. With the central pivot, local
  // coordinates run from -size / 2 to size / 2, and the alignment test counts on that.
  Text* MakeText(Vector2 size, const std::string& s, int fontSize = 20) {
    auto* rt = MakeRect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->set_fontSize(fontSize);
    t->set_text(s);
    return t;
  }
  // Adds up advances plus the kerning of each neighbouring pair: "ab" gives advance(a) +
  // kerning(a, b) + advance(b). Decoding first makes a multi-byte character count once.
  float Width(const std::string& s, float size) {
    engine::Font* f = engine::Font::GetDefault();
    float w = 0;
    std::u32string u = engine::Utf8::Decode(s);
    for (std::size_t i = 0; i < u.size(); ++i) {
      if (i > 0) w += f->Kerning(u[i - 1], u[i], size);
      w += f->Advance(u[i], size);
    }
    return w;
  }
};

TEST_F(TextTest, OneLineWidthIsTheSumOfAdvances) {
  Text* t = MakeText(Vector2(1000, 100), "Hello, World");
  EXPECT_EQ(t->layout().lines.size(), 1u);
  EXPECT_NEAR(t->preferredWidth(), Width("Hello, World", 20), 1e-3f);
  // The space has a glyph too: 5 letters, a comma, a space and 5 letters make 12.
  EXPECT_EQ(t->layout().glyphs.size(), 12u);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
  float word = Width("word", 20);
  // Two words and the space between them fit into 2.5 word widths, a third word does not.
  Text* t = MakeText(Vector2(word * 2.5f, 400), "word word word");
  ASSERT_EQ(t->layout().lines.size(), 2u);
  EXPECT_EQ(t->layout().lines[0].glyphCount, 10);  // "word word " keeps its space
  // The trailing space counts as a glyph of the line but adds nothing to its width.
  EXPECT_NEAR(t->layout().lines[0].width, Width("word word", 20), 1e-3f);
  // Without a space to wrap at, the word itself has to be split to stay within the width.
  t->set_text("abcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(t->layout().lines.size(), 1u);
  for (const auto& line : t->layout().lines) EXPECT_LE(line.width, word * 2.5f + 0.01f);
  t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->layout().lines.size(), 1u);
}

TEST_F(TextTest, HardBreaksStartNewLines) {
  Text* t = MakeText(Vector2(1000, 400), "a\nb\n\nc");
  // The lines are "a", "b", an empty one and "c". Line breaks produce no glyphs, hence 3 below,
  // but the empty line still takes its full height.
  EXPECT_EQ(t->layout().lines.size(), 4u);
  EXPECT_EQ(t->layout().glyphs.size(), 3u);
  EXPECT_NEAR(t->preferredHeight(), 4 * engine::Font::GetDefault()->LineHeight(20), 1e-3f);
}

struct AlignCase {
  TextAnchor anchor;
  float x;  // left edge of the line relative to the rectangle's left edge, in units of the slack
  float y;  // top of the text relative to the rectangle's top, in units of the vertical slack
};

const AlignCase kAlign[] = {
    {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0},     {TextAnchor::UpperRight, 1, 0},
    {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1},
};

TEST_F(TextTest, AlignmentPlacesTheLineInTheRectangle) {
  Text* t = MakeText(Vector2(400, 200), "Hi");
  for (const auto& c : kAlign) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    t->set_alignment(c.anchor);
    const auto& layout = t->layout();
    float slackX = 400 - layout.lines[0].width, slackY = 200 - layout.height;
    EXPECT_NEAR(layout.glyphs[0].origin.x, -200 + c.x * slackX, 1e-3f);
    // The y axis points up, so the ascent is added to the baseline to reach the top of the line,
    // and the rectangle's top edge is at +100.
    float top = layout.lines[0].baseline + engine::Font::GetDefault()->Ascent(20);
    EXPECT_NEAR(top, 100 - c.y * slackY, 1e-3f);
  }
}

TEST_F(TextTest, LinesBelowTheRectangleAreTruncatedUnlessOverflowing) {
  Text* t = MakeText(Vector2(1000, 30), "one\ntwo\nthree");
  int visible = 0;
  // Truncated glyphs stay in the list with `visible` cleared, so they are counted by flag and not
  // by list size.
  for (const auto& g : t->layout().glyphs) visible += g.visible ? 1 : 0;
  EXPECT_EQ(visible, 3);  // only "one" fits
  t->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  visible = 0;
  for (const auto& g : t->layout().glyphs) visible += g.visible ? 1 : 0;
  // All letters of the three lines: 3 + 3 + 5.
  EXPECT_EQ(visible, 11);
}

TEST_F(TextTest, LayoutFollowsTheRectangleSize) {
  Text* t = MakeText(Vector2(2000, 100), "word word word word");
  EXPECT_EQ(t->layout().lines.size(), 1u);
  // Only the rectangle changes, not the text. At 1.5 word widths each line holds a single word,
  // which gives four lines.
  dynamic_cast<engine::RectTransform*>(t->transform())->set_sizeDelta(Vector2(Width("word", 20) * 1.5f, 400));
  EXPECT_EQ(t->layout().lines.size(), 4u);
}

TEST_F(TextTest, BoldTagsWidenTheText) {
  Text* t = MakeText(Vector2(1000, 100), "<b>Bold</b>");
  // Parsed tags leave just the 4 letters. With rich text off, the tags are ordinary characters: 3
  // + 4 + 4 = 11.
  EXPECT_EQ(t->layout().glyphs.size(), 4u);
  EXPECT_GT(t->preferredWidth(), Width("Bold", 20));
  t->set_supportRichText(false);
  EXPECT_EQ(t->layout().glyphs.size(), 11u);
}

}  // namespace
