// Immediate drawing on the active render target: clearing and full-target quads run
// through a material's CPU image program.
#pragma once

#include "engine/math/Color.h"

namespace engine {

class Material;
class RenderTexture;

/// Low-level drawing into `RenderTexture::active()` (the screen frame when none).
class GL {
 public:
  /// Clears the active target: its colour to `backgroundColor` when `clearColor` (depth has no texels on the
  /// CPU).
  static void Clear(bool clearDepth, bool clearColor, Color backgroundColor, float depth = 1.0f);
  /// Clears the colour of the active target to `color`.
  static void Clear(Color color, bool clearDepth = true);
  /// Runs pass `pass` of the material over the whole active target, uv from (0, 0) to (1, 1); a material
  /// without a program copies its "_MainTex" (and leaves the target as it is without one). A null material is
  /// an error.
  static void DrawFullQuad(Material* material, int pass = 0);

  /// The target a draw goes to now: the active render texture or the screen frame, with storage.
  static RenderTexture* CurrentTarget();
};

}  // namespace engine
