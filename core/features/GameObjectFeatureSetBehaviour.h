// A feature watcher that shows and hides scene objects by the value of one key.
#pragma once

#include <string>
#include <vector>

#include "core/features/FeatureSetBehaviourBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// The objects one value switches.
struct GameObjectFeatureData {
  /// Shown when the value matches, hidden otherwise.
  std::vector<engine::Ref<engine::GameObject>> GameObjectsToActivateList;
  /// Hidden when the value matches, shown otherwise.
  std::vector<engine::Ref<engine::GameObject>> GameObjectsToDeactivateList;
};

/// One value of the watched key and its objects.
struct GameObjectFeatureDataSet {
  /// The value this entry stands for (compared exactly).
  std::string FeatureValue;
  /// Its objects.
  GameObjectFeatureData FeatureData;
};

/// For each occurrence of `FeatureID` in the list (the last one decides), every entry's
/// objects are switched by whether the entry's value is the pair's value. A list without the
/// key changes nothing.
class GameObjectFeatureSetBehaviour : public FeatureSetBehaviourBase {
 public:
  /// The watched key (compared exactly).
  std::string FeatureID = "ID";
  /// The values and their objects.
  std::vector<GameObjectFeatureDataSet> FeatureDataSetList;

  /// Switches the entries' objects by the watched key's value.
  void OnFeatureSetChanged(const StringPairList& featureSet) override;
};
