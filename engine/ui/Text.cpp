// Plain texts: settings and the cached layout.
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a string with its settings and turns them into a glyph layout on demand. Setters only mark
// the cache stale through Touch, and layout() rebuilds it when next read, so several changes cost
// one rebuild. Compute serves both layout() and the preferred sizes: it styles the characters and
// hands them with the rectangle to TextLayout::Build. Setting an equal string leaves the cache
// valid.
void Text::set_text(const std::string& value) {
  if (text_ == value) return;
  text_ = value;
  Touch();
}

Font* Text::font() const { return font_ ? font_.get() : Font::GetDefault(); }
void Text::set_font(Font* value) {
  font_ = value;
  Touch();
}
void Text::set_fontSize(int value) {
  fontSize_ = value < 0 ? 0 : value;
  Touch();
}
void Text::set_fontStyle(FontStyle value) {
  fontStyle_ = value;
  Touch();
}
void Text::set_alignment(TextAnchor value) {
  alignment_ = value;
  Touch();
}
void Text::set_lineSpacing(float value) {
  lineSpacing_ = value;
  Touch();
}
void Text::set_horizontalOverflow(HorizontalWrapMode value) {
  horizontalOverflow_ = value;
  Touch();
}
void Text::set_verticalOverflow(VerticalWrapMode value) {
  verticalOverflow_ = value;
  Touch();
}
void Text::set_supportRichText(bool value) {
  supportRichText_ = value;
  Touch();
}

TextLayout Text::Compute(bool wrap, bool truncate) const {
  std::vector<StyledChar> chars;
  // Only the weight reaches the layout, so Italic alone gives the same result as Normal.
  bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  auto size = static_cast<float>(fontSize_);
  if (supportRichText_)
    ParseRichText(text_, size, color(), bold, chars);
  else
    PlainStyledText(text_, size, color(), bold, chars);
  TextLayoutSettings s;
  RectTransform* rt = rectTransform();
  s.rect = rt ? rt->rect() : Rect();
  s.alignment = alignment_;
  s.wrap = wrap;
  s.truncateVertically = truncate;
  s.lineSpacing = lineSpacing_;
  return TextLayout::Build(*font(), chars, s);
}

const TextLayout& Text::layout() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  Color c = color();
  // The rectangle and colour can change without a Touch, so they are compared with those of the
  // last build. Colour counts because it is stored in the glyphs.
  if (dirty_ || r != layoutRect_ || c != layoutColor_) {
    layout_ = Compute(horizontalOverflow_ == HorizontalWrapMode::Wrap,
                      verticalOverflow_ == VerticalWrapMode::Truncate);
    layoutRect_ = r;
    layoutColor_ = c;
    dirty_ = false;
  }
  return layout_;
}

// Laid out afresh on each call, leaving the cache alone. Trailing spaces add no width, as Build
// measures up to the last visible character.
float Text::preferredWidth() const { return Compute(false, false).width; }

// When wrapping, the result depends on the rectangle's current width, so that must be settled
// first.
float Text::preferredHeight() const {
  return Compute(horizontalOverflow_ == HorizontalWrapMode::Wrap, false).height;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::text_);
  type.Field("font", &Text::font_);
  type.Field("fontSize", &Text::fontSize_);
  type.Field("fontStyle", &Text::fontStyle_);
  type.Field("alignment", &Text::alignment_);
  type.Field("lineSpacing", &Text::lineSpacing_);
  type.Field("horizontalOverflow", &Text::horizontalOverflow_);
  type.Field("verticalOverflow", &Text::verticalOverflow_);
  type.Field("supportRichText", &Text::supportRichText_);
  type.Method("set_text", &Text::set_text);
  // Loading through the member pointers above bypasses the setters, so the cache has to be marked
  // stale here.
  type.AfterLoad(&Text::Touch);
}

namespace {
// The numbers registered here must match the enum values, since they are what is stored.
[[maybe_unused]] const bool kTextEnums = [] {
  using engine::EnumRegistry;
  const char* styles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
  for (int i = 0; i < 4; ++i) EnumRegistry::Add("FontStyle", styles[i], i);
  EnumRegistry::Add("HorizontalWrapMode", "Wrap", 0);
  EnumRegistry::Add("HorizontalWrapMode", "Overflow", 1);
  EnumRegistry::Add("VerticalWrapMode", "Truncate", 0);
  EnumRegistry::Add("VerticalWrapMode", "Overflow", 1);
  return true;
}();
}  // namespace
