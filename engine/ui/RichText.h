// The rich interface text: markup for colour, size, bold and line breaks, a font asset and
// its material, a visible-character limit for type-on effects, and the glyph quads of the
// last layout so that effects can move characters.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class FontAsset;
class Material;

/// A label with markup (see `ParseRichText` for the tags). The layout is redone on the first
/// read after the text, a setting or the rectangle's size changed, or on `ForceMeshUpdate`.
class RichText : public Graphic, public ILayoutElement {
 public:
  /// The source text with tags (UTF-8).
  const std::string& text() const { return text_; }
  void set_text(const std::string& value);
  /// Same as `set_text`.
  void SetText(const std::string& value) { set_text(value); }
  /// The font asset; empty uses the default asset.
  FontAsset* font() const;
  void set_font(FontAsset* value);
  /// The material glyphs are drawn with: the own choice, else the font asset's.
  Material* fontSharedMaterial() const;
  void set_fontSharedMaterial(Material* value);
  /// Base size, pixels per em (canvas units).
  float fontSize() const { return fontSize_; }
  void set_fontSize(float value);
  /// Placement in the rectangle.
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor value);
  /// Wrap at the rectangle's width.
  bool enableWordWrapping() const { return enableWordWrapping_; }
  void set_enableWordWrapping(bool value);
  /// Factor on the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float value);
  /// Characters from this index on are hidden (laid out all the same).
  int maxVisibleCharacters() const { return maxVisibleCharacters_; }
  void set_maxVisibleCharacters(int value);
  /// The whole text in bold.
  bool bold() const { return bold_; }
  void set_bold(bool value);

  /// The text without tags.
  const std::string& parsedText() const;
  /// Number of laid-out characters (tags and line breaks excluded).
  int characterCount() const;
  /// Glyph quads of the last layout, laying out first when something changed.
  const std::vector<GlyphQuad>& glyphs() const;
  /// The same for effects to move; changes last until the next layout.
  std::vector<GlyphQuad>& mutableGlyphs();
  /// The last layout.
  const TextLayout& layout() const;
  /// Lays out now, discarding changes effects made to the quads.
  void ForceMeshUpdate();
  /// Width of the text on one line, canvas units.
  float preferredWidth() const override;
  /// Height of the text wrapped at the rectangle's width, canvas units.
  float preferredHeight() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void Touch() { dirty_ = true; }
  void EnsureLayout() const;
  TextLayout Compute(bool wrap) const;

  std::string text_;
  Ref<FontAsset> font_;
  Ref<Material> material_;
  float fontSize_ = 36.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool enableWordWrapping_ = true;
  float lineSpacing_ = 1.0f;
  int maxVisibleCharacters_ = 99999;
  bool bold_ = false;

  mutable TextLayout layout_;
  mutable std::string parsed_;
  mutable bool dirty_ = true;
  mutable Rect layoutRect_;
  mutable Color layoutColor_;
};

}  // namespace engine
