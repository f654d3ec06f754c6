// Registration of the lighting asset.
#include "components/colour/LightingSettingsDataSO.h"

#include "engine/reflect/TypeRegistry.h"

// Registers the asset's settings and its two forwarding calls, so the type registry can reach them
// by name.
ENGINE_REGISTER_TYPE(LightingSettingsDataSO) {
  type.Base<engine::Asset>();
  type.Field("Data", &LightingSettingsDataSO::Data);
  type.Method("Cache", &LightingSettingsDataSO::Cache);
  type.Method("Apply", &LightingSettingsDataSO::Apply);
}
