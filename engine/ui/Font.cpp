// Font loading from content/fonts and metrics through stb_truetype (its implementation
// lives in the system's compiled stb library).
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Turns TrueType bytes into pixel metrics. Load checks the name, reads the file and hands the
// bytes to FromData, which parses them and sets valid_; the result, parsed or fallback, goes into
// a per-runtime cache. The metric methods branch on valid_: a parsed font multiplies
// stb_truetype's font units by Scale(size), while any other font answers from fixed fractions of
// the size and makes no stb_truetype call.
constexpr const char* kDefaultFont = "DejaVuSans.ttf";
// Fallback metrics, fractions of the em.
constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = -0.2f;

// Fonts loaded by file name in one runtime.
class FontCache : public RuntimeService {
 public:
  std::unordered_map<std::string, Ref<Font>> byName;
};

bool SafeRelativeName(const std::string& name) {
  if (name.empty()) return false;
  std::filesystem::path p(name);
  // The root name is tested apart from is_absolute because a Windows path such as "C:a.ttf" has a
  // drive yet is relative.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path parts, so "a/../b.ttf" is refused while "a..b.ttf" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

// stbtt_fontinfo keeps a pointer into the bytes instead of copying them, so bytes must stay
// unchanged for as long as info is used.
struct Font::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() : data_(std::make_unique<Data>()) {}
// Defined here, where Data is complete, because unique_ptr cannot delete a type that is only
// declared.
Font::~Font() = default;

const std::vector<unsigned char>& Font::fileBytes() const { return data_->bytes; }

std::string Font::ContentDirectory() {
  if (const char* env = std::getenv("HC_CONTENT_DIR"); env && *env) return env;
#ifdef HC_SOURCE_CONTENT_DIR
  return HC_SOURCE_CONTENT_DIR;
#else
  return "content";
#endif
}

Font* Font::FromData(std::vector<unsigned char> bytes, const std::string& name) {
  Font* font = CreateAsset<Font>(name);
  Data& d = *font->data_;
  // The move comes before parsing so that info points at the font's own buffer and not at the
  // parameter, which dies on return.
  d.bytes = std::move(bytes);
  // stb_truetype gives -1 for data it does not recognise; empty input takes the same value without
  // being read.
  int offset = d.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.bytes.data(), 0);
  if (offset >= 0 && static_cast<std::size_t>(offset) < d.bytes.size() &&
      stbtt_InitFont(&d.info, d.bytes.data(), offset) != 0) {
    stbtt_GetFontVMetrics(&d.info, &d.ascent, &d.descent, &d.lineGap);
    // Parsing alone is not enough: a font with no height or no positive scale also stays on
    // fallback metrics.
    font->valid_ = d.ascent > d.descent && stbtt_ScaleForMappingEmToPixels(&d.info, 1.0f) > 0.0f;
  }
  if (!font->valid_)
    Log::Error("Font '" + name + "' is not a readable TrueType font; using fallback metrics.", font);
  return font;
}

Font* Font::Load(const std::string& fileName) {
  auto& cache = Runtime::Current().Service<FontCache>();
  // An entry whose reference has become empty counts as a miss, so the font is loaded again and
  // the entry replaced.
  if (auto it = cache.byName.find(fileName); it != cache.byName.end() && it->second) return it->second.get();
  std::vector<unsigned char> bytes;
  if (!SafeRelativeName(fileName)) {
    Log::Error("Font name '" + fileName + "' must name a file inside content/fonts.");
  } else {
    std::filesystem::path path = std::filesystem::path(ContentDirectory()) / "fonts" / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Log::Error("Font file '" + path.string() + "' was not found.");
    } else {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  Font* font = nullptr;
  if (bytes.empty()) {
    font = CreateAsset<Font>(fileName);  // fallback metrics; the error is logged above
  } else {
    font = FromData(std::move(bytes), fileName);
  }
  // Fallback fonts are cached too, so a missing file is reported once and not looked for again
  // while its entry lives.
  cache.byName[fileName] = Ref<Font>(font);
  return font;
}

Font* Font::GetDefault() { return Load(kDefaultFont); }

// Glyph 0 is the font's missing-glyph shape. It is cached like any other result, so unknown
// characters are searched for once.
int Font::GlyphIndex(char32_t c) const {
  if (!valid_) return 0;
  auto it = glyphCache_.find(c);
  if (it != glyphCache_.end()) return it->second;
  int g = stbtt_FindGlyphIndex(&data_->info, static_cast<int>(c));
  glyphCache_.emplace(c, g);
  return g;
}

// Pixels per font unit: with 2048 units per em and size 16 the factor is 16 / 2048 = 0.0078125, so
// an advance of 1024 units becomes 8 pixels.
float Font::Scale(float size) const {
  return valid_ ? stbtt_ScaleForMappingEmToPixels(&data_->info, size) : 0.0f;
}

// With fallback metrics, everything from the space (32) up counts as present and control
// characters do not.
bool Font::HasCharacter(char32_t c) const { return valid_ ? GlyphIndex(c) != 0 : c >= 32; }

float Font::Advance(char32_t c, float size) const {
  if (!valid_) return size * kFallbackAdvance;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&data_->info, GlyphIndex(c), &advance, &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
  if (!valid_) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&data_->info, GlyphIndex(a), GlyphIndex(b))) *
         Scale(size);
}

float Font::Ascent(float size) const {
  return valid_ ? static_cast<float>(data_->ascent) * Scale(size) : size * kFallbackAscent;
}

float Font::Descent(float size) const {
  return valid_ ? static_cast<float>(data_->descent) * Scale(size) : size * kFallbackDescent;
}

float Font::LineHeight(float size) const {
  if (!valid_) return size * (kFallbackAscent - kFallbackDescent);
  // Descent is negative below the baseline, so subtracting it adds to the height: 1900 - (-500) +
  // 100 gives 2500 units.
  return static_cast<float>(data_->ascent - data_->descent + data_->lineGap) * Scale(size);
}

Rect Font::GlyphBox(char32_t c, float size) const {
  if (!valid_) {
    if (c == U' ') return Rect();
    return Rect(0.0f, 0.0f, size * kFallbackAdvance, size * kFallbackAscent);
  }
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A glyph without an outline, such as a space, has no box and gives an empty rectangle.
  if (!stbtt_GetGlyphBox(&data_->info, GlyphIndex(c), &x0, &y0, &x1, &y1)) return Rect();
  float s = Scale(size);
  return Rect::MinMaxRect(static_cast<float>(x0) * s, static_cast<float>(y0) * s, static_cast<float>(x1) * s,
                          static_cast<float>(y1) * s);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Font) { type.Base<engine::Object>(); }
