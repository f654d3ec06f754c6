// The visor image effect.
#include "components/camera_fx/PostProcessVisor.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffectPrograms.h"
#include "engine/render/RenderTexture.h"

// Prepares the visor draw and, on request, first saves the incoming image. PrepareImage() runs
// before the base class draws through the material, so the copy never contains this visor.
const char* PostProcessVisor::ShaderName() const { return engine::ImageEffectShaders::Visor; }

void PostProcessVisor::PrepareImage(engine::RenderTexture* src, engine::Camera& camera,
                                    engine::Material& material) {
  // Needs both the flag and a target; with either absent the copy is skipped silently and the
  // visor is still drawn.
  if (_copyOriginalToRenderTexture && _copyOriginalRenderTexture)
    engine::Graphics::Blit(src, _copyOriginalRenderTexture.get());
  SetViewProjectInverse(camera, material);
}

ENGINE_REGISTER_TYPE(PostProcessVisor) {
  type.Base<PostProcessEffectBase>();
  type.Field("_copyOriginalToRenderTexture", &PostProcessVisor::_copyOriginalToRenderTexture);
  type.Field("_copyOriginalRenderTexture", &PostProcessVisor::_copyOriginalRenderTexture);
}
