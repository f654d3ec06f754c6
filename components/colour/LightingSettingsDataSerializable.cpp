// Reading and writing the render settings' lighting.
#include "components/colour/LightingSettingsDataSerializable.h"

#include "engine/reflect/TypeRegistry.h"

// Copies skybox, ambient light and fog between this record and the engine's global render
// settings, with Cache reading and Apply writing. Both methods and the registration cover the same
// ten fields, so a new setting belongs in all three. To restore a scene's lighting, Cache has to
// run before anything else changes it.
void LightingSettingsDataSerializable::Cache() {
  // This refers to the material itself, so later edits to its properties are not undone by Apply.
  SkyboxMaterial = engine::Ref<engine::Material>(engine::RenderSettings::skybox());
  SkyColor = engine::RenderSettings::ambientSkyColor();
  EquatorColor = engine::RenderSettings::ambientEquatorColor();
  GroundColor = engine::RenderSettings::ambientGroundColor();
  IsFogEnabled = engine::RenderSettings::fog();
  FogColor = engine::RenderSettings::fogColor();
  FogMode = engine::RenderSettings::fogMode();
  FogDensity = engine::RenderSettings::fogDensity();
  FogStartDistance = engine::RenderSettings::fogStartDistance();
  FogEndDistance = engine::RenderSettings::fogEndDistance();
}

// Every field is written, even one never cached: a new record removes the skybox and turns fog on
// with density 0.
void LightingSettingsDataSerializable::Apply() const {
  engine::RenderSettings::set_skybox(SkyboxMaterial.get());
  engine::RenderSettings::set_ambientSkyColor(SkyColor);
  engine::RenderSettings::set_ambientEquatorColor(EquatorColor);
  engine::RenderSettings::set_ambientGroundColor(GroundColor);
  engine::RenderSettings::set_fog(IsFogEnabled);
  engine::RenderSettings::set_fogColor(FogColor);
  engine::RenderSettings::set_fogMode(FogMode);
  engine::RenderSettings::set_fogDensity(FogDensity);
  engine::RenderSettings::set_fogStartDistance(FogStartDistance);
  engine::RenderSettings::set_fogEndDistance(FogEndDistance);
}

ENGINE_REGISTER_TYPE(LightingSettingsDataSerializable) {
  using C = LightingSettingsDataSerializable;
  type.Field("SkyboxMaterial", &C::SkyboxMaterial);
  type.Field("SkyColor", &C::SkyColor);
  type.Field("EquatorColor", &C::EquatorColor);
  type.Field("GroundColor", &C::GroundColor);
  type.Field("IsFogEnabled", &C::IsFogEnabled);
  type.Field("FogColor", &C::FogColor);
  type.Field("FogMode", &C::FogMode);
  type.Field("FogDensity", &C::FogDensity);
  type.Field("FogStartDistance", &C::FogStartDistance);
  type.Field("FogEndDistance", &C::FogEndDistance);
}
