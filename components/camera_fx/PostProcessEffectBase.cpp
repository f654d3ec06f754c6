// The shared frame of the camera image effects.
#include "components/camera_fx/PostProcessEffectBase.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

// Redraws a camera's image through a material, while derived classes supply the shader name, the
// material slot and the parameters of each image. OnRenderImage() resolves the shader, then the
// camera, then the material, lets PrepareImage() fill that material and draws last. The order
// counts, because the material is built from the resolved shader and PrepareImage() takes both
// camera and material. A missing shader or camera ends the path early with a plain copy.
void PostProcessEffectBase::Reset() { _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>()); }

engine::Shader* PostProcessEffectBase::ResolveShader() {
  if (!_shader) {
    // A failed lookup leaves `_shader` empty, so the search runs again on the next call and picks
    // up a shader that appears later.
    if (const char* name = ShaderName()) _shader = engine::Ref<engine::Shader>(engine::Shader::Find(name));
  }
  return _shader.get();
}

engine::Camera* PostProcessEffectBase::ResolveCamera() {
  if (!_camera) _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  return _camera.get();
}

engine::Material* PostProcessEffectBase::EnsureMaterial() {
  engine::Shader* shader = ResolveShader();
  engine::Ref<engine::Material>& slot = MaterialSlot();
  if (!slot) {
    slot = engine::Ref<engine::Material>(engine::Material::Create(shader, name() + " (Effect)"));
    // Only a material made here is remembered as owned. One already placed in the slot is drawn
    // with but not destroyed in OnDestroy().
    _ownedMaterial = slot;
  } else if (slot->shader() != shader) {
    slot->set_shader(shader);
  }
  return slot.get();
}

engine::Material* PostProcessEffectBase::effectMaterial() { return MaterialSlot().get(); }

void PostProcessEffectBase::SetViewProjectInverse(engine::Camera& camera, engine::Material& material) {
  const int wanted = static_cast<int>(engine::DepthTextureMode::Depth) |
                     static_cast<int>(engine::DepthTextureMode::DepthNormals);
  // The missing bits are OR-ed in, so depth modes that others asked for stay set.
  if ((camera.depthTextureMode() & wanted) != wanted)
    camera.set_depthTextureMode(camera.depthTextureMode() | wanted);
  static const int id = engine::Shader::PropertyToID("_ViewProjectInverse");
  material.SetMatrix(id, (camera.projectionMatrix() * camera.worldToCameraMatrix()).inverse());
}

void PostProcessEffectBase::PassThrough(engine::RenderTexture* src, engine::RenderTexture* dst, bool& warned,
                                        const char* what) {
  // `warned` refers to the caller's flag. Shader and camera have one each, so a warning about one
  // does not silence the other.
  if (!warned) {
    const engine::TypeInfo* type = engine::TypeRegistry::OfObject(this);
    engine::Log::Warning((type ? type->name : std::string("PostProcessEffectBase")) + " - " + what +
                             "; the image is copied unchanged",
                         this);
    warned = true;
  }
  engine::Graphics::Blit(src, dst);
}

void PostProcessEffectBase::OnRenderImage(engine::RenderTexture* src, engine::RenderTexture* dst) {
  // Without a source there is nothing to copy either, so `dst` stays untouched.
  if (!src) return;
  engine::Shader* shader = ResolveShader();
  if (!shader) {
    const std::string what =
        ShaderName() ? std::string("no shader \"") + ShaderName() + "\"" : "no shader set";
    PassThrough(src, dst, _warnedNoShader, what.c_str());
    return;
  }
  // Arms the warning again: a shader that goes missing, returns and goes missing once more is
  // reported twice.
  _warnedNoShader = false;
  engine::Camera* camera = ResolveCamera();
  if (!camera) {
    PassThrough(src, dst, _warnedNoCamera, "no camera");
    return;
  }
  _warnedNoCamera = false;
  engine::Material* material = EnsureMaterial();
  PrepareImage(src, *camera, *material);
  engine::Graphics::Blit(src, dst, material);
}

void PostProcessEffectBase::OnDestroy() {
  if (_ownedMaterial) engine::Destroy(_ownedMaterial.get());
  _ownedMaterial = nullptr;
}

ENGINE_REGISTER_TYPE(PostProcessEffectBase) {
  type.Base<engine::Behaviour>();
  type.Field("_camera", &PostProcessEffectBase::_camera);
  type.Field("_shader", &PostProcessEffectBase::_shader);
  type.Reset(&PostProcessEffectBase::Reset);
}
