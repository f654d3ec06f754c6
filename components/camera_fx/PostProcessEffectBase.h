// The shared frame of the camera image effects: shader and camera lookup, the owned material and
// the per-image redraw of the camera's rendered image through that material.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

/// A full-screen effect on a camera: once for every image the camera renders (in the rendering step) it
/// draws the image through a material made from its shader. A missing shader or camera copies the image
/// unchanged, with one warning until the reference is there again.
class PostProcessEffectBase : public engine::Behaviour {
 public:
  /// The camera whose images are redrawn (its own camera when first placed, and when empty at run time).
  engine::Ref<engine::Camera> _camera;
  /// The shader the material draws with; effects with a shader name look it up when empty.
  engine::Ref<engine::Shader> _shader;

  /// Fills `_camera` from the own object.
  void Reset();
  /// The engine's image callback: reads `src`, writes `dst`; runs in the rendering step.
  void OnRenderImage(engine::RenderTexture* src, engine::RenderTexture* dst) override;
  /// Destroys the material the effect made.
  void OnDestroy() override;

  /// The material the effect draws with (null until first use).
  engine::Material* effectMaterial();

 protected:
  /// Name of the shader looked up when `_shader` is empty (null: no lookup).
  virtual const char* ShaderName() const = 0;
  /// Where the owned material is kept.
  virtual engine::Ref<engine::Material>& MaterialSlot() = 0;
  /// Sets the effect's parameters for one image, just before it is drawn.
  virtual void PrepareImage(engine::RenderTexture* src, engine::Camera& camera, engine::Material& material) {}

  /// `_shader`, else the named shader (then remembered in `_shader`); null when there is none.
  engine::Shader* ResolveShader();
  /// The material: made from the resolved shader on first use (owned), afterwards given that shader again
  /// so a shader changed at run time takes effect.
  engine::Material* EnsureMaterial();
  /// Asks the camera for depth and depth-normals textures and sets "_ViewProjectInverse" to the inverse of
  /// projection × world-to-camera (clip space back to world), every image so camera motion is followed.
  static void SetViewProjectInverse(engine::Camera& camera, engine::Material& material);

 private:
  engine::Camera* ResolveCamera();
  void PassThrough(engine::RenderTexture* src, engine::RenderTexture* dst, bool& warned, const char* what);

  engine::Ref<engine::Material> _ownedMaterial;
  bool _warnedNoShader = false;
  bool _warnedNoCamera = false;
};
