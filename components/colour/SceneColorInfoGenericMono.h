// The scene colour info of the generic colour data: makes the current scheme's data
// available to the colour-assign components and reads the scene back into a scheme.
#pragma once

#include <memory>

#include "components/colour/ColorDataGenericSerializable.h"
#include "components/colour/SceneColorInfoBaseMono.h"

/// Sets nothing on the scene itself: the assign components pull their values from
/// `ColorDataGenericSerializable` when `ColorRuntimeManager::OnColorDataChanged` follows.
class SceneColorInfoGenericMono : public SceneColorInfoBaseMono {
 public:
  /// The generic data of the current scheme (null until the first scheme was put onto the scene).
  std::shared_ptr<::ColorDataGenericSerializable> ColorDataGenericSerializable;

  /// True once a scheme has been put onto the scene; it never turns false again.
  bool IsReady() const { return _isReady; }

  /// Takes the data of `currentColorData` (a `ColorDataGenericSO`), builds its maps and becomes
  /// ready. No scheme, or another kind of scheme, is a warning and the previous data stays.
  void SetCurrentColorDataToScene(ColorDataBaseSO* currentColorData, bool isFromDestroy) override;
  /// Builds the maps of `cd` (a `ColorDataGenericSO`) and asks every colour-assign component below
  /// the active scene's roots (inactive ones included; root by root, depth first) to cache into it.
  void CacheColorsToColorDataSO(ColorDataBaseSO* cd) override;

 private:
  bool _isReady = false;
};
