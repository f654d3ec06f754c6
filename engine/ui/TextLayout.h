// Text layout shared by the plain and rich text components: styled characters broken into
// lines (word wrap, hard breaks), aligned in a rectangle, one quad per character with real
// font metrics; and the markup parser of the tag set designers use.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Font;

/// Where text sits in its rectangle (stored numbers).
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// One character of the source with its style; '\n' is a hard line break.
struct StyledChar {
  /// Unicode code point.
  char32_t character = 0;
  /// Font size, pixels per em.
  float size = 14.0f;
  /// Vertex colour.
  Color color = Color::white();
  /// Drawn bold (a synthetic bold: the advance grows by `kBoldAdvance` of the size).
  bool bold = false;
};

/// The quad of one laid-out character, in the rectangle's local space (y up). Effects may move
/// the corners of the last layout; the next layout replaces them.
struct GlyphQuad {
  /// Unicode code point.
  char32_t character = 0;
  /// Index of the character among all laid-out characters (line breaks excluded).
  int index = 0;
  /// Line the character is on, from 0 at the top.
  int line = 0;
  /// Pen position on the baseline where the glyph starts.
  Vector2 origin;
  /// Horizontal advance, pixels.
  float advance = 0.0f;
  /// Corners of the ink box (equal for spaces).
  Vector3 bottomLeft, topLeft, topRight, bottomRight;
  /// Vertex colour.
  Color color = Color::white();
  /// Font size, pixels per em.
  float size = 0.0f;
  /// Drawn bold.
  bool bold = false;
  /// False beyond the visible-character limit or on a line cut off at the bottom.
  bool visible = true;
};

/// One laid-out line.
struct TextLine {
  /// Index of its first glyph in `TextLayout::glyphs`.
  int firstGlyph = 0;
  /// Number of glyphs on the line.
  int glyphCount = 0;
  /// Width up to the end of its last non-space glyph, pixels.
  float width = 0.0f;
  /// Height of the line box (line height × spacing), pixels.
  float height = 0.0f;
  /// Baseline y in local space.
  float baseline = 0.0f;
};

/// How to lay text out.
struct TextLayoutSettings {
  /// The rectangle, local space.
  Rect rect;
  /// Placement inside it.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines that would pass the rectangle's width (at spaces, or inside a word longer than a line).
  bool wrap = true;
  /// Hide lines that end below the rectangle's bottom (the first line always shows).
  bool truncateVertically = false;
  /// Factor on the font's line height.
  float lineSpacing = 1.0f;
  /// Characters from this index on are laid out but not visible.
  int maxVisibleCharacters = INT_MAX;
};

/// The result of a layout.
struct TextLayout {
  /// Extra advance of a bold glyph, fraction of its size.
  static constexpr float kBoldAdvance = 0.05f;

  /// One quad per character, line breaks excluded, in source order.
  std::vector<GlyphQuad> glyphs;
  /// The lines, top to bottom.
  std::vector<TextLine> lines;
  /// Width of the widest line, pixels.
  float width = 0.0f;
  /// Sum of the line heights, pixels.
  float height = 0.0f;

  /// Lays `chars` out with `font`'s metrics.
  static TextLayout Build(const Font& font, const std::vector<StyledChar>& chars,
                          const TextLayoutSettings& settings);
};

/// UTF-8 helpers; malformed bytes decode as U+FFFD.
struct Utf8 {
  /// Code points of UTF-8 text.
  static std::u32string Decode(std::string_view text);
  /// UTF-8 of code points.
  static std::string Encode(std::u32string_view text);
  /// Number of code points.
  static int Length(std::string_view text);
};

/// Turns text with markup into styled characters. Tags: <color=#RRGGBB[AA]> or <color=name>
/// (quotes allowed) … </color>; <size=N> (pixels), <size=N%>, <size=+N>/<size=-N> … </size>;
/// <b> … </b>; <br>. Tag names are case-insensitive; anything else in angle brackets stays text.
/// `plain` receives the text without tags (a <br> as '\n').
void ParseRichText(std::string_view text, float size, Color color, bool bold, std::vector<StyledChar>& out,
                   std::string* plain = nullptr);
/// Styled characters of text without markup.
void PlainStyledText(std::string_view text, float size, Color color, bool bold, std::vector<StyledChar>& out);

}  // namespace engine

ENGINE_ENUM_NAME(engine::TextAnchor, "TextAnchor")
