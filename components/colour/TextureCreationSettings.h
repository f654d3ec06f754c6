// The resource asset with the size a single gradient is turned into a texture at.
#pragma once

#include <string>

#include "engine/data/Asset.h"
#include "engine/math/Gradient.h"
#include "engine/object/Ref.h"

namespace engine {
class Texture2D;
}

/// Loaded from the resource "TextureCreationSettings".
class TextureCreationSettings : public engine::Asset {
 public:
  /// Texture width, pixels (1 .. 16384).
  int GradientToTextureWidth = 1;
  /// Texture height, pixels (1 .. 16384).
  int GradientToTextureHeight = 512;
  /// The editor's default folder for saved textures (not read by the running game).
  std::string EditDefaultTextureSavePath = "Assets/Quillfen/ZyrFrame/Textures";

  /// The cached asset, else the resource loaded and cached; empty, with one error, when the resource is
  /// missing or of another type.
  static engine::Ref<TextureCreationSettings> Instance();

  /// A new runtime-owned texture of the gradient at the settings' size, clamped, without mipmaps (the caller
  /// destroys it); null with an error for a missing gradient or a size outside 1 .. 16384.
  engine::Texture2D* GenerateTextureFromGradient(const engine::GradientPtr& gradient) const;
};
