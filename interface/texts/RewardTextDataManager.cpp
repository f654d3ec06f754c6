// Phrase draws of the praise asset.
#include "interface/texts/RewardTextDataManager.h"

#include "core/utilities/ListUtilityZyr.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Draws a phrase either independently at random or from a bag of indices that is refilled once it
// is empty, so three phrases all appear within three draws. The manager picks the record and
// leaves the draw to it. The bag lives in the record, so callers of the same slot share one cycle.
std::string RewardTextData::GetPhrase() {
  const int count = static_cast<int>(PhraseList.size());
  if (count == 0) return {};
  if (!NonRepeating) return PhraseList[static_cast<std::size_t>(engine::Random::Range(0, count))];
  // A bag left over from a longer list would point past the end: such indices are dropped.
  std::erase_if(_indices, [count](int i) { return i < 0 || i >= count; });
  // Tested after the stale indices are gone: a bag of {3, 4} on a list cut to three phrases is
  // emptied above and refilled here, never drawn from while empty.
  if (_indices.empty()) ListUtilityZyr::FillWithIndices(_indices, count);
  const int index = ListUtilityZyr::RemoveAtRandomIndexAndReturn(_indices);
  return PhraseList[static_cast<std::size_t>(index)];
}

std::string RewardTextDataManager::GetRandomPhraseForIndex(int index) {
  if (DataList.empty()) return {};
  const bool inside = index >= 0 && index < static_cast<int>(DataList.size());
  // With three records, index 7 or -1 falls back to record 0.
  const std::shared_ptr<RewardTextData>& record = DataList[inside ? static_cast<std::size_t>(index) : 0];
  return record ? record->GetPhrase() : std::string();
}

ENGINE_REGISTER_TYPE(RewardTextData) {
  type.Field("NonRepeating", &RewardTextData::NonRepeating);
  type.Field("PhraseList", &RewardTextData::PhraseList);
}
ENGINE_REGISTER_TYPE(RewardTextDataManager) {
  type.Base<engine::Asset>();
  type.Field("DataList", &RewardTextDataManager::DataList);
}
