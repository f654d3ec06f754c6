// Baking glyphs with stb_truetype into a shelf-packed atlas.
#include "engine/render/gl/GlyphAtlas.h"

#include <stb_truetype.h>

#include "engine/render/gl/GlFunctions.h"
#include "engine/ui/Font.h"

namespace engine {

// Rasterises glyphs on first request into one CPU-side pixel sheet and copies that sheet to a GL
// texture when it has changed. A lookup finds or creates the font's entry, then returns the cached
// glyph or bakes it at the pen position, filling rows from left to right. Text has to look up its
// glyphs before asking for the texture, or newly baked ones are not yet in the GL copy.
struct GlyphAtlas::FontEntry {
  stbtt_fontinfo info{};
  bool valid = false;
  float scale = 0.0f;
  std::unordered_map<char32_t, AtlasGlyph> glyphs;
};

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

GlyphAtlas::~GlyphAtlas() {
  if (texture_ && gl::DeleteTextures) gl::DeleteTextures(1, &texture_);
}

GlyphAtlas::FontEntry* GlyphAtlas::EntryFor(const Font& font) {
  auto& slot = fonts_[&font];
  if (slot) return slot.get();
  // The entry is stored before parsing, so a font that is empty or fails to parse stays invalid
  // and is not parsed again.
  slot = std::make_unique<FontEntry>();
  const auto& bytes = font.fileBytes();
  if (!bytes.empty()) {
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // stb_truetype keeps the pointer to these bytes instead of copying them, so they must stay in
    // place while glyphs are baked.
    if (offset >= 0 && stbtt_InitFont(&slot->info, bytes.data(), offset)) {
      slot->valid = true;
      slot->scale = stbtt_ScaleForMappingEmToPixels(&slot->info, kBakePixels);
    }
  }
  return slot.get();
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, char32_t c) {
  FontEntry* f = EntryFor(font);
  if (!f->valid) return none_;
  auto it = f->glyphs.find(c);
  if (it != f->glyphs.end()) return it->second;
  // Inserting first caches the inkless results of the early returns too. References into an
  // unordered_map survive rehashing, so glyphs handed out earlier remain valid.
  AtlasGlyph& g = f->glyphs[c];
  const int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(c));
  int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  if (!stbtt_GetGlyphBox(&f->info, index, &bx0, &by0, &bx1, &by1)) return g;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f->info, index, f->scale, f->scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return g;
  // Starts a new row below the tallest glyph of the current one: from penY_ 1 with rowHeight_ 40,
  // the next row begins at 42.
  if (penX_ + w + 1 >= kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 >= kSize) return g;  // full: the glyph draws as nothing
  stbtt_MakeGlyphBitmap(&f->info, pixels_.data() + static_cast<std::size_t>(penY_) * kSize + penX_, w, h,
                        kSize, f->scale, f->scale, index);
  // The layout's quad is the glyph box in font units; the bitmap covers [x0, x1] × [−y1, −y0] pixels with
  // its first row on top. Map the box's corners into the bitmap.
  const float s = f->scale;
  const float inv = 1.0f / static_cast<float>(kSize);
  // The bitmap box is rounded outwards to whole pixels, so the fractional offset is added back:
  // penX_ 101, a left edge at 2.4 and x0 2 give texel 101.4. Rows run downwards, which makes
  // uvMin.y larger than uvMax.y.
  g.uvMin = Vector2((static_cast<float>(penX_) + bx0 * s - static_cast<float>(x0)) * inv,
                    (static_cast<float>(penY_) + static_cast<float>(-y0) - by0 * s) * inv);
  g.uvMax = Vector2((static_cast<float>(penX_) + bx1 * s - static_cast<float>(x0)) * inv,
                    (static_cast<float>(penY_) + static_cast<float>(-y0) - by1 * s) * inv);
  g.ink = true;
  // The extra texel stays zero and keeps linear filtering from bleeding a neighbouring glyph into
  // this one.
  penX_ += w + 1;
  if (h > rowHeight_) rowHeight_ = h;
  dirty_ = true;
  return g;
}

unsigned GlyphAtlas::texture() {
  if (!texture_) {
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // dirty_ starts out true, so the first call allocates the texture's storage even when nothing
  // has been baked.
  if (dirty_) {
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    dirty_ = false;
  }
  return texture_;
}

}  // namespace engine
