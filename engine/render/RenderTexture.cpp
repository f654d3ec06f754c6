// Render textures, the active target, the screen frame and the temporary pool.
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTargets.h"
#include "engine/runtime/Time.h"

namespace engine {

// Keeps CPU render textures and lends out pooled temporaries. The static calls on a texture
// forward to the current runtime's RenderTargets, which holds the active target, the screen frame
// and the pool. New only records a description; Create allocates the texels, and the size can
// change only while they do not exist. A temporary passes through Acquire and Release, after which
// it is lent again for an equal descriptor or destroyed by Trim once it has idled too long.
RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::New(int width, int height, int depth, RenderTextureFormat format,
                                  RenderTextureReadWrite readWrite, const std::string& name) {
  RenderTextureDescriptor d;
  d.width = width;
  d.height = height;
  d.depthBufferBits = depth;
  d.colorFormat = format;
  // Only Linear clears the flag; Default and sRGB both leave it true.
  d.sRGB = readWrite != RenderTextureReadWrite::Linear;
  return New(d, name);
}

RenderTexture* RenderTexture::New(const RenderTextureDescriptor& descriptor, const std::string& name) {
  auto* t = CreateAsset<RenderTexture>(name);
  // The descriptor is stored as given while the working size is clamped: a width of -5 leaves
  // desc_.width at -5 and width_ at 0, which Create then refuses. descriptor() reports the clamped
  // size.
  t->desc_ = descriptor;
  t->width_ = std::max(0, descriptor.width);
  t->height_ = std::max(0, descriptor.height);
  return t;
}

bool RenderTexture::Create() {
  // An existing texture keeps its contents; a repeated call neither clears nor reallocates it.
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0) {
    Log::Error("RenderTexture.Create failed: '" + name() + "' has size " + std::to_string(width_) + " x " +
                   std::to_string(height_) + ".",
               this);
    return false;
  }
  Allocate(width_, height_);
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  texels_.clear();
  // clear() alone keeps the vector's capacity, so this asks for the memory itself to be given
  // back.
  texels_.shrink_to_fit();
  created_ = false;
}

// The result of Create is dropped, so a texture with a zero side logs an error and stays without
// texels.
void RenderTexture::EnsureCreated() {
  if (!created_) Create();
}

void RenderTexture::set_width(int value) {
  if (created_) {
    Log::Error("Setting the width of an already created render texture is not supported; call Release first.",
               this);
    return;
  }
  // The size lives in both the base texture and the descriptor, and both must change together.
  width_ = desc_.width = std::max(0, value);
}

void RenderTexture::set_height(int value) {
  if (created_) {
    Log::Error(
        "Setting the height of an already created render texture is not supported; call Release first.",
        this);
    return;
  }
  height_ = desc_.height = std::max(0, value);
}

RenderTextureDescriptor RenderTexture::descriptor() const {
  RenderTextureDescriptor d = desc_;
  d.width = width_;
  d.height = height_;
  return d;
}

RenderTexture* RenderTexture::active() { return RenderTargets::Get().active.get(); }
void RenderTexture::set_active(RenderTexture* target) { RenderTargets::Get().active = target; }
RenderTexture* RenderTexture::screen() { return RenderTargets::Get().Screen(); }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format,
                                           RenderTextureReadWrite readWrite, int antiAliasing) {
  RenderTextureDescriptor d;
  d.width = width;
  d.height = height;
  d.depthBufferBits = depthBuffer;
  d.colorFormat = format;
  d.sRGB = readWrite != RenderTextureReadWrite::Linear;
  d.msaaSamples = std::max(1, antiAliasing);
  return GetTemporary(d);
}

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
  return RenderTargets::Get().Acquire(descriptor);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture) RenderTargets::Get().Release(texture);
}

// ---- RenderTargets ----

RenderTargets& RenderTargets::Get() { return Runtime::Current().Service<RenderTargets>(); }

// A new render size takes effect here, on the next call, not in SetRenderSize. The old frame is
// destroyed at that point, so a pointer from an earlier call must not be kept across a size
// change.
RenderTexture* RenderTargets::Screen() {
  RenderTexture* s = screen_.get();
  if (s && (s->width() != renderWidth || s->height() != renderHeight)) {
    DestroyImmediate(s);
    s = nullptr;
  }
  if (!s) {
    s = RenderTexture::New(renderWidth, renderHeight, 24, RenderTextureFormat::Default,
                           RenderTextureReadWrite::Default, "Screen");
    s->Create();
    screen_ = s;
  }
  return s;
}

void RenderTargets::SetRenderSize(int width, int height) {
  renderWidth = std::max(1, width);
  renderHeight = std::max(1, height);
}

RenderTexture* RenderTargets::Acquire(const RenderTextureDescriptor& descriptor) {
  // Clamping comes before the search so that equal requests compare equal: 0 x 0 and 1 x 1 share
  // pool entries. It also means Create below cannot fail on size.
  RenderTextureDescriptor d = descriptor;
  d.width = std::max(1, d.width);
  d.height = std::max(1, d.height);
  d.msaaSamples = std::max(1, d.msaaSamples);
  for (auto& e : pool_) {
    // Every descriptor field must match; 256 x 256 with 24 depth bits does not serve a request
    // with 0 bits. A texture reused here is not cleared, so it may still show its previous user's
    // image.
    if (!e.inUse && e.texture && e.descriptor == d) {
      e.inUse = true;
      // The previous holder may have called Release on the texture itself, which frees the texels
      // but leaves it in the pool.
      e.texture->EnsureCreated();
      Recount();
      return e.texture.get();
    }
  }
  // The number is the pool size plus one, so names can repeat after trimming: a pool cut from 3
  // entries to 1 names its next texture "TempBuffer 2".
  auto* t = RenderTexture::New(d, "TempBuffer " + std::to_string(pool_.size() + 1));
  t->temporary_ = true;
  t->Create();
  pool_.push_back({Ref<RenderTexture>(t), d, true, 0});
  if (auto* counts = t->live_.counts()) ++counts->temporaryAllocations;
  Recount();
  return t;
}

// Marks the entry idle and keeps its texels for reuse. The texture must not be null, since the
// messages read its name; ReleaseTemporary filters null out beforehand.
void RenderTargets::Release(RenderTexture* texture) {
  for (auto& e : pool_) {
    if (e.texture.get() != texture) continue;
    if (!e.inUse) {
      Log::Warning("RenderTexture.ReleaseTemporary: '" + texture->name() + "' was already released.",
                   texture);
      return;
    }
    e.inUse = false;
    // Trim measures idle time from this frame.
    e.releasedFrame = Time::frameCount();
    Recount();
    return;
  }
  Log::Error("RenderTexture.ReleaseTemporary: '" + texture->name() + "' did not come from GetTemporary.",
             texture);
}

bool RenderTargets::IsInUse(const RenderTexture* texture) const {
  for (const auto& e : pool_)
    if (e.texture.get() == texture) return e.inUse;
  return false;
}

void RenderTargets::Trim(int frame) {
  bool changed = false;
  for (auto& e : pool_) {
    // The comparison is strict: with a limit of 60, a texture released in frame 100 survives frame
    // 160 and is destroyed in frame 161.
    if (e.texture && !e.inUse && frame - e.releasedFrame > idleFramesBeforeFree) {
      DestroyImmediate(e.texture.get());
      changed = true;
    }
  }
  // Entries are erased in a second pass so the loop above never changes the vector it walks. This
  // also drops textures destroyed elsewhere, even those still marked in use.
  auto dead = std::remove_if(pool_.begin(), pool_.end(), [](const Entry& e) { return !e.texture; });
  if (dead != pool_.end()) changed = true;
  pool_.erase(dead, pool_.end());
  if (changed) Recount();
}

void RenderTargets::Recount() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return;
  RenderCounts& c = *rt->Service<RenderStats>().counts;
  // Both figures are counted afresh from the pool instead of being adjusted, so textures destroyed
  // outside the pool cannot make them drift.
  c.temporaryInUse = 0;
  c.temporaryPooled = 0;
  for (const auto& e : pool_) {
    if (!e.texture) continue;
    (e.inUse ? c.temporaryInUse : c.temporaryPooled) += 1;
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RenderTexture) {
  type.Base<engine::Texture>();
  type.Property("depth", &engine::RenderTexture::depth, &engine::RenderTexture::set_depth);
}
