// The object-switching feature watcher.
#include "core/features/GameObjectFeatureSetBehaviour.h"

#include <memory>

#include "engine/reflect/TypeRegistry.h"

namespace {
// Switches scene objects by comparing the watched key's value with each entry's value. SetAll
// skips empty references and rereads the list size at each step, since SetActive can run callbacks
// that alter the lists being walked.
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (engine::GameObject* go = objects[i].get()) go->SetActive(active);
}
}  // namespace

void GameObjectFeatureSetBehaviour::OnFeatureSetChanged(const StringPairList& featureSet) {
  // Indexed loops with the length read at every step: switching an object runs its callbacks,
  // which may change the lists under us.
  for (std::size_t p = 0; p < featureSet.size(); ++p) {
    // Holding the pointer keeps the pair alive if a callback rebuilds the manager's list.
    std::shared_ptr<StringPair> pair = featureSet[p];
    if (!pair || pair->Key != FeatureID) continue;
    for (std::size_t d = 0; d < FeatureDataSetList.size(); ++d) {
      // Entries run in order and the last one naming an object decides: if "a" and "b" both
      // activate it, value "a" shows it and then hides it.
      const bool positive = FeatureDataSetList[d].FeatureValue == pair->Value;
      // A copy, so callbacks that edit the entries cannot disturb the two passes below.
      GameObjectFeatureData data = FeatureDataSetList[d].FeatureData;
      SetAll(data.GameObjectsToActivateList, positive);
      SetAll(data.GameObjectsToDeactivateList, !positive);
    }
  }
}

ENGINE_REGISTER_TYPE(GameObjectFeatureData) {
  type.Field("GameObjectsToActivateList", &GameObjectFeatureData::GameObjectsToActivateList);
  type.Field("GameObjectsToDeactivateList", &GameObjectFeatureData::GameObjectsToDeactivateList);
}
ENGINE_REGISTER_TYPE(GameObjectFeatureDataSet) {
  type.Field("FeatureValue", &GameObjectFeatureDataSet::FeatureValue);
  type.Field("FeatureData", &GameObjectFeatureDataSet::FeatureData);
}
ENGINE_REGISTER_TYPE(GameObjectFeatureSetBehaviour) {
  type.Base<FeatureSetBehaviourBase>();
  type.Field("FeatureID", &GameObjectFeatureSetBehaviour::FeatureID);
  type.Field("FeatureDataSetList", &GameObjectFeatureSetBehaviour::FeatureDataSetList);
}
