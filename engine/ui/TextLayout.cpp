// Line breaking, alignment and glyph quads; UTF-8 decoding; the rich-text tag parser.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

// Turns text into positioned glyph quads in two stages. PlainStyledText or ParseRichText first
// decodes UTF-8 into characters that each carry a size, colour and weight. Build then breaks them
// into lines of indices, measures each line and places the quads from the top line down. Breaking,
// measuring and placing all add up advances and kerning by the same rule, with kerning only
// between neighbours of equal size; if one pass differed, lines would miss the edges they were
// wrapped or aligned to.
float AdvanceOf(const Font& font, const StyledChar& c) {
  return font.Advance(c.character, c.size) + (c.bold ? c.size * TextLayout::kBoldAdvance : 0.0f);
}

// Width of chars[from, to) laid on one line, up to the end of the last non-space character.
float MeasureInk(const Font& font, const std::vector<StyledChar>& chars, const std::vector<int>& line) {
  float pen = 0.0f, ink = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const StyledChar& c = chars[static_cast<std::size_t>(line[i])];
    if (i > 0) {
      const StyledChar& p = chars[static_cast<std::size_t>(line[i - 1])];
      if (p.size == c.size) pen += font.Kerning(p.character, c.character, c.size);
    }
    pen += AdvanceOf(font, c);
    // Spaces move the pen but not the ink, so trailing ones do not shift centred or right-aligned
    // lines. Leading and inner spaces count once a visible character follows.
    if (c.character != U' ' && c.character != U'\t') ink = pen;
  }
  return ink;
}

}  // namespace

TextLayout TextLayout::Build(const Font& font, const std::vector<StyledChar>& chars,
                             const TextLayoutSettings& s) {
  TextLayout out;
  struct Line {
    std::vector<int> chars;
    float sizeHint = 14.0f;
  };
  // Starting with one line gives empty text the height of a line.
  std::vector<Line> lines(1);
  lines.back().sizeHint = chars.empty() ? 14.0f : chars.front().size;
  const float maxWidth = s.rect.width;
  // Without this, a rectangle of no width would put each character on its own line.
  const bool wrap = s.wrap && maxWidth > 0.0f;
  float pen = 0.0f;
  int lastBreak = -1;  // position in the current line just after its last space
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const StyledChar& c = chars[static_cast<std::size_t>(i)];
    if (c.character == U'\n') {
      // The hint only matters for a line left empty, which takes its height from the line break
      // beside it.
      lines.back().sizeHint = c.size;
      lines.emplace_back();
      lines.back().sizeHint = c.size;
      pen = 0.0f;
      lastBreak = -1;
      continue;
    }
    Line& cur = lines.back();
    float kern = 0.0f;
    if (!cur.chars.empty()) {
      const StyledChar& p = chars[static_cast<std::size_t>(cur.chars.back())];
      if (p.size == c.size) kern = font.Kerning(p.character, c.character, c.size);
    }
    float adv = AdvanceOf(font, c);
    bool isSpace = c.character == U' ' || c.character == U'\t';
    // Spaces do not trigger a wrap but hang past the edge. The check for an empty line guarantees
    // at least one character per line, however narrow the rectangle. The 0.01 absorbs rounding, so
    // text that fits exactly stays on its line.
    if (wrap && !isSpace && !cur.chars.empty() && pen + kern + adv > maxWidth + 0.01f) {
      Line next;
      next.sizeHint = c.size;
      // The part after the last space moves down: if "one two" overflows at its last letter, "tw"
      // is carried along. When the line has no space, nothing is carried and the word is split
      // before this character.
      if (lastBreak > 0 && lastBreak < static_cast<int>(cur.chars.size())) {
        next.chars.assign(cur.chars.begin() + lastBreak, cur.chars.end());
        cur.chars.resize(static_cast<std::size_t>(lastBreak));
      } else if (lastBreak == static_cast<int>(cur.chars.size())) {
        // The line ends in spaces: the word starts the next line.
      }
      lines.push_back(std::move(next));
      // The carried part starts after the last space, so the new line has no break point yet.
      lastBreak = -1;
      // Measure the carried word with its pen advance (spaces included).
      pen = 0.0f;
      const Line& carried = lines.back();
      for (std::size_t k = 0; k < carried.chars.size(); ++k) {
        const StyledChar& a = chars[static_cast<std::size_t>(carried.chars[k])];
        if (k > 0) {
          const StyledChar& b = chars[static_cast<std::size_t>(carried.chars[k - 1])];
          if (a.size == b.size) pen += font.Kerning(b.character, a.character, a.size);
        }
        pen += AdvanceOf(font, a);
      }
      // The character may have a new left neighbour, so its kerning is taken again, against the
      // last carried character or as 0 at the line start.
      kern = 0.0f;
      if (!carried.chars.empty()) {
        const StyledChar& p = chars[static_cast<std::size_t>(carried.chars.back())];
        if (p.size == c.size) kern = font.Kerning(p.character, c.character, c.size);
      }
    }
    // Fetched again because push_back may have moved the lines and left cur dangling.
    Line& target = lines.back();
    target.chars.push_back(i);
    pen += kern + adv;
    if (isSpace) lastBreak = static_cast<int>(target.chars.size());
  }

  // Vertical metrics and total height.
  struct Metrics {
    float ascent, height, width;
  };
  std::vector<Metrics> metrics;
  float total = 0.0f;
  for (const Line& line : lines) {
    float ascent = 0.0f, lineHeight = 0.0f;
    if (line.chars.empty()) {
      ascent = font.Ascent(line.sizeHint);
      lineHeight = font.LineHeight(line.sizeHint);
    }
    // The largest character sets the line's ascent and height, so mixed sizes share one baseline.
    for (int ci : line.chars) {
      const StyledChar& c = chars[static_cast<std::size_t>(ci)];
      ascent = std::max(ascent, font.Ascent(c.size));
      lineHeight = std::max(lineHeight, font.LineHeight(c.size));
    }
    Metrics m{ascent, lineHeight * s.lineSpacing, MeasureInk(font, chars, line.chars)};
    total += m.height;
    out.width = std::max(out.width, m.width);
    metrics.push_back(m);
  }
  out.height = total;

  // The anchors are numbered row by row in threes: 5 gives column 2 (right) and row 1 (middle).
  int column = static_cast<int>(s.alignment) % 3;
  int row = static_cast<int>(s.alignment) / 3;
  // With y up, this is the upper edge of the first line. For a rectangle from 0 to 100 and 40 of
  // text it is 100, 70 or 40 for rows 0, 1 and 2.
  float top = row == 0 ? s.rect.yMax() : row == 1 ? s.rect.center().y + total * 0.5f : s.rect.yMin() + total;

  int index = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const Metrics& m = metrics[li];
    TextLine tl;
    tl.firstGlyph = static_cast<int>(out.glyphs.size());
    tl.glyphCount = static_cast<int>(line.chars.size());
    tl.width = m.width;
    tl.height = m.height;
    tl.baseline = top - m.ascent;
    // The first line is exempt, so a rectangle too low for it still shows some text. Glyphs of cut
    // lines stay in the list as invisible, which keeps indices and line counts intact.
    bool cut = s.truncateVertically && li > 0 && top - m.height < s.rect.yMin() - 0.01f;
    float x = column == 0   ? s.rect.xMin()
              : column == 1 ? s.rect.center().x - m.width * 0.5f
                            : s.rect.xMax() - m.width;
    for (std::size_t k = 0; k < line.chars.size(); ++k) {
      const StyledChar& c = chars[static_cast<std::size_t>(line.chars[k])];
      if (k > 0) {
        const StyledChar& p = chars[static_cast<std::size_t>(line.chars[k - 1])];
        if (p.size == c.size) x += font.Kerning(p.character, c.character, c.size);
      }
      GlyphQuad q;
      q.character = c.character;
      // Runs on across lines and includes cut glyphs. Line breaks produce no glyph, so this is not
      // a position in chars.
      q.index = index++;
      q.line = static_cast<int>(li);
      q.origin = Vector2(x, tl.baseline);
      q.advance = AdvanceOf(font, c);
      Rect box = font.GlyphBox(c.character, c.size);
      // Widens the box by the same amount as the bold advance; a glyph without a box stays empty.
      if (c.bold && box.width > 0.0f) box.width += c.size * kBoldAdvance;
      q.bottomLeft = Vector3(x + box.xMin(), tl.baseline + box.yMin(), 0.0f);
      q.topLeft = Vector3(x + box.xMin(), tl.baseline + box.yMax(), 0.0f);
      q.topRight = Vector3(x + box.xMax(), tl.baseline + box.yMax(), 0.0f);
      q.bottomRight = Vector3(x + box.xMax(), tl.baseline + box.yMin(), 0.0f);
      q.color = c.color;
      q.size = c.size;
      q.bold = c.bold;
      q.visible = !cut && q.index < s.maxVisibleCharacters;
      out.glyphs.push_back(q);
      x += q.advance;
    }
    out.lines.push_back(tl);
    top -= m.height;
  }
  return out;
}

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the sequence length, with 0 for a byte that cannot start
    // one. For C3 A9 the length is 2 and the result (3 << 6) | 0x29 = 0xE9.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A bad first byte or a sequence running past the end yields one replacement character and
    // uses up one byte, so decoding resumes at the next byte.
    if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cb = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cb & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not valid characters. Only one byte is skipped, so
    // a good character right after a broken sequence is not swallowed.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Picks the length by the size of the value: 0x20AC lies below 0x10000 and becomes E2 82 AC. It
// expects values in the Unicode range, as Decode delivers them.
std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Counts code points, so a letter followed by a combining accent counts as two.
int Utf8::Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }

void PlainStyledText(std::string_view text, float size, Color color, bool bold,
                     std::vector<StyledChar>& out) {
  out.clear();
  for (char32_t c : Utf8::Decode(text)) {
    // Dropped so that a CR LF pair makes one line break, carried by the LF.
    if (c == U'\r') continue;
    out.push_back({c, size, color, bold});
  }
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips quotes along with spaces, so a quoted tag value reads the same as a bare one.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // The whole string must be consumed, so 12abc fails; isfinite turns away inf and nan, which
  // from_chars accepts.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Applies one tag; false when it is not a tag of the set (it then stays text).
struct StyleStacks {
  // The bottom entry of each stack is the caller's base style. Closing tags leave it in place, so
  // back() stays valid. Bold has no value to restore and needs only a depth.
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
};

// Takes the text between the angle brackets. Each false return comes before the style stacks
// change, so a rejected tag can be printed without affecting what follows.
bool ApplyTag(std::string_view body, float baseSize, StyleStacks& st, bool& lineBreak) {
  std::string_view name = body, value;
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = Trim(body.substr(eq + 1));
  }
  std::string n = Lower(Trim(name));
  if (n == "br" || n == "br/" || n == "br /") {
    lineBreak = true;
    return value.empty();
  }
  if (n == "b" && value.empty()) {
    ++st.bold;
    return true;
  }
  if (n == "/b" && value.empty()) {
    // A surplus closing tag is swallowed without effect.
    if (st.bold > 0) --st.bold;
    return true;
  }
  if (n == "color") {
    Color c;
    if (!ColorUtility::TryParseHtmlString(value, c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (n == "/color" && value.empty()) {
    if (st.colors.size() > 1) st.colors.pop_back();
    return true;
  }
  if (n == "size") {
    float current = st.sizes.back(), v = 0.0f;
    // A percentage refers to the base size, a signed number to the current one: with base 20, 150%
    // gives 30, and +4 nested in it gives 34. A reduction stops at 0.
    if (value.size() > 1 && value.back() == '%') {
      if (!ParseNumber(value.substr(0, value.size() - 1), v)) return false;
      st.sizes.push_back(baseSize * v / 100.0f);
    } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
      if (!ParseNumber(value.substr(1), v)) return false;
      st.sizes.push_back(std::max(0.0f, current + (value.front() == '+' ? v : -v)));
    } else {
      if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") value.remove_suffix(2);
      if (!ParseNumber(value, v) || v < 0.0f) return false;
      st.sizes.push_back(v);
    }
    return true;
  }
  if (n == "/size" && value.empty()) {
    if (st.sizes.size() > 1) st.sizes.pop_back();
    return true;
  }
  return false;
}

}  // namespace

void ParseRichText(std::string_view text, float size, Color color, bool bold, std::vector<StyledChar>& out,
                   std::string* plain) {
  out.clear();
  if (plain) plain->clear();
  StyleStacks st;
  st.colors.push_back(color);
  st.sizes.push_back(size);
  std::u32string chars = Utf8::Decode(text);
  std::u32string plainChars;
  auto emit = [&](char32_t c) {
    // Bold asked for by the caller holds throughout, whatever the closing tags do.
    out.push_back({c, st.sizes.back(), st.colors.back(), bold || st.bold > 0});
    plainChars.push_back(c);
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'\r') continue;
    if (c == U'<') {
      std::size_t close = chars.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        std::string body = Utf8::Encode(std::u32string_view(chars).substr(i + 1, close - i - 1));
        bool lineBreak = false;
        // A body with a second opening bracket is no tag, so only the first bracket becomes text
        // and the scan goes on. In "1 < 2" followed by a bold tag, the bracket is printed and the
        // tag still applies.
        if (body.find('<') == std::string::npos && ApplyTag(body, size, st, lineBreak)) {
          if (lineBreak) emit(U'\n');
          // The loop's increment then steps past the closing bracket.
          i = close;
          continue;
        }
      }
    }
    emit(c);
  }
  // The plain string matches out character for character: accepted tags and carriage returns are
  // gone, and a br tag has become a line break.
  if (plain) *plain = Utf8::Encode(plainChars);
}

}  // namespace engine

namespace {
// Build splits these numbers into row and column, so the names must stay in this order.
[[maybe_unused]] const bool kTextAnchorNames = [] {
  const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                         "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i) engine::EnumRegistry::Add("TextAnchor", names[i], i);
  return true;
}();
}  // namespace
