// The per-runtime state of drawing targets: the active render texture, the screen frame,
// the render size and the pool of temporary render textures.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Material;
class Texture;

/// Drawing targets of one runtime.
class RenderTargets : public RuntimeService {
 public:
  /// Those of the current runtime.
  static RenderTargets& Get();

  /// The target draws go to; empty means the screen.
  Ref<RenderTexture> active;
  /// Size of the screen frame and of camera images, texels (the window in the viewer).
  int renderWidth = 108;
  int renderHeight = 192;
  /// The viewer's GPU path for blits (a null material: a plain copy): true when it drew the blit itself
  /// (empty headless).
  std::function<bool(Texture* source, RenderTexture* dest, Material* material, int pass)> blitHook;
  /// Frames a released temporary may stay idle before the pool frees it.
  int idleFramesBeforeFree = 60;

  /// The screen frame, re-made when the render size changed.
  RenderTexture* Screen();
  /// Changes the render size (values below 1 count as 1).
  void SetRenderSize(int width, int height);

  /// Pool operations behind `RenderTexture::GetTemporary` and `ReleaseTemporary`.
  RenderTexture* Acquire(const RenderTextureDescriptor& descriptor);
  void Release(RenderTexture* texture);
  /// Frees temporaries idle for too long and forgets destroyed ones; run once per frame.
  void Trim(int frame);
  /// True for a temporary handed out and not yet released.
  bool IsInUse(const RenderTexture* texture) const;
  /// Refreshes the pool's figures in `RenderStats`.
  void Recount();

 private:
  struct Entry {
    Ref<RenderTexture> texture;
    RenderTextureDescriptor descriptor;
    bool inUse = false;
    int releasedFrame = 0;
  };
  std::vector<Entry> pool_;
  Ref<RenderTexture> screen_;
};

}  // namespace engine
