// The texture fog image effect.
#include "components/camera_fx/PostProcessTextureFog.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ImageEffectPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

// Feeds the texture fog shader by copying the public fog fields into the material just before each
// draw. The fields therefore decide: a change at run time shows in the next image, while a value
// set directly on the material is overwritten.
const char* PostProcessTextureFog::ShaderName() const { return engine::ImageEffectShaders::TextureFog; }

void PostProcessTextureFog::PrepareImage(engine::RenderTexture*, engine::Camera& camera,
                                         engine::Material& material) {
  SetViewProjectInverse(camera, material);
  material.SetTexture("_FogTex", FogTex.get());
  material.SetColor("_FogStartColor", FogStartColor);
  material.SetColor("_FogEndColor", FogEndColor);
  // Distances and factors go over as they are, without clamping; the defaults start the fog at 100
  // and make it full at 300.
  material.SetFloat("_FogStartDistance", FogStartDistance);
  material.SetFloat("_FogEndDistance", FogEndDistance);
  material.SetFloat("_FogLerpFactor", FogLerpFactor);
  material.SetFloat("_FogSampleDistance", FogSampleDistance);
  material.SetFloat("_FogSampleDistanceFactor", FogSampleDistanceFactor);
}

ENGINE_REGISTER_TYPE(PostProcessTextureFog) {
  type.Base<PostProcessEffectBase>();
  // `Material` is not among the registered fields; the base class fills it on first use.
  type.Field("FogTex", &PostProcessTextureFog::FogTex);
  type.Field("FogStartColor", &PostProcessTextureFog::FogStartColor);
  type.Field("FogEndColor", &PostProcessTextureFog::FogEndColor);
  type.Field("FogStartDistance", &PostProcessTextureFog::FogStartDistance);
  type.Field("FogEndDistance", &PostProcessTextureFog::FogEndDistance);
  type.Field("FogLerpFactor", &PostProcessTextureFog::FogLerpFactor);
  type.Field("FogSampleDistance", &PostProcessTextureFog::FogSampleDistance);
  type.Field("FogSampleDistanceFactor", &PostProcessTextureFog::FogSampleDistanceFactor);
}
