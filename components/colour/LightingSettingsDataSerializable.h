// A snapshot of the scene's global lighting: skybox, ambient colours and fog, read from and
// written to the engine's render settings.
#pragma once

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

/// The settings a lighting switch carries.
class LightingSettingsDataSerializable : public engine::Record {
 public:
  /// Skybox material (none: no skybox).
  engine::Ref<engine::Material> SkyboxMaterial;
  /// Ambient colour from above.
  engine::Color SkyColor = engine::Color::white();
  /// Ambient colour from the horizon.
  engine::Color EquatorColor = engine::Color::white();
  /// Ambient colour from below.
  engine::Color GroundColor = engine::Color::white();
  /// Fog on or off.
  bool IsFogEnabled = true;
  /// Fog colour.
  engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
  /// Fog falloff (stored number; 0 until set).
  engine::FogMode FogMode = static_cast<engine::FogMode>(0);
  /// Density of the exponential modes.
  float FogDensity = 0.0f;
  /// Where linear fog starts, world units.
  float FogStartDistance = 0.0f;
  /// Where linear fog ends, world units.
  float FogEndDistance = 0.0f;

  /// Reads the engine's present settings into the fields.
  void Cache();
  /// Writes the fields to the engine, in field order.
  void Apply() const;
};
