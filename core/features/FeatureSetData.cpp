// Registration of the feature-set records and data asset.
#include "core/features/FeatureSetData.h"

#include "core/features/FeatureSetDataManager.h"
#include "core/features/StringPair.h"
#include "engine/reflect/TypeRegistry.h"

// Binds string names to the members of a key/value pair, of a set listing such pairs, and of the
// asset that holds a default set and its alternatives. The asset is registered with engine::Object
// as its base.
ENGINE_REGISTER_TYPE(StringPair) {
  type.Field("Key", &StringPair::Key);
  type.Field("Value", &StringPair::Value);
}
ENGINE_REGISTER_TYPE(FeatureSetData) {
  type.Field("FeatureID", &FeatureSetData::FeatureID);
  type.Field("KeyValueList", &FeatureSetData::KeyValueList);
}
ENGINE_REGISTER_TYPE(FeatureSetDataManager) {
  type.Base<engine::Object>();
  type.Field("DefaultFeatureSet", &FeatureSetDataManager::DefaultFeatureSet);
  type.Field("FeatureSetDataList", &FeatureSetDataManager::FeatureSetDataList);
}
