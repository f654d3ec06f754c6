// Blits and texture copies on the CPU.
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Copies images between textures on the CPU, either by sampling or through a material. A blit
// first offers the work to an installed hook; if that declines, the destination becomes the active
// target and stays active afterwards. A null destination stands for the screen frame. Texture
// copies skip both the hook and the active target.
RenderTexture* Activate(RenderTexture* dest) {
  RenderTexture::set_active(dest);
  return GL::CurrentTarget();
}
}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest) {
  if (RenderTargets& targets = RenderTargets::Get(); targets.blitHook) {
    auto hook = targets.blitHook;
    // Null and -1 tell the hook that there is no material or pass. A true result means it did the
    // whole blit; otherwise the overload with scale and offset runs, which asks no hook.
    if (hook(source, dest, nullptr, -1)) return;
  }
  Blit(source, dest, Vector2(1, 1), Vector2(0, 0));
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Vector2 scale, Vector2 offset) {
  if (!source) {
    Log::Error("Graphics.Blit: no source texture.");
    return;
  }
  if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->EnsureCreated();
  RenderTexture* target = Activate(dest);
  // The destination is already active by now, so even a blit that copies nothing changes the
  // active target.
  if (source == target || source->texels().empty()) return;
  const int w = target->width(), h = target->height();
  std::vector<Color32>& out = target->mutableTexels();
  bool plain = scale.x == 1.0f && scale.y == 1.0f && offset.x == 0.0f && offset.y == 0.0f;
  // Equal sizes without scale or offset need no sampling, so the texels are copied as they are.
  if (plain && source->width() == w && source->height() == h) {
    std::memcpy(out.data(), source->texels().data(), sizeof(Color32) * out.size());
  } else {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Samples at texel centres: with a width of 4, x = 0 reads u = 0.125 before scale and
        // offset.
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * scale.x + offset.x;
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * scale.y + offset.y;
        out[static_cast<std::size_t>(y) * w + x] = Color32(source->Sample(u, v));
      }
  }
  target->MarkChanged();
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
  if (!material) {
    // Delegating before the hook lookup below means the hook is asked once, not twice.
    Blit(source, dest);
    return;
  }
  if (RenderTargets& targets = RenderTargets::Get(); targets.blitHook) {
    // Copy the hook: it may be replaced while it runs.
    auto hook = targets.blitHook;
    if (hook(source, dest, material, pass)) return;
  }
  if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->EnsureCreated();
  // The material keeps this texture after the blit, replacing any earlier "_MainTex".
  material->SetTexture("_MainTex", source);
  Activate(dest);
  // The hook sees a negative pass unchanged; the CPU path runs pass 0 for it.
  GL::DrawFullQuad(material, pass < 0 ? 0 : pass);
}

void Graphics::CopyTexture(Texture* source, Texture* dest) {
  if (!source || !dest) {
    Log::Error("Graphics.CopyTexture: missing texture.");
    return;
  }
  if (auto* rt = dynamic_cast<RenderTexture*>(source)) rt->EnsureCreated();
  if (auto* rt = dynamic_cast<RenderTexture*>(dest)) rt->EnsureCreated();
  if (source->width() != dest->width() || source->height() != dest->height() ||
      source->texels().size() != dest->texels().size()) {
    Log::Error("Graphics.CopyTexture: the textures differ in size.");
    return;
  }
  // Tested after the size checks, so copying a texture onto itself does nothing and does not mark
  // it changed.
  if (source == dest) return;
  dest->mutableTexels() = source->texels();
  dest->MarkChanged();
}

int Graphics::renderWidth() { return RenderTargets::Get().renderWidth; }
int Graphics::renderHeight() { return RenderTargets::Get().renderHeight; }
void Graphics::SetRenderSize(int width, int height) { RenderTargets::Get().SetRenderSize(width, height); }

}  // namespace engine
