// Writing and reading the diffuse-and-emission colour record.
#include "components/colour/ColorDataStandardShaderAlbedoEmissive.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

// Copies two colours between the record and a material, with the two methods mirroring each other
// over the same property names. The emission keyword is neither set nor read, so applying changes
// the stored emission colour but not whether emission is switched on.
void ColorDataStandardShaderAlbedoEmissive::ApplyToMaterial(engine::Material* material) const {
  if (!material) {
    engine::Log::Error(
        "ColorDataStandardShaderAlbedoEmissive.ApplyToMaterial - no material given; nothing is written");
    return;
  }
  material->SetColor("_Color", DiffuseColor);
  material->SetColor("_EmissionColor", EmissiveColor);
}

// Overwrites both fields together; after a null material they keep their earlier values.
void ColorDataStandardShaderAlbedoEmissive::CacheFromMaterial(const engine::Material* material) {
  if (!material) {
    engine::Log::Error(
        "ColorDataStandardShaderAlbedoEmissive.CacheFromMaterial - no material given; nothing is read");
    return;
  }
  DiffuseColor = material->GetColor("_Color");
  EmissiveColor = material->GetColor("_EmissionColor");
}

ENGINE_REGISTER_TYPE(ColorDataStandardShaderAlbedoEmissive) {
  type.Field("DiffuseColor", &ColorDataStandardShaderAlbedoEmissive::DiffuseColor);
  type.Field("EmissiveColor", &ColorDataStandardShaderAlbedoEmissive::EmissiveColor);
}
