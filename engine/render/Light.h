// Lights: type, colour, intensity, range, spot angle and shadows.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Kind of light (stored numbers).
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
/// Shadows a light casts (stored numbers).
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A light source; the viewer lights with it, headless runs keep its settings.
class Light : public Behaviour {
 public:
  Light();
  /// Kind of light.
  LightType type() const { return type_; }
  void set_type(LightType value) { type_ = value; }
  /// Colour of the light.
  Color color() const { return color_; }
  void set_color(Color value) { color_ = value; }
  /// Brightness factor (≥ 0).
  float intensity() const { return intensity_; }
  void set_intensity(float value) { intensity_ = value < 0.0f ? 0.0f : value; }
  /// Reach of point and spot lights, world units.
  float range() const { return range_; }
  void set_range(float value) { range_ = value; }
  /// Full cone angle of spot lights, degrees.
  float spotAngle() const { return spotAngle_; }
  void set_spotAngle(float value) { spotAngle_ = value; }
  /// Shadows cast.
  LightShadows shadows() const { return shadows_; }
  void set_shadows(LightShadows value) { shadows_ = value; }
  /// Darkness of shadows, [0, 1].
  float shadowStrength() const { return shadowStrength_; }
  void set_shadowStrength(float value) {
    shadowStrength_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
  }
  /// Layers lit, one bit per layer (−1: all).
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int value) { cullingMask_ = value; }

 private:
  ENGINE_REGISTRY_ACCESS;
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  int cullingMask_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::LightType, "LightType")
ENGINE_ENUM_NAME(engine::LightShadows, "LightShadows")
