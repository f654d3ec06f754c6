// Glyphs of the engine's fonts rasterised once into one GL texture, for drawing laid-out text.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Font;

/// Where one glyph's ink box sits in the atlas: the texture coordinates of its box corners.
struct AtlasGlyph {
  /// Texture coordinates of the ink box's bottom-left and top-right corners.
  Vector2 uvMin, uvMax;
  /// False for glyphs without ink (spaces) or when the atlas is full.
  bool ink = false;
};

/// A single-channel atlas filled on demand; `texture()` is a GL texture name once `Flush` ran.
class GlyphAtlas {
 public:
  /// Atlas side in texels; glyphs are baked at `kBakePixels` per em and scaled when drawn.
  static constexpr int kSize = 2048;
  static constexpr float kBakePixels = 48.0f;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// The glyph of `c` in `font`, baked now if it is new.
  const AtlasGlyph& Glyph(const Font& font, char32_t c);
  /// Uploads what was baked since the last call and returns the GL texture.
  unsigned texture();

 private:
  struct FontEntry;
  FontEntry* EntryFor(const Font& font);
  std::unordered_map<const Font*, std::unique_ptr<FontEntry>> fonts_;
  std::vector<std::uint8_t> pixels_;
  unsigned texture_ = 0;
  bool dirty_ = true;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  AtlasGlyph none_;
};

}  // namespace engine
