// Camera image effect that lays caustic light over the rendered image.
#pragma once

#include "components/camera_fx/PostProcessEffectBase.h"

/// Draws each camera image through `_shader` (which must be set: there is no lookup by name) with the
/// depth textures and "_ViewProjectInverse"; the engine's "Hidden/PostProcessCaustics" draws light lines.
class PostProcessCaustics : public PostProcessEffectBase {
 protected:
  const char* ShaderName() const override { return nullptr; }
  engine::Ref<engine::Material>& MaterialSlot() override { return _material; }
  void PrepareImage(engine::RenderTexture* src, engine::Camera& camera, engine::Material& material) override;

 private:
  engine::Ref<engine::Material> _material;
};
