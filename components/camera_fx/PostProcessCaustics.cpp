// The caustics image effect.
#include "components/camera_fx/PostProcessCaustics.h"

#include "engine/reflect/TypeRegistry.h"

// Readies each caustics draw by asking the camera for depth data and giving the material the
// inverse view-projection matrix; the rest is inherited.
void PostProcessCaustics::PrepareImage(engine::RenderTexture*, engine::Camera& camera,
                                       engine::Material& material) {
  SetViewProjectInverse(camera, material);
}

ENGINE_REGISTER_TYPE(PostProcessCaustics) { type.Base<PostProcessEffectBase>(); }
