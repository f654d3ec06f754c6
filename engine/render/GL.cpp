// Clearing and full-target quads on the CPU.
#include "engine/render/GL.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/ImagePrograms.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Draws into the active render texture, or the screen frame when none is active, by writing its
// texels directly. Both drawing paths get their target here, which asks for storage first, and
// mark it changed after writing.
RenderTexture* GL::CurrentTarget() {
  RenderTexture* t = RenderTexture::active();
  if (!t) t = RenderTexture::screen();
  t->EnsureCreated();
  return t;
}

void GL::Clear(bool, bool clearColor, Color backgroundColor, float) {
  RenderTexture* t = CurrentTarget();
  // Storage may still be missing after the request, so this is checked before any texel is
  // touched.
  if (!clearColor || !t->IsCreated()) return;
  std::fill(t->mutableTexels().begin(), t->mutableTexels().end(), Color32(backgroundColor));
  t->MarkChanged();
}

void GL::Clear(Color color, bool clearDepth) { Clear(clearDepth, true, color); }

void GL::DrawFullQuad(Material* material, int pass) {
  if (!material) {
    Log::Error("GL.DrawFullQuad: no material.");
    return;
  }
  RenderTexture* target = CurrentTarget();
  if (!target->IsCreated()) return;
  std::vector<Color32>& texels = target->mutableTexels();
  Shader* shader = material->shader();
  const ImageProgram* program = shader && shader->hasProgram() ? &shader->program() : nullptr;
  // A named local, so the reference chosen below stays valid until the program has run.
  ImageProgram copy = &ImagePrograms::CopyMainTexture;
  const ImageProgram& run = program ? *program : copy;

  // A program reading the target it writes (a blit onto itself) works on a scratch copy.
  bool aliased = false;
  for (const auto& [id, tex] : material->properties().textures)
    if (tex && tex.get() == target) aliased = true;
  std::vector<Color32> scratch;
  Color32* out = texels.data();
  if (aliased) {
    // Starting from the current texels means that pixels the program leaves alone keep their
    // colour when the scratch is copied back.
    scratch = texels;
    out = scratch.data();
  }
  ImagePass p{*material, std::max(0, pass), target->width(), target->height(), out};
  run(p);
  if (aliased) std::memcpy(texels.data(), scratch.data(), sizeof(Color32) * texels.size());
  target->MarkChanged();
}

}  // namespace engine
