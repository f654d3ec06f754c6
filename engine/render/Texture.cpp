// Texture sampling and storage shared by 2D and render textures.
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Stores texels row by row and reads them back by index or by texture coordinate. Allocate sets
// the size and the texel list together, which the index arithmetic in Texel and Sample depends on.
// Both readers pass indices through WrapTexelIndex and return a default colour for an empty
// texture, so wrapping never sees a size of zero.
Texture::Texture() = default;
Texture::~Texture() = default;

Vector2 Texture::texelSize() const {
  if (width_ <= 0 || height_ <= 0) return Vector2(0.0f, 0.0f);
  return Vector2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
}

void Texture::set_anisoLevel(int level) { anisoLevel_ = std::clamp(level, 0, 16); }

void Texture::Allocate(int w, int h, Color32 fill) {
  // Negative sizes become 0 before the cast to size_t, where they would turn into huge counts.
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  texels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  MarkChanged();
}

// Needs size > 0, as the modes divide by it or clamp to size - 1.
int WrapTexelIndex(int i, int size, TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Clamp:
      return std::clamp(i, 0, size - 1);
    case TextureWrapMode::Mirror: {
      int period = 2 * size;
      int m = i % period;
      if (m < 0) m += period;
      // With size 4, index 4 gives 3, 5 gives 2 and -1 gives 0, so edge texels appear twice in a
      // row.
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      // Reflects once about the left edge, -1 to 0 and -2 to 1, then holds the last texel.
      int m = i < 0 ? -1 - i : i;
      return std::min(m, size - 1);
    }
    case TextureWrapMode::Repeat:
    default: {
      int m = i % size;
      // The remainder keeps the sign of i, so -1 with size 4 is raised from -1 to 3.
      return m < 0 ? m + size : m;
    }
  }
}

Color32 Texture::Texel(int x, int y) const {
  if (width_ <= 0 || height_ <= 0 || texels_.empty()) return Color32();
  int wx = WrapTexelIndex(x, width_, wrapModeU_);
  int wy = WrapTexelIndex(y, height_, wrapModeV_);
  return texels_[static_cast<std::size_t>(wy) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(wx)];
}

Color Texture::Sample(float u, float v) const { return Sample(u, v, filterMode_, wrapModeU_, wrapModeV_); }

namespace {
// Texel index for a coordinate: large or non-finite coordinates are kept inside int range.
int FloorIndex(float f) {
  // The negated test also catches NaN, whose cast to int is undefined. The limits leave room for
  // the + 1 in Sample.
  if (!(f > -1e9f)) return -1000000000;
  if (f > 1e9f) return 1000000000;
  return static_cast<int>(std::floor(f));
}
}  // namespace

Color Texture::Sample(float u, float v, FilterMode filter, TextureWrapMode wrapU,
                      TextureWrapMode wrapV) const {
  if (width_ <= 0 || height_ <= 0 || texels_.empty()) return Color();
  auto at = [&](int x, int y) -> Color {
    int wx = WrapTexelIndex(x, width_, wrapU);
    int wy = WrapTexelIndex(y, height_, wrapV);
    return texels_[static_cast<std::size_t>(wy) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(wx)];
  };
  float fx = u * static_cast<float>(width_);
  float fy = v * static_cast<float>(height_);
  if (filter == FilterMode::Point) return at(FloorIndex(fx), FloorIndex(fy));
  // Texel centres lie at half positions, so the shift makes whole numbers land on centres. With
  // width 4, u = 0.5 gives 1.5, an even mix of texels 1 and 2.
  fx -= 0.5f;
  fy -= 0.5f;
  int x0 = FloorIndex(fx), y0 = FloorIndex(fy);
  float tx = std::isfinite(fx) ? fx - static_cast<float>(x0) : 0.0f;
  float ty = std::isfinite(fy) ? fy - static_cast<float>(y0) : 0.0f;
  // Each neighbour wraps by itself, so Repeat blends the last column with the first. Every filter
  // except Point takes this path.
  Color c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
  Color bottom = Color::LerpUnclamped(c00, c10, tx);
  Color top = Color::LerpUnclamped(c01, c11, tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Texture) {
  type.Base<engine::Object>();
  type.Property("wrapMode", &engine::Texture::wrapMode, &engine::Texture::set_wrapMode);
  type.Property("filterMode", &engine::Texture::filterMode, &engine::Texture::set_filterMode);
  // Width and height have no setter here, since the size must change along with the texels.
  type.Property("width", &engine::Texture::width);
  type.Property("height", &engine::Texture::height);
}

ENGINE_ENUM_VALUES(engine::TextureWrapMode, Repeat, Clamp, Mirror, MirrorOnce)
ENGINE_ENUM_VALUES(engine::FilterMode, Point, Bilinear, Trilinear)
