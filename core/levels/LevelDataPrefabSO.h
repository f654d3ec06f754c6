// The one-template level record and its asset.
#pragma once

#include <memory>

#include "core/levels/LevelDataBaseSO.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// A level that is one template, instantiated by the game that plays it.
class LevelDataPrefabSerializable : public LevelDataBaseSerializable {
 public:
  /// The level's template.
  engine::Ref<engine::GameObject> Prefab;
};

/// The asset of a one-template level.
class LevelDataPrefabSO : public LevelDataBaseSO {
 public:
  /// The asset's record, created with it.
  std::shared_ptr<LevelDataPrefabSerializable> LevelData = std::make_shared<LevelDataPrefabSerializable>();
  /// Returns `LevelData`.
  std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() override { return LevelData; }
};
