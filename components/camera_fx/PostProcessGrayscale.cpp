// The grayscale image effect.
#include "components/camera_fx/PostProcessGrayscale.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

// Supplies the built-in grayscale shader and writes the saturation straight into the material. No
// per-image step sets it again, so a value holds until the next SetSaturation() call.
const char* PostProcessGrayscale::ShaderName() const { return engine::BuiltinShaders::Grayscale; }

void PostProcessGrayscale::SetSaturation(float value) {
  static const int id = engine::Shader::PropertyToID("_Saturation");
  EnsureMaterial()->SetFloat(id, value);
}

ENGINE_REGISTER_TYPE(PostProcessGrayscale) {
  type.Base<PostProcessEffectBase>();
  type.Method("SetSaturation", &PostProcessGrayscale::SetSaturation);
}
