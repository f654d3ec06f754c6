// 2D textures: pixel access, PNG decoding through stb_image and encoding through stb_image_write.
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Keeps a texture's pixels in the inherited `texels_` array and builds reading, writing, decoding
// and encoding on top of it. Reads and writes of existing pixels first pass `CheckReadable`, and
// written colours follow one alpha rule, so an RGB24 texture holds 255 there. Writes touch the CPU
// copy; `Apply` then raises the update count that tells the viewer to upload. Content files go
// from `ResolveContentPath` through `LoadFromContent` into `LoadImage`. Rows run bottom-up in
// memory but top-down in image files, so decoding and encoding both flip them.
Texture2D::Texture2D() = default;

// The format is set before the texels are allocated because `Store` reads it: the fill is
// transparent black, except for RGB24, where its alpha becomes 255.
Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, bool linear,
                             const std::string& name) {
  auto* t = CreateAsset<Texture2D>(name);
  t->format_ = format;
  t->mipChain_ = mipChain;
  t->linear_ = linear;
  t->Allocate(width, height, t->Store(Color()));
  return t;
}

// Halves the longer side until it reaches 1, counting the full-size level too: 256 x 64 gives 9
// levels, and a longer side of 5 goes 5, 2, 1 and gives 3.
int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int levels = 1;
  for (int s = std::max(width_, height_); s > 1; s /= 2) ++levels;
  return levels;
}

bool Texture2D::Reinitialize(int width, int height) {
  if (width < 0 || height < 0) {
    Log::Error(
        "Texture2D.Reinitialize: negative size " + std::to_string(width) + " x " + std::to_string(height),
        this);
    return false;
  }
  Allocate(width, height, Store(Color()));
  return true;
}

bool Texture2D::CheckReadable() const {
  if (readable_) return true;
  Log::Error("Texture '" + name() + "' is not readable.", this);
  return false;
}

// Converts to bytes and applies the format's alpha rule; single-pixel, block and fill writes share
// it, while byte copies repeat the rule themselves.
Color32 Texture2D::Store(Color c) const {
  Color32 b(c);
  if (format_ == TextureFormat::RGB24) b.a = 255;
  return b;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable()) return Color();
  return Texel(x, y);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable()) return Color();
  return Sample(u, v, FilterMode::Bilinear, wrapModeU(), wrapModeV());
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable()) return {};
  return std::vector<Color>(texels_.begin(), texels_.end());
}

// A block that sticks out is refused whole rather than clipped or wrapped; one that ends exactly
// at the edge is accepted, and a zero-sized block gives an empty result.
std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  if (!CheckReadable()) return {};
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
      y + blockHeight > height_) {
    Log::Error("Texture2D.GetPixels: the block leaves the texture '" + name() + "'.", this);
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
  // Rows are stored one after another, so in a texture 4 texels wide the texel at x = 1, y = 2 has
  // index 2 * 4 + 1 = 9.
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i)
      out.push_back(texels_[static_cast<std::size_t>((y + j) * width_ + x + i)]);
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable()) return {};
  return texels_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  // The size test comes before the folding because `WrapTexelIndex` needs a positive size.
  if (!CheckReadable() || width_ <= 0 || height_ <= 0) return;
  int wx = WrapTexelIndex(x, width_, wrapModeU());
  int wy = WrapTexelIndex(y, height_, wrapModeV());
  texels_[static_cast<std::size_t>(wy * width_ + wx)] = Store(color);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  if (!CheckReadable()) return;
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
      y + blockHeight > height_) {
    Log::Error("Texture2D.SetPixels: the block leaves the texture '" + name() + "'.", this);
    return;
  }
  // Checked before the first write, so a wrong count leaves the texels as they were.
  if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
    Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                   std::to_string(blockWidth * blockHeight) + " texels.",
               this);
    return;
  }
  std::size_t k = 0;
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i)
      texels_[static_cast<std::size_t>((y + j) * width_ + x + i)] = Store(colors[k++]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (!CheckReadable()) return;
  if (colors.size() != texels_.size()) {
    Log::Error("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(texels_.size()) + " texels.",
               this);
    return;
  }
  // The bytes are copied as they come, without `Store`, so RGB24 needs its alpha set again
  // afterwards.
  texels_ = colors;
  if (format_ == TextureFormat::RGB24)
    for (auto& t : texels_) t.a = 255;
}

void Texture2D::Fill(Color color) {
  if (!CheckReadable()) return;
  std::fill(texels_.begin(), texels_.end(), Store(color));
}

// The mipmap flag is ignored. Giving up readability lasts until a successful `LoadImage` sets the
// flag anew.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  ++applyCount_;
  MarkChanged();
  if (makeNoLongerReadable) readable_ = false;
}

// Reads the active render target, or the screen when there is none. Texels outside either the
// source or this texture are skipped one by one, so a block that overlaps partly is copied partly,
// without an error.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
  if (!CheckReadable()) return;
  RenderTexture* src = RenderTexture::active();
  if (!src) src = RenderTexture::screen();
  src->EnsureCreated();
  int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int j = 0; j < h; ++j) {
    int ty = destY + j, fy = sy + j;
    if (ty < 0 || ty >= height_ || fy < 0 || fy >= src->height()) continue;
    for (int i = 0; i < w; ++i) {
      int tx = destX + i, fx = sx + i;
      if (tx < 0 || tx >= width_ || fx < 0 || fx >= src->width()) continue;
      Color32 c = src->texels()[static_cast<std::size_t>(fy * src->width() + fx)];
      if (format_ == TextureFormat::RGB24) c.a = 255;
      texels_[static_cast<std::size_t>(ty * width_ + tx)] = c;
    }
  }
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes, bool markNonReadable) {
  // The decoder takes the length as an int, so larger inputs are refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    Log::Error("Texture2D.LoadImage: no image data for '" + name() + "'.", this);
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which is why the copy below steps 4 bytes
  // per texel and does not look at `channels`.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data || w <= 0 || h <= 0) {
    const char* why = stbi_failure_reason();
    Log::Error("Texture2D.LoadImage: the data of '" + name() + "' is not a readable image (" +
                   std::string(why ? why : "unknown") + ").",
               this);
    if (data) stbi_image_free(data);
    return false;
  }
  // Reached only after decoding succeeded, so a failed load keeps the old size and texels.
  Allocate(w, h);
  // Image files store the top row first; texels start at the bottom.
  for (int y = 0; y < h; ++y) {
    // With h = 4, texel row 0 takes file row 3 and texel row 3 takes file row 0.
    const stbi_uc* row = data + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
    for (int x = 0; x < w; ++x) {
      const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
      texels_[static_cast<std::size_t>(y * w + x)] =
          Color32(p[0], p[1], p[2], format_ == TextureFormat::RGB24 ? 255 : p[3]);
    }
  }
  stbi_image_free(data);
  readable_ = !markNonReadable;
  return true;
}

namespace {
// Callback for the PNG writer: `context` is the output vector, and each chunk is appended, so the
// file may arrive in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* p = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (!CheckReadable() || width_ <= 0 || height_ <= 0) return out;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Picks the mirrored row so that the top texel row is written first.
      const Color32& c = texels_[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)];
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)) *
                              4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  stbi_write_png_to_func(&AppendBytes, &out, width_, height_, 4, rgba.data(), width_ * 4);
  return out;
}

// The environment variable is read on each call and wins only when it is not empty.
std::string ContentFolder() {
  if (const char* env = std::getenv("HC_CONTENT_DIR"); env && *env) return env;
  return HC_SOURCE_CONTENT_DIR;
}

// Rejects bad paths by their text first, then resolves both paths on disk and compares them.
// `absolutePath` is written only on success and `error` only on failure.
bool ResolveContentPath(const std::string& relativePath, std::string& absolutePath, std::string& error) {
  namespace fs = std::filesystem;
  if (relativePath.empty()) return error = "empty path", false;
  if (relativePath.find('\0') != std::string::npos) return error = "path holds a NUL character", false;
  fs::path rel(relativePath);
  // The root name and root directory tests also catch Windows forms such as "C:file" or "\file",
  // which are not absolute there but would still replace part of the root when joined.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    return error = "absolute path", false;
  for (const auto& part : rel)
    if (part == "..") return error = "path climbs out of the content folder", false;
  std::error_code ec;
  // Canonical forms follow symbolic links in the part of the path that exists; the file itself
  // need not exist for this step.
  fs::path root = fs::weakly_canonical(fs::path(ContentFolder()), ec);
  if (ec) return error = "content folder unavailable", false;
  fs::path full = fs::weakly_canonical(root / rel, ec);
  if (ec) return error = "path cannot be resolved", false;
  // Compares whole path components, not characters, so a root "/a/content" does not match
  // "/a/content2/x.png" as a string prefix test would.
  auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end()) return error = "path resolves outside the content folder", false;
  absolutePath = full.string();
  return true;
}

Texture2D* Texture2D::LoadFromContent(const std::string& relativePath) {
  std::string path, error;
  if (!ResolveContentPath(relativePath, path, error)) {
    Log::Error("Texture2D: refused to load '" + relativePath + "': " + error + ".");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Texture2D: no image file at '" + relativePath + "'.");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The asset is named after the file without folder or extension: "ui/star.png" becomes "star".
  std::string stem = std::filesystem::path(relativePath).stem().string();
  auto* t = CreateAsset<Texture2D>(stem);
  if (!t->LoadImage(bytes)) {
    // The asset already exists when decoding fails, so it is destroyed here instead of being left
    // without an owner.
    DestroyImmediate(t);
    return nullptr;
  }
  return t;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Texture2D) { type.Base<engine::Texture>(); }

ENGINE_ENUM_VALUES(engine::TextureFormat, Alpha8, RGB24, RGBA32, ARGB32)
