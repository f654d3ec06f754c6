// The particle system renderer: how the particles of the system on the same object are
// drawn (material, trail material, billboard or mesh mode) and their world bounds.
#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// How particles are drawn (stored numbers).
enum class ParticleSystemRenderMode {
  Billboard = 0,
  Stretch = 1,
  HorizontalBillboard = 2,
  VerticalBillboard = 3,
  Mesh = 4,
  None = 5
};

/// Draws the particles of the `ParticleSystem` on the same object with `sharedMaterial`.
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleSystemRenderer();

  /// Material of particle trails (null: none).
  Material* trailMaterial() const { return trailMaterial_.get(); }
  void set_trailMaterial(Material* value) { trailMaterial_ = value; }
  /// Drawing mode.
  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void set_renderMode(ParticleSystemRenderMode value) { renderMode_ = value; }
  /// Mesh drawn per particle in mesh mode.
  Mesh* mesh() const { return mesh_.get(); }
  void set_mesh(Mesh* value) { mesh_ = value; }
  /// Smallest and largest on-screen particle size, as fractions of the view height.
  float minParticleSize() const { return minParticleSize_; }
  void set_minParticleSize(float value) { minParticleSize_ = value; }
  float maxParticleSize() const { return maxParticleSize_; }
  void set_maxParticleSize(float value) { maxParticleSize_ = value; }

  /// The box of the live particles; false without a system or particles.
  bool TryGetWorldBounds(Bounds& out) const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Material> trailMaterial_;
  Ref<Mesh> mesh_;
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  float minParticleSize_ = 0.0f;
  float maxParticleSize_ = 0.5f;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ParticleSystemRenderMode, "ParticleSystemRenderMode")
