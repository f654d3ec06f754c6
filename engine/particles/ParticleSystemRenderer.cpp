// Particle system renderers.
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Answers the bounds query from the particle system found on the same object, and registers the
// drawing settings with the type registry; it holds no particle data itself.
ParticleSystemRenderer::ParticleSystemRenderer() = default;

// The system is looked up on every call. Without one, or in None mode, the result is false and out
// stays untouched.
bool ParticleSystemRenderer::TryGetWorldBounds(Bounds& out) const {
  auto* system = GetComponent<ParticleSystem>();
  return system && renderMode_ != ParticleSystemRenderMode::None && system->TryGetWorldBounds(out);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ParticleSystemRenderer) {
  type.Base<Renderer>();
  type.Field("trailMaterial", &ParticleSystemRenderer::trailMaterial_);
  type.Field("mesh", &ParticleSystemRenderer::mesh_);
  type.Field("renderMode", &ParticleSystemRenderer::renderMode_);
  type.Field("minParticleSize", &ParticleSystemRenderer::minParticleSize_);
  type.Field("maxParticleSize", &ParticleSystemRenderer::maxParticleSize_);
}
