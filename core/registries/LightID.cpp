// The light ID tag's reset and its registry's lookup by ID.
#include "core/registries/LightID.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"

void LightID::Reset() { _light = engine::Ref<engine::Light>(GetComponent<engine::Light>()); }

engine::Ref<LightID> LightIDController::GetLightID(const std::string& lightID) const { return Find(lightID); }

ENGINE_REGISTER_TYPE(LightID) {
  type.Base<IDTagBase>();
  type.Field("_light", &LightID::_light);
  type.Reset(&LightID::Reset);
}
ENGINE_REGISTER_TYPE(LightIDController) { type.Base<engine::Behaviour>(); }
