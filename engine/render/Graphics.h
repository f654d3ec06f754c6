// Blits between textures (plain copies or through a material's image program) and the
// render size of camera images.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

/// Whole-texture drawing operations.
class Graphics {
 public:
  /// Copies `source` into `dest` (the screen frame when null), resampling when the sizes differ; `dest`
  /// becomes the active target.
  static void Blit(Texture* source, RenderTexture* dest);
  /// Sets the material's "_MainTex" to `source` and runs its program over `dest` (the screen frame when null)
  /// at uv ((x + 0.5)/w, (y + 0.5)/h); `pass` −1 runs pass 0. Without a material it copies. `dest` becomes
  /// active.
  static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
  /// Copies with a uv scale and offset applied to the source coordinates.
  static void Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset);
  /// Copies every texel between two textures of one size; an error when the sizes differ.
  static void CopyTexture(Texture* source, Texture* dest);

  /// Size of camera images and of the screen frame, texels (default 108 × 192 headless).
  static int renderWidth();
  static int renderHeight();
  /// Changes the render size (values below 1 count as 1).
  static void SetRenderSize(int width, int height);
};

}  // namespace engine
