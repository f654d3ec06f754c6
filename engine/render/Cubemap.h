// A cubemap asset as the tools see it: six square faces of one size and one texel format.
// It holds no texels: baking the faces is tool work outside the running program.
#pragma once

#include "engine/data/Asset.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Six square faces of `faceSize` texels in `format`. A face size below 1 read from a data
/// file is logged once and replaced by 1.
class Cubemap : public Asset {
 public:
  /// The number of faces (+x, −x, +y, −y, +z, −z).
  static constexpr int kFaceCount = 6;
  /// The largest face size accepted from data.
  static constexpr int kMaxFaceSize = 16384;

  Cubemap() = default;
  Cubemap(int faceSize, TextureFormat format);

  /// Width and height of each face, texels.
  int faceSize() const { return faceSize_; }
  /// Sets the face size, clamped into 1 .. `kMaxFaceSize`.
  void set_faceSize(int size);
  /// The texel format of the faces.
  TextureFormat format() const { return format_; }
  void set_format(TextureFormat format) { format_ = format; }

  /// Checks the values a data file gave: a face size outside 1 .. `kMaxFaceSize` logs one error
  /// and is clamped into the range.
  void AfterLoad();

  int faceSize_ = 256;
  TextureFormat format_ = TextureFormat::RGBA32;
};

}  // namespace engine
