// The data asset of feature sets: the default set and the alternatives merged over it.
#pragma once

#include <vector>

#include "core/features/FeatureSetData.h"
#include "engine/object/Object.h"

/// The default pairs and the alternative sets, by index 0 … count − 1.
class FeatureSetDataManager : public engine::Object {
 public:
  /// The pairs every set starts from (the whole list at index −1).
  FeatureSetData DefaultFeatureSet;
  /// The alternatives; `FeatureSetRuntimeManager` indexes into this list.
  std::vector<FeatureSetData> FeatureSetDataList;
};
