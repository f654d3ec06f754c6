// Writing and reading the rim-lit surface colour record.
#include "components/colour/ColorDataSurfaceSpecularRim.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

// Passes two colours and a rim factor between the record and a material through three fixed
// property names. Writing leaves the record unchanged and reading replaces all its fields; a null
// material ends either call with an error and no change.
void ColorDataSurfaceSpecularRim::ApplyToMaterial(engine::Material* material) const {
  if (!material) {
    engine::Log::Error("ColorDataSurfaceSpecularRim.ApplyToMaterial - no material given; nothing is written");
    return;
  }
  material->SetColor("_Color", DiffuseColor);
  material->SetFloat("_rimFactor", RimFactor);
  material->SetColor("_rimColor", RimColor);
}

// The names must match those in `ApplyToMaterial`, otherwise a record read from a material and
// applied again would not restore it.
void ColorDataSurfaceSpecularRim::CacheFromMaterial(const engine::Material* material) {
  if (!material) {
    engine::Log::Error("ColorDataSurfaceSpecularRim.CacheFromMaterial - no material given; nothing is read");
    return;
  }
  DiffuseColor = material->GetColor("_Color");
  RimFactor = material->GetFloat("_rimFactor");
  RimColor = material->GetColor("_rimColor");
}

ENGINE_REGISTER_TYPE(ColorDataSurfaceSpecularRim) {
  type.Field("DiffuseColor", &ColorDataSurfaceSpecularRim::DiffuseColor);
  type.Field("RimFactor", &ColorDataSurfaceSpecularRim::RimFactor);
  type.Field("RimColor", &ColorDataSurfaceSpecularRim::RimColor);
}
