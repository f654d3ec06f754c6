// Lights.
#include "engine/render/Light.h"

namespace engine {

// Lists the light's private settings by name for the type registry, on top of the Behaviour base;
// the defaulted constructor keeps the header's initial values.
Light::Light() = default;

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Light) {
  type.Base<Behaviour>();
  type.Field("type", &Light::type_);
  type.Field("color", &Light::color_);
  type.Field("intensity", &Light::intensity_);
  type.Field("range", &Light::range_);
  type.Field("spotAngle", &Light::spotAngle_);
  type.Field("shadows", &Light::shadows_);
  type.Field("shadowStrength", &Light::shadowStrength_);
  type.Field("cullingMask", &Light::cullingMask_);
}
