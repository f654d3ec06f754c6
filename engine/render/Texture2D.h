// 2D textures held on the CPU as RGBA8: pixels read and written by code, `Apply` for the
// viewer, PNG decoding and encoding, and loading from the content folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

/// Texel layout a texture was made with (stored numbers); every format is kept as RGBA8 on the CPU.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

/// A 2D texture whose texels live on the CPU.
class Texture2D : public Texture {
 public:
  Texture2D();

  /// A runtime-owned texture of `width` × `height` transparent black texels.
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                           bool mipChain = true, bool linear = false, const std::string& name = "");
  /// A runtime-owned texture decoded from a PNG (or JPEG, BMP, TGA) under the content folder; null with an
  /// error log when the path is refused, missing or not an image.
  static Texture2D* LoadFromContent(const std::string& relativePath);

  /// Format asked for at creation; RGB24 keeps every alpha at 255.
  TextureFormat format() const { return format_; }
  /// Mipmap levels the texture would have on a GPU (1 without a mip chain).
  int mipmapCount() const;
  /// True when texels hold linear values rather than sRGB.
  bool linear() const { return linear_; }
  /// False after `Apply(…, true)`: pixel reads and writes are refused with an error.
  bool isReadable() const { return readable_; }

  /// Changes the size (texels become transparent black); false for a negative size.
  bool Reinitialize(int width, int height);

  /// The texel at (x, y), out-of-range coordinates folded by the wrap mode.
  Color GetPixel(int x, int y) const;
  /// Bilinear colour at texture coordinate (u, v) with the wrap mode.
  Color GetPixelBilinear(float u, float v) const;
  /// Every texel, row by row from the bottom.
  std::vector<Color> GetPixels() const;
  /// The texels of a block, row by row from its bottom; empty when the block leaves the texture.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  /// Every texel as bytes.
  std::vector<Color32> GetPixels32() const;

  /// Writes one texel (folded by the wrap mode, clamped to bytes).
  void SetPixel(int x, int y, Color color);
  /// Replaces every texel; refused with an error unless there are exactly width × height colours.
  void SetPixels(const std::vector<Color>& colors);
  /// Replaces a block; refused with an error when it leaves the texture or the count is wrong.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  /// Replaces every texel from bytes; refused with an error unless the count matches.
  void SetPixels32(const std::vector<Color32>& colors);
  /// Fills every texel with one colour.
  void Fill(Color color);

  /// Hands the texels to the viewer; with `makeNoLongerReadable` later pixel access is refused.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  /// Number of `Apply` calls so far.
  int applyCount() const { return applyCount_; }

  /// Copies a block of the active render target (the screen when none) into this texture at (destX, destY).
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  /// Replaces size and texels with a decoded image (PNG, JPEG, BMP, TGA); false with an error log when the
  /// bytes are not an image, leaving the texture unchanged.
  bool LoadImage(const std::vector<std::uint8_t>& bytes, bool markNonReadable = false);
  /// The texels encoded as a PNG file (top row first, as image files store them).
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  bool CheckReadable() const;
  Color32 Store(Color c) const;

  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = true;
  bool linear_ = false;
  bool readable_ = true;
  int applyCount_ = 0;
};

/// The content folder textures and other assets load from (`HC_CONTENT_DIR` when set).
std::string ContentFolder();
/// Resolves a path relative to the content folder; false (and an error text) when it is empty, absolute,
/// climbs with "..", holds a NUL or resolves outside the folder.
bool ResolveContentPath(const std::string& relativePath, std::string& absolutePath, std::string& error);

}  // namespace engine

ENGINE_ENUM_NAME(engine::TextureFormat, "TextureFormat")
