// The base of every level record and of the data asset that hands one out.
#pragma once

#include <memory>

#include "engine/data/Asset.h"
#include "engine/reflect/FieldTraits.h"

/// Base of every level record; game code reads the current one as `LevelManager::CurrentLevelData`.
class LevelDataBaseSerializable : public engine::Record {};

/// Base of every level data asset (runtime-owned, made with `engine::CreateAsset`). The asset
/// owns its record and hands out that same record, not a copy.
class LevelDataBaseSO : public engine::Asset {
 public:
  /// Prepares the record each time the level is picked (text assets parse here); does nothing by default.
  virtual void Initialize() {}
  /// The asset's own record (null only for a broken asset).
  virtual std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() = 0;
};
