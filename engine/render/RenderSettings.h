// Scene-wide rendering settings of the runtime: skybox, ambient colours and fog.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Material;
class Light;

/// How fog thickens with distance (stored numbers).
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
/// Where ambient light comes from (stored numbers).
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

/// The values behind `RenderSettings` for one runtime.
struct RenderSettingsState : RuntimeService {
  Ref<Material> skybox;
  Ref<Light> sun;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
};

/// Static access to the current runtime's rendering settings.
class RenderSettings {
 public:
  /// Material drawn behind everything by cameras clearing to the skybox (null: none).
  static Material* skybox();
  static void set_skybox(Material* value);
  /// The directional light the skybox follows (null: none).
  static Light* sun();
  static void set_sun(Light* value);
  /// Source of ambient light.
  static AmbientMode ambientMode();
  static void set_ambientMode(AmbientMode value);
  /// Ambient colour from above (also `ambientLight`), the horizon and below.
  static Color ambientSkyColor();
  static void set_ambientSkyColor(Color value);
  static Color ambientLight() { return ambientSkyColor(); }
  static void set_ambientLight(Color value) { set_ambientSkyColor(value); }
  static Color ambientEquatorColor();
  static void set_ambientEquatorColor(Color value);
  static Color ambientGroundColor();
  static void set_ambientGroundColor(Color value);
  /// Factor on ambient light.
  static float ambientIntensity();
  static void set_ambientIntensity(float value);
  /// Fog on or off.
  static bool fog();
  static void set_fog(bool value);
  /// Fog colour.
  static Color fogColor();
  static void set_fogColor(Color value);
  /// Fog falloff.
  static FogMode fogMode();
  static void set_fogMode(FogMode value);
  /// Density of the exponential modes.
  static float fogDensity();
  static void set_fogDensity(float value);
  /// Where linear fog starts and ends, world units from the camera.
  static float fogStartDistance();
  static void set_fogStartDistance(float value);
  static float fogEndDistance();
  static void set_fogEndDistance(float value);

 private:
  static RenderSettingsState& S() { return Runtime::Current().Service<RenderSettingsState>(); }
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::FogMode, "FogMode")
ENGINE_ENUM_NAME(engine::AmbientMode, "AmbientMode")
