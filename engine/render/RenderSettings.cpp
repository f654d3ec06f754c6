// Rendering settings of the current runtime.
#include "engine/render/RenderSettings.h"

#include "engine/reflect/ValueTraits.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

// Forwards every read and write to the RenderSettingsState service of the current runtime, so each
// runtime has its own values and nothing is cached here. The service is looked up on each call,
// which means a current runtime must exist. Setters store what they are given without clamping or
// cross-checks.
Material* RenderSettings::skybox() { return S().skybox.get(); }
void RenderSettings::set_skybox(Material* value) { S().skybox = value; }
Light* RenderSettings::sun() { return S().sun.get(); }
void RenderSettings::set_sun(Light* value) { S().sun = value; }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::set_ambientMode(AmbientMode value) { S().ambientMode = value; }
Color RenderSettings::ambientSkyColor() { return S().ambientSkyColor; }
// set_ambientLight writes through here as well, so the sky colour and the single ambient colour
// are one value.
void RenderSettings::set_ambientSkyColor(Color value) { S().ambientSkyColor = value; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquatorColor; }
void RenderSettings::set_ambientEquatorColor(Color value) { S().ambientEquatorColor = value; }
Color RenderSettings::ambientGroundColor() { return S().ambientGroundColor; }
void RenderSettings::set_ambientGroundColor(Color value) { S().ambientGroundColor = value; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::set_ambientIntensity(float value) { S().ambientIntensity = value; }
bool RenderSettings::fog() { return S().fog; }
// Only the switch changes; colour, mode, density and distances keep their values for the next time
// fog is on.
void RenderSettings::set_fog(bool value) { S().fog = value; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::set_fogColor(Color value) { S().fogColor = value; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::set_fogMode(FogMode value) { S().fogMode = value; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::set_fogDensity(float value) { S().fogDensity = value; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::set_fogStartDistance(float value) { S().fogStartDistance = value; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::set_fogEndDistance(float value) { S().fogEndDistance = value; }

}  // namespace engine

namespace {
// Data files (lighting snapshots) give the fog mode by name.
[[maybe_unused]] const bool kFogModeNames = [] {
  // Runs during static initialisation, before any data is loaded by a running program. The numbers
  // must match the FogMode enumerators, which start at 1.
  engine::EnumRegistry::Add("FogMode", "Linear", 1);
  engine::EnumRegistry::Add("FogMode", "Exponential", 2);
  engine::EnumRegistry::Add("FogMode", "ExponentialSquared", 3);
  return true;
}();
}  // namespace
