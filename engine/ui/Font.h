// Fonts: TrueType files under content/fonts read with stb_truetype, giving real glyph
// advances, kerning, vertical metrics and glyph boxes at any pixel size, headless too.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/object/Object.h"

namespace engine {

/// A TrueType font asset. Sizes are in pixels per em. A font whose data could not be read
/// answers with simple fallback metrics (half an em per glyph) so layout never fails.
class Font : public Object {
 public:
  Font();
  ~Font() override;

  /// The font file `fileName` under content/fonts (loaded once per runtime; the runtime owns it).
  /// A missing or unreadable file, or a name leaving that folder, logs an error and gives a font with
  /// fallback metrics.
  static Font* Load(const std::string& fileName);
  /// The default interface font, DejaVu Sans.
  static Font* GetDefault();
  /// Builds a font from TrueType bytes (`name` for logs); invalid data logs an error and uses fallback
  /// metrics.
  static Font* FromData(std::vector<unsigned char> data, const std::string& name);
  /// The content folder: HC_CONTENT_DIR from the environment, else the source tree's content folder.
  static std::string ContentDirectory();

  /// The font file's bytes (empty for fallback metrics), for rasterisers that draw its glyphs.
  const std::vector<unsigned char>& fileBytes() const;
  /// True when the TrueType data was read; false for fallback metrics.
  bool isValid() const { return valid_; }
  /// True when the font has a glyph for the code point.
  bool HasCharacter(char32_t c) const;
  /// Horizontal advance of a glyph, pixels at `size`.
  float Advance(char32_t c, float size) const;
  /// Kerning to add between two glyphs, pixels at `size` (usually ≤ 0).
  float Kerning(char32_t a, char32_t b, float size) const;
  /// Height above the baseline, pixels at `size` (> 0).
  float Ascent(float size) const;
  /// Depth below the baseline, pixels at `size` (≤ 0).
  float Descent(float size) const;
  /// Baseline-to-baseline distance of single-spaced lines, pixels at `size`.
  float LineHeight(float size) const;
  /// The glyph's ink box relative to its origin on the baseline (y up), pixels at `size`; empty for spaces.
  Rect GlyphBox(char32_t c, float size) const;

 private:
  struct Data;
  int GlyphIndex(char32_t c) const;
  float Scale(float size) const;
  std::unique_ptr<Data> data_;
  bool valid_ = false;
  mutable std::unordered_map<char32_t, int> glyphCache_;
};

}  // namespace engine
