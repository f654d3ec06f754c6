// A data asset holding one lighting snapshot.
#pragma once

#include "components/colour/LightingSettingsDataSerializable.h"
#include "engine/data/Asset.h"

/// A scene lighting a designer switches to; `Cache` and `Apply` forward to `Data`.
class LightingSettingsDataSO : public engine::Asset {
 public:
  /// The settings (made with the asset).
  LightingSettingsDataSerializable Data;

  /// Reads the engine's present settings into `Data`.
  void Cache() { Data.Cache(); }
  /// Writes `Data` to the engine.
  void Apply() { Data.Apply(); }
};
