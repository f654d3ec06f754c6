// The feature-set singleton: index assignment with its range check, the merge of a set over
// the default pairs, and the cycling commands.
#include "core/features/FeatureSetRuntimeManager.h"

#include <string>
#include <unordered_map>

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// Keeps one current index and turns it into a merged pair list for listeners. Start-up, the
// cycling commands and direct assignment all pass through set_CurrentFeatureSetIndex, which checks
// the range, rebuilds the list and then raises the event, so listeners get a list that matches the
// new index. Where there is no set to return, CurrentFeatureSet hands out a reference to one
// static empty set, which stays valid after the call.
const FeatureSetData& EmptySet() {
  static const FeatureSetData kEmpty;
  return kEmpty;
}
}  // namespace

engine::Ref<FeatureSetRuntimeManager> FeatureSetRuntimeManager::Instance() {
  if (engine::Ref<FeatureSetRuntimeManager> cached = SceneSingleton<FeatureSetRuntimeManager>::Registered())
    return cached;
  engine::Ref<FeatureSetRuntimeManager> found = SceneSingleton<FeatureSetRuntimeManager>::Find();
  // Raises the event before the caller has the manager, so a watcher that subscribes afterwards
  // must apply the list itself.
  if (found) found->set_CurrentFeatureSetIndex(-1);
  return found;
}

engine::Ref<FeatureSetRuntimeManager> FeatureSetRuntimeManager::RawInstance() {
  return SceneSingleton<FeatureSetRuntimeManager>::Registered();
}

void FeatureSetRuntimeManager::Awake() {
  // A second manager does not replace the first, and one already registered through Instance()
  // keeps its index.
  if (SceneSingleton<FeatureSetRuntimeManager>::Registered()) return;
  SceneSingleton<FeatureSetRuntimeManager>::Register(this);
  set_CurrentFeatureSetIndex(-1);
}

int FeatureSetRuntimeManager::FeatureSetCount() const {
  return FeatureSetDataManager ? static_cast<int>(FeatureSetDataManager->FeatureSetDataList.size()) : 0;
}

const FeatureSetData& FeatureSetRuntimeManager::CurrentFeatureSet() const {
  if (!FeatureSetDataManager) return EmptySet();
  if (_currentFeatureSetIndex < 0) return FeatureSetDataManager->DefaultFeatureSet;
  const auto& list = FeatureSetDataManager->FeatureSetDataList;
  // The asset's list may have shrunk since the index was accepted.
  if (static_cast<std::size_t>(_currentFeatureSetIndex) >= list.size()) return EmptySet();
  return list[static_cast<std::size_t>(_currentFeatureSetIndex)];
}

void FeatureSetRuntimeManager::set_CurrentFeatureSetIndex(int value) {
  const int count = FeatureSetCount();
  // With no sets count is 0, so only -1 passes.
  if (value < -1 || value >= count) {
    engine::Log::Error("FeatureSetRuntimeManager - feature set index " + std::to_string(value) +
                           " is outside -1 to " + std::to_string(count - 1) + "; the index stays " +
                           std::to_string(_currentFeatureSetIndex),
                       this);
    return;
  }
  _currentFeatureSetIndex = value;
  UpdateCurrentFeatureList();
  OnFeatureSetChanged.Invoke(CurrentFeatureList);
}

void FeatureSetRuntimeManager::SetNextFeatureSet() {
  int next = _currentFeatureSetIndex + 1;
  // With 3 sets, index 2 gives 3, which wraps to -1.
  if (next >= FeatureSetCount()) next = -1;
  set_CurrentFeatureSetIndex(next);
}

void FeatureSetRuntimeManager::SetPreviousFeatureSet() {
  // With 3 sets, -1 goes to 2 and 0 goes to -1; with none, -1 gives 0 - 1 and stays at -1.
  set_CurrentFeatureSetIndex(_currentFeatureSetIndex < 0 ? FeatureSetCount() - 1
                                                         : _currentFeatureSetIndex - 1);
}

void FeatureSetRuntimeManager::UpdateCurrentFeatureList() {
  CurrentFeatureList.clear();
  if (!FeatureSetDataManager) {
    // The flag is never cleared, so repeated assignments log this once per manager, though each
    // still raises the event with an empty list.
    if (!_reportedMissingData) {
      _reportedMissingData = true;
      engine::Log::Error(
          "FeatureSetRuntimeManager - FeatureSetDataManager is not set; the feature list stays empty", this);
    }
    return;
  }
  const StringPairList& defaults = FeatureSetDataManager->DefaultFeatureSet.KeyValueList;
  if (_currentFeatureSetIndex < 0) {
    CurrentFeatureList = defaults;  // the default records themselves, duplicates included
    return;
  }
  // Maps each default key to its place in the merged list. Defaults A=1, B=2, A=3 under a set B=5,
  // C=6, C=7 give A=1, B=5, C=6, C=7.
  std::unordered_map<std::string, std::size_t> positions;
  for (const auto& pair : defaults) {
    if (!pair || positions.count(pair->Key)) continue;
    positions.emplace(pair->Key, CurrentFeatureList.size());
    // A new record, because the override below writes to Value and would otherwise change the
    // asset's own default pair.
    CurrentFeatureList.push_back(std::make_shared<StringPair>(pair->Key, pair->Value));
  }
  for (const auto& pair : CurrentFeatureSet().KeyValueList) {
    if (!pair) continue;
    auto it = positions.find(pair->Key);
    if (it != positions.end()) {
      CurrentFeatureList[it->second]->Value = pair->Value;
    } else {
      // The new key is not added to positions, so a key absent from the defaults appears as often
      // as the set lists it.
      CurrentFeatureList.push_back(std::make_shared<StringPair>(pair->Key, pair->Value));
    }
  }
}

ENGINE_REGISTER_TYPE(FeatureSetRuntimeManager) {
  type.Base<engine::Behaviour>();
  type.Field("FeatureSetDataManager", &FeatureSetRuntimeManager::FeatureSetDataManager);
  // Bound to the setter, so a write through the property is range-checked and announced too.
  type.Property("CurrentFeatureSetIndex", &FeatureSetRuntimeManager::CurrentFeatureSetIndex,
                &FeatureSetRuntimeManager::set_CurrentFeatureSetIndex);
  type.Method("Initialize", &FeatureSetRuntimeManager::Initialize);
  type.Method("SetDefaultFeatureSet", &FeatureSetRuntimeManager::SetDefaultFeatureSet);
  type.Method("SetNextFeatureSet", &FeatureSetRuntimeManager::SetNextFeatureSet);
  type.Method("SetPreviousFeatureSet", &FeatureSetRuntimeManager::SetPreviousFeatureSet);
}
