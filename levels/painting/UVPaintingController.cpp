// The core painter.
#include "levels/painting/UVPaintingController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Vector4.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace paint_detail {
// Keeps a render texture in which brush stamps pile up and shows it through a display material.
// The target is made on demand by a clear, a fill or the first paint, at a checked size: 0 becomes
// 1 and 10000 becomes 8192. Each paint writes the brush settings into the paint material and runs
// it over the target by way of a temporary. Disabling or destroying the component frees the
// target, so the picture is lost and the next paint starts from a cleared one.
int CheckedSize(int value, const char* field, const engine::Object* context) {
  constexpr int kMax = 8192;
  if (value >= 1 && value <= kMax) return value;
  const int fixed = std::clamp(value, 1, kMax);
  engine::Log::Warning(std::string("Paint target - ") + field + " " + std::to_string(value) +
                           " is outside 1.." + std::to_string(kMax) + "; " + std::to_string(fixed) +
                           " is used",
                       context);
  return fixed;
}

// The material's output goes to a temporary because a shader cannot reliably read a texture while
// drawing into it. The second blit has no material, so it copies the result back unchanged.
void PaintThrough(engine::RenderTexture* target, engine::Material* material) {
  engine::RenderTexture* temp = engine::RenderTexture::GetTemporary(target->descriptor());
  engine::Graphics::Blit(target, temp, material);
  engine::Graphics::Blit(temp, target);
  engine::RenderTexture::ReleaseTemporary(temp);
}
}  // namespace paint_detail

void UVPaintingController::Start() {
  if (ClearOnStart) ClearTexture();
}

// An existing target is kept as it is, so a changed resolution takes effect only after a release.
// The new texture has no defined content, which is why the callers clear it straight away.
void UVPaintingController::EnsureTarget() {
  if (RT) return;
  const int w = paint_detail::CheckedSize(ResolutionX, "ResolutionX", this);
  const int h = paint_detail::CheckedSize(ResolutionY, "ResolutionY", this);
  RT = engine::Ref<engine::RenderTexture>(engine::RenderTexture::New(
      w, h, 0, engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Linear, "PaintTarget"));
  RT->Create();
}

// Runs on disable and again on destroy; the null reference left by the first call makes the second
// do nothing.
void UVPaintingController::ReleaseTarget() {
  if (!RT) return;
  RT->Release();
  engine::DestroyImmediate(RT.get());
  RT = nullptr;
}

void UVPaintingController::OnDisable() {
  if (engine::Material* m = RTMaterial.get()) {
    m->SetVector("_PaintUV", engine::Vector4(0, 0, 0, 0));
    m->SetFloat("_BrushScale", 1.0f);
  }
  // The display lets go of the texture before it is destroyed below.
  if (engine::Material* display = RTMeshMaterial.get()) display->SetTexture(RTMeshTextureName, nullptr);
  ReleaseTarget();
}

void UVPaintingController::OnDestroy() { ReleaseTarget(); }

void UVPaintingController::SetMeshMaterial(engine::Material* m) {
  RTMeshMaterial = engine::Ref<engine::Material>(m);
  if (m) m->SetTexture(RTMeshTextureName, RT.get());
}

void UVPaintingController::ClearTexture() {
  EnsureTarget();
  // Binding is repeated on each clear because EnsureTarget may just have made a new texture.
  if (RTMeshMaterial)
    SetMeshMaterial(RTMeshMaterial.get());
  else
    engine::Log::Warning(
        "UVPaintingController - RTMeshMaterial is not set; the paint target is cleared but not shown", this);
  // GL calls draw into the active render texture, so the earlier one is put back afterwards;
  // otherwise later drawing could land in the paint target.
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::set_active(RT.get());
  engine::GL::Clear(false, true, ClearColor);
  if (engine::Material* initial = InitialTextureMaterial.get()) engine::GL::DrawFullQuad(initial, 0);
  engine::RenderTexture::set_active(previous);
}

void UVPaintingController::FillTexture() {
  EnsureTarget();
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::set_active(RT.get());
  engine::GL::Clear(false, true, PaintColor);
  engine::RenderTexture::set_active(previous);
}

// The alpha of c is dropped: (0, 1, 0, 1) with a preset of 0.5 is stored as (0, 1, 0, 0.5).
void UVPaintingController::SetPaintColor(engine::Color c) {
  PaintColor = engine::Color(c.r, c.g, c.b, PaintColorPresetAlpha);
}

void UVPaintingController::PaintOnUV(engine::Vector2 uv) {
  engine::Material* m = RTMaterial.get();
  if (!m) {
    engine::Log::Warning("UVPaintingController - RTMaterial is not set; nothing is painted", this);
    return;
  }
  // A painter disabled and enabled again (or used before its start) paints into a fresh target.
  if (!RT) ClearTexture();
  m->SetTexture("_Brush", BrushTexture.get());
  m->SetFloat("_BrushScaleX", BrushUVSizeX);
  m->SetFloat("_BrushScaleY", BrushUVSizeY);
  // One vector carries the position in x and y and the wrap flags in z and w: uv (0.25, 0.5) with
  // both wraps on gives (0.25, 0.5, 1, 1).
  m->SetVector("_PaintUV", engine::Vector4(uv.x, uv.y, WrapUVX ? 1.0f : 0.0f, WrapUVY ? 1.0f : 0.0f));
  m->SetFloat("_RepeatX", PaintOnWholeX ? 1.0f : 0.0f);
  m->SetFloat("_RepeatY", PaintOnWholeY ? 1.0f : 0.0f);
  m->SetColor("_PaintColor", PaintColor);
  paint_detail::PaintThrough(RT.get(), m);
}

// RT is left out because it is run-time state, rebuilt from the registered settings.
ENGINE_REGISTER_TYPE(UVPaintingController) {
  using C = UVPaintingController;
  type.Base<engine::Behaviour>();
  type.Field("PaintColorPresetAlpha", &C::PaintColorPresetAlpha);
  type.Field("PaintColor", &C::PaintColor);
  type.Field("ClearColor", &C::ClearColor);
  type.Field("ResolutionX", &C::ResolutionX);
  type.Field("ResolutionY", &C::ResolutionY);
  type.Field("BrushTexture", &C::BrushTexture);
  type.Field("RTMaterial", &C::RTMaterial);
  type.Field("BrushUVSizeX", &C::BrushUVSizeX);
  type.Field("BrushUVSizeY", &C::BrushUVSizeY);
  type.Field("WrapUVX", &C::WrapUVX);
  type.Field("WrapUVY", &C::WrapUVY);
  type.Field("PaintOnWholeX", &C::PaintOnWholeX);
  type.Field("PaintOnWholeY", &C::PaintOnWholeY);
  type.Field("RTMeshMaterial", &C::RTMeshMaterial);
  type.Field("RTMeshTextureName", &C::RTMeshTextureName);
  type.Field("ClearOnStart", &C::ClearOnStart);
  type.Field("InitialTextureMaterial", &C::InitialTextureMaterial);
  type.Method("ClearTexture", &C::ClearTexture);
  type.Method("FillTexture", &C::FillTexture);
  type.Method("SetPaintColor", &C::SetPaintColor);
}
