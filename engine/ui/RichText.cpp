// Rich texts: markup parsing, the cached layout and its glyph quads.
#include "engine/ui/RichText.h"

#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Lays out marked-up text lazily and caches the result. Setters that affect the layout only mark
// it dirty; the first read of the glyphs, parsed text or layout then parses the markup and builds
// the quads. Setting an equal text changes nothing, so quads moved by effects survive it.
void RichText::set_text(const std::string& value) {
  if (text_ == value) return;
  text_ = value;
  Touch();
}
FontAsset* RichText::font() const { return font_ ? font_.get() : FontAsset::GetDefault(); }
void RichText::set_font(FontAsset* value) {
  font_ = value;
  Touch();
}
Material* RichText::fontSharedMaterial() const { return material_ ? material_.get() : font()->material(); }
// The layout does not depend on the material, so it stays valid.
void RichText::set_fontSharedMaterial(Material* value) { material_ = value; }
void RichText::set_fontSize(float value) {
  fontSize_ = value < 0.0f ? 0.0f : value;
  Touch();
}
void RichText::set_alignment(TextAnchor value) {
  alignment_ = value;
  Touch();
}
void RichText::set_enableWordWrapping(bool value) {
  enableWordWrapping_ = value;
  Touch();
}
void RichText::set_lineSpacing(float value) {
  lineSpacing_ = value;
  Touch();
}
void RichText::set_maxVisibleCharacters(int value) {
  maxVisibleCharacters_ = value < 0 ? 0 : value;
  Touch();
}
void RichText::set_bold(bool value) {
  bold_ = value;
  Touch();
}

TextLayout RichText::Compute(bool wrap) const {
  std::vector<StyledChar> chars;
  // Refills the cached parsed text even when called for a preferred size. The colour goes into the
  // characters, which is why a colour change needs a new layout.
  ParseRichText(text_, fontSize_, color(), bold_, chars, &parsed_);
  TextLayoutSettings s;
  RectTransform* rt = rectTransform();
  s.rect = rt ? rt->rect() : Rect();
  s.alignment = alignment_;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing_;
  s.maxVisibleCharacters = maxVisibleCharacters_;
  return TextLayout::Build(*font()->sourceFont(), chars, s);
}

void RichText::EnsureLayout() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  Color c = color();
  // The rectangle and colour change without passing through the setters here, so they are compared
  // on each read.
  if (!dirty_ && r == layoutRect_ && c == layoutColor_) return;
  layout_ = Compute(enableWordWrapping_);
  layoutRect_ = r;
  layoutColor_ = c;
  dirty_ = false;
}

const std::string& RichText::parsedText() const {
  EnsureLayout();
  return parsed_;
}
int RichText::characterCount() const { return static_cast<int>(glyphs().size()); }
const std::vector<GlyphQuad>& RichText::glyphs() const {
  EnsureLayout();
  return layout_.glyphs;
}
std::vector<GlyphQuad>& RichText::mutableGlyphs() {
  EnsureLayout();
  // The next rebuild replaces these quads, so effects must apply their changes again after it.
  return layout_.glyphs;
}
const TextLayout& RichText::layout() const {
  EnsureLayout();
  return layout_;
}
void RichText::ForceMeshUpdate() {
  dirty_ = true;
  EnsureLayout();
}
// Lays out the text on every call without touching the cached layout, so repeated reads are
// costly.
float RichText::preferredWidth() const { return Compute(false).width; }
float RichText::preferredHeight() const { return Compute(enableWordWrapping_).height; }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RichText) {
  type.Base<Graphic>();
  type.Field("text", &RichText::text_);
  type.Field("font", &RichText::font_);
  type.Field("fontSharedMaterial", &RichText::material_);
  type.Field("fontSize", &RichText::fontSize_);
  type.Field("alignment", &RichText::alignment_);
  type.Field("enableWordWrapping", &RichText::enableWordWrapping_);
  type.Field("lineSpacing", &RichText::lineSpacing_);
  type.Field("maxVisibleCharacters", &RichText::maxVisibleCharacters_);
  type.Field("bold", &RichText::bold_);
  type.Method("set_text", &RichText::set_text);
  type.Method("SetText", &RichText::SetText);
  type.Method("set_maxVisibleCharacters", &RichText::set_maxVisibleCharacters);
  // Loaded fields are written without the setters, so the layout has to be marked dirty
  // afterwards.
  type.AfterLoad(&RichText::Touch);
}
