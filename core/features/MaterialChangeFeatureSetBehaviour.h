// A feature watcher that swaps shared materials on the scene's renderers by the value of one key.
#pragma once

#include <string>
#include <vector>

#include "core/features/FeatureSetBehaviourBase.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

/// The palette of one value: slot k of every palette plays the same role.
struct MaterialChangeFeatureData {
  /// The materials by slot.
  std::vector<engine::Ref<engine::Material>> MaterialList;
};

/// One value of the watched key and its palette.
struct MaterialChangeFeatureDataSet {
  /// The value this palette stands for (compared exactly).
  std::string FeatureValue;
  /// Its palette.
  MaterialChangeFeatureData FeatureData;
};

/// For each occurrence of `FeatureID`, picks the first palette of the pair's value and gives
/// every renderer on an active object whose shared material is in any palette (at slot k,
/// its first occurrence deciding) the picked palette's slot-k material. Shared materials are
/// replaced, not copied. A picked palette without a material at a used slot leaves those
/// renderers as they are, with a warning.
class MaterialChangeFeatureSetBehaviour : public FeatureSetBehaviourBase {
 public:
  /// The watched key (compared exactly).
  std::string FeatureID = "ID";
  /// The values and their palettes, meant to be equally long.
  std::vector<MaterialChangeFeatureDataSet> FeatureDataSetList;

  /// Swaps the renderers' shared materials to the palette of the watched key's value.
  void OnFeatureSetChanged(const StringPairList& featureSet) override;
};
