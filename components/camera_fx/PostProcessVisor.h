// Camera image effect that lays a visor over the rendered image, optionally keeping a copy of the
// unprocessed image for other effects.
#pragma once

#include "components/camera_fx/PostProcessEffectBase.h"

namespace engine {
class RenderTexture;
}

/// Draws each camera image through "Hidden/PostProcessVisor" (found by name when `_shader` is empty) with
/// the depth textures and "_ViewProjectInverse".
class PostProcessVisor : public PostProcessEffectBase {
 public:
  /// The material drawn with, made from the shader on first use and owned by the effect.
  engine::Ref<engine::Material> Material;
  /// Copy every unprocessed image into `_copyOriginalRenderTexture` first.
  bool _copyOriginalToRenderTexture = false;
  /// Receives the unprocessed image (resampled to its size) when the copy is on.
  engine::Ref<engine::RenderTexture> _copyOriginalRenderTexture;

 protected:
  const char* ShaderName() const override;
  engine::Ref<engine::Material>& MaterialSlot() override { return Material; }
  void PrepareImage(engine::RenderTexture* src, engine::Camera& camera, engine::Material& material) override;
};
