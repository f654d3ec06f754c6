// Camera image effect that fogs the rendered image by distance, coloured from a texture and two
// colours.
#pragma once

#include "components/camera_fx/PostProcessEffectBase.h"
#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

/// Draws each camera image through "Hidden/PostProcessTextureFog" (found by name when `_shader` is empty)
/// with the depth textures, "_ViewProjectInverse" and the fog fields below (set on the material every image).
class PostProcessTextureFog : public PostProcessEffectBase {
 public:
  /// The material drawn with, made from the shader on first use and owned by the effect.
  engine::Ref<engine::Material> Material;
  /// Colours the fog ("_FogTex").
  engine::Ref<engine::Texture2D> FogTex;
  /// Fog colour at the start distance ("_FogStartColor").
  engine::Color FogStartColor = engine::Color::white();
  /// Fog colour at the end distance ("_FogEndColor").
  engine::Color FogEndColor = engine::Color::white();
  /// World distance where the fog begins ("_FogStartDistance").
  float FogStartDistance = 100.0f;
  /// World distance where the fog is full ("_FogEndDistance").
  float FogEndDistance = 300.0f;
  /// Blend of the fog over the image, [0, 1] ("_FogLerpFactor").
  float FogLerpFactor = 1.0f;
  /// World distance over which the fog texture is sampled ("_FogSampleDistance").
  float FogSampleDistance = 300.0f;
  /// Scale of the sampled distance ("_FogSampleDistanceFactor").
  float FogSampleDistanceFactor = 1.0f;

 protected:
  const char* ShaderName() const override;
  engine::Ref<engine::Material>& MaterialSlot() override { return Material; }
  void PrepareImage(engine::RenderTexture* src, engine::Camera& camera, engine::Material& material) override;
};
