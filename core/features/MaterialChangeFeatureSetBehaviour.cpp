// The material-swapping feature watcher: palettes as parallel slot lists.
#include "core/features/MaterialChangeFeatureSetBehaviour.h"

#include <memory>
#include <set>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"

// Works through the feature list pair by pair: a pair with the watched key picks a palette, each
// known material is mapped to its slot, and the renderers found in the scene get the picked
// material of their slot. No record of the palette in use is kept; the material a renderer shows
// now tells its slot. Later pairs with the key therefore work on what earlier ones left behind.
void MaterialChangeFeatureSetBehaviour::OnFeatureSetChanged(const StringPairList& featureSet) {
  if (featureSet.empty()) return;
  for (std::size_t p = 0; p < featureSet.size(); ++p) {
    std::shared_ptr<StringPair> pair = featureSet[p];
    if (!pair || pair->Key != FeatureID) continue;
    const MaterialChangeFeatureDataSet* chosen = nullptr;
    for (const auto& set : FeatureDataSetList)
      if (set.FeatureValue == pair->Value) {
        chosen = &set;
        break;
      }
    if (!chosen) continue;
    // A copy, so the swap below does not read through the pointer into FeatureDataSetList.
    const std::vector<engine::Ref<engine::Material>> palette = chosen->FeatureData.MaterialList;

    // With palettes {a, b} and {b, c}, b counts as slot 1. Choosing the second palette turns a
    // into b, and from then on that renderer counts as slot 1 too, so a material should keep one
    // slot.
    std::unordered_map<const engine::Material*, std::size_t> slotOf;
    for (const auto& set : FeatureDataSetList) {
      const auto& list = set.FeatureData.MaterialList;
      for (std::size_t k = 0; k < list.size(); ++k)
        if (const engine::Material* m = list[k].get()) slotOf.emplace(m, k);  // first occurrence wins
    }

    std::set<std::size_t> warned;
    for (engine::Renderer* renderer : engine::FindObjectsOfType<engine::Renderer>()) {
      // Empty entries never enter the map, so a renderer without a material is not found and is
      // left alone.
      auto it = slotOf.find(renderer->sharedMaterial());
      if (it == slotOf.end()) continue;
      const std::size_t slot = it->second;
      // A palette that is too short and an empty entry at the slot both end up as null here.
      engine::Material* replacement = slot < palette.size() ? palette[slot].get() : nullptr;
      if (!replacement) {
        // One warning per slot and pair, however many renderers use that slot.
        if (warned.insert(slot).second)
          engine::Log::Warning("MaterialChangeFeatureSetBehaviour - the palette of \"" + pair->Value +
                                   "\" has no material for slot " + std::to_string(slot) +
                                   "; renderers of that slot keep their material",
                               this);
        continue;
      }
      renderer->set_sharedMaterial(replacement);
    }
  }
}

ENGINE_REGISTER_TYPE(MaterialChangeFeatureData) {
  type.Field("MaterialList", &MaterialChangeFeatureData::MaterialList);
}
ENGINE_REGISTER_TYPE(MaterialChangeFeatureDataSet) {
  type.Field("FeatureValue", &MaterialChangeFeatureDataSet::FeatureValue);
  type.Field("FeatureData", &MaterialChangeFeatureDataSet::FeatureData);
}
ENGINE_REGISTER_TYPE(MaterialChangeFeatureSetBehaviour) {
  type.Base<FeatureSetBehaviourBase>();
  type.Field("FeatureID", &MaterialChangeFeatureSetBehaviour::FeatureID);
  type.Field("FeatureDataSetList", &MaterialChangeFeatureSetBehaviour::FeatureDataSetList);
}
