// Textures on the CPU: the shared base of 2D textures and render textures (size, wrap and
// filter modes, RGBA8 texels with row 0 at the bottom, sampling as the image programs see it).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderStats.h"

namespace engine {

/// How texture coordinates outside [0, 1] are folded back (stored numbers).
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

/// How texels are blended when sampled (stored numbers).
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

/// Base of every texture: size, sampling state and the texels themselves.
class Texture : public Object {
 public:
  Texture();
  ~Texture() override;

  /// Width in texels (0 until the texture has storage).
  int width() const { return width_; }
  /// Height in texels.
  int height() const { return height_; }
  /// Size of one texel in texture coordinates: (1 / width, 1 / height); zero for an empty texture.
  Vector2 texelSize() const;

  /// Wrap mode of both axes (reads the u axis).
  TextureWrapMode wrapMode() const { return wrapModeU_; }
  void set_wrapMode(TextureWrapMode mode) { wrapModeU_ = wrapModeV_ = mode; }
  /// Wrap mode along u.
  TextureWrapMode wrapModeU() const { return wrapModeU_; }
  void set_wrapModeU(TextureWrapMode mode) { wrapModeU_ = mode; }
  /// Wrap mode along v.
  TextureWrapMode wrapModeV() const { return wrapModeV_; }
  void set_wrapModeV(TextureWrapMode mode) { wrapModeV_ = mode; }
  /// Point, bilinear or trilinear (trilinear samples like bilinear: the CPU keeps no mipmaps).
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode) { filterMode_ = mode; }
  /// Anisotropic filtering level, 0–16 (kept for the viewer).
  int anisoLevel() const { return anisoLevel_; }
  void set_anisoLevel(int level);

  /// The texel at (x, y) with the wrap modes applied to out-of-range coordinates; clear for an empty texture.
  Color32 Texel(int x, int y) const;
  /// The colour at texture coordinate (u, v) with this texture's filter and wrap modes; clear when empty.
  Color Sample(float u, float v) const;
  /// The same with explicit filter and wrap modes.
  Color Sample(float u, float v, FilterMode filter, TextureWrapMode wrapU, TextureWrapMode wrapV) const;

  /// All texels, row by row from the bottom (width × height entries).
  const std::vector<Color32>& texels() const { return texels_; }
  /// Writable texels for programs and loaders; call `MarkChanged` after writing.
  std::vector<Color32>& mutableTexels() { return texels_; }
  /// Raises `updateCount` so the viewer uploads the texels again.
  void MarkChanged() { ++updateCount_; }
  /// Number of changes so far: the viewer re-uploads when it differs from what it drew.
  std::uint64_t updateCount() const { return updateCount_; }

 protected:
  /// Gives the texture `w` × `h` texels of `fill` (negative sizes count as 0).
  void Allocate(int w, int h, Color32 fill = Color32());

  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> texels_;

 private:
  TextureWrapMode wrapModeU_ = TextureWrapMode::Repeat;
  TextureWrapMode wrapModeV_ = TextureWrapMode::Repeat;
  FilterMode filterMode_ = FilterMode::Bilinear;
  int anisoLevel_ = 1;
  std::uint64_t updateCount_ = 0;
  detail::LiveCount live_{&RenderCounts::textures};
};

/// Folds texel index `i` into [0, size) by `mode`; `size` must be positive.
int WrapTexelIndex(int i, int size, TextureWrapMode mode);

}  // namespace engine

ENGINE_ENUM_NAME(engine::TextureWrapMode, "TextureWrapMode")
ENGINE_ENUM_NAME(engine::FilterMode, "FilterMode")
