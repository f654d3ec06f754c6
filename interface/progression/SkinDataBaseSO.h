// The look side of skins: a game's look assets, their list, and the abstract component that
// knows how to dress the game's scene.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Base of a game's look assets; matched to the shop's records by `ID`.
class SkinDataBaseSO : public engine::Asset {
 public:
  std::string ID;
  /// Designer action: applies this asset through the scene's `SkinRuntimeManager`, when there is one.
  void SetValuesToScene();
  /// Designer action: copies the scene's look into this asset the same way.
  void CacheValuesFromScene();
};

/// The look assets of a game.
class SkinDataManagerSO : public engine::Asset {
 public:
  std::vector<engine::Ref<SkinDataBaseSO>> SkinDataList;
  /// The first asset with this ID; logs an error and answers empty when none has it.
  engine::Ref<SkinDataBaseSO> GetSkinDataForID(const std::string& id) const;
};

/// Derived by a game to dress its scene in a look asset.
class SkinInfoBaseMono : public engine::Behaviour {
 public:
  /// Makes the scene look like `skinData`; `isFromDestroy` is set when the default is put back
  /// while the manager is being destroyed (the scene may be tearing down).
  virtual void SetCurrentSkinDataToScene(SkinDataBaseSO* skinData, bool isFromDestroy) = 0;
  /// Copies the scene's present look into `sd`.
  virtual void CacheSkinToSkinDataSO(SkinDataBaseSO* sd) = 0;
};
