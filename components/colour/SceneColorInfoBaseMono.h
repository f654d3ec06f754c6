// The abstract scene component that puts a colour scheme onto the scene and reads the
// scene's present colours back into a scheme.
#pragma once

#include "components/colour/ColorDataBaseSO.h"
#include "engine/object/Component.h"

/// One per scene, referenced by `ColorRuntimeManager`; each game derives its own for its
/// scheme kind.
class SceneColorInfoBaseMono : public engine::Behaviour {
 public:
  /// Puts `currentColorData` onto the scene (none when the scheme list gave none);
  /// `isFromDestroy` is true when called while the scene is being torn down.
  virtual void SetCurrentColorDataToScene(ColorDataBaseSO* currentColorData, bool isFromDestroy) = 0;
  /// Writes the scene's present colours into `cd` (a designer tool).
  virtual void CacheColorsToColorDataSO(ColorDataBaseSO* cd) = 0;
};
