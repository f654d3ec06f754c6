// The abstract colour scheme asset: what a scheme holds depends on the game.
#pragma once

#include "engine/data/Asset.h"

/// Base of every colour scheme asset. Its two operations are designers' buttons and work in
/// the running game.
class ColorDataBaseSO : public engine::Asset {
 public:
  /// Reads the scene's present colours into this scheme through the scene's colour-info
  /// component; nothing happens when the scene has no `ColorRuntimeManager`.
  void CacheColorsFromScene();
  /// Puts this scheme onto the scene at once (also when it already is the current one);
  /// nothing happens when the scene has no `ColorRuntimeManager`.
  void SetColorsToColorManagerCurrentColorData();

 protected:
  ColorDataBaseSO() = default;
};
