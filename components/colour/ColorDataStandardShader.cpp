// Writing and reading the standard-material colour record.
#include "components/colour/ColorDataStandardShader.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

// Moves four values between the record and a material, one method per direction, both using the
// same property names. Emission is the conditional part: its flag travels as a shader keyword, not
// as a property. Both methods stop before touching anything when the material is null.
void ColorDataStandardShader::ApplyToMaterial(engine::Material* material) const {
  if (!material) {
    engine::Log::Error("ColorDataStandardShader.ApplyToMaterial - no material given; nothing is written");
    return;
  }
  material->SetColor("_Color", DiffuseColor);
  material->SetFloat("_Glossiness", Glossiness);
  if (UseEmissive) {
    material->EnableKeyword("_EMISSION");
    material->SetColor("_EmissionColor", EmissiveColor);
  } else {
    material->DisableKeyword("_EMISSION");
  }
}

void ColorDataStandardShader::CacheFromMaterial(const engine::Material* material) {
  if (!material) {
    engine::Log::Error("ColorDataStandardShader.CacheFromMaterial - no material given; nothing is read");
    return;
  }
  DiffuseColor = material->GetColor("_Color");
  Glossiness = material->GetFloat("_Glossiness");
  // Read even with the keyword off, so switching `UseEmissive` on later and applying writes the
  // emission colour the material had, not an older one of the record.
  EmissiveColor = material->GetColor("_EmissionColor");
  UseEmissive = material->IsKeywordEnabled("_EMISSION");
}

ENGINE_REGISTER_TYPE(ColorDataStandardShader) {
  type.Field("DiffuseColor", &ColorDataStandardShader::DiffuseColor);
  type.Field("Glossiness", &ColorDataStandardShader::Glossiness);
  type.Field("UseEmissive", &ColorDataStandardShader::UseEmissive);
  type.Field("EmissiveColor", &ColorDataStandardShader::EmissiveColor);
}
