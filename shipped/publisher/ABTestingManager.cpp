// Cohort records, their behaviours and the once-per-start run of the current one.
#include "shipped/publisher/ABTestingManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sdk/PublisherSdk.h"
#include "shipped/publisher/GameplayRVPlacementManager.h"
#include "shipped/publisher/QuillfenKelpraCohortManager.h"

// Applies one cohort's variant to the scene, and holds the ready-made steps a variant can be built
// from. Start decides when: at once if there is no cohort manager or its index is already set,
// otherwise from that manager's event. Either way control reaches SetupStartingCohortData, which
// picks a record by index, runs its behaviours in list order and then sets up the skip button. The
// button has to come last, because a behaviour may have switched its object off. Empty references
// in the lists are skipped throughout.
void ABTestObjectsOnOff::SetupOnStart() {
  for (const auto& o : ObjectsToActivate)
    if (engine::GameObject* g = o.get()) g->SetActive(true);
  for (const auto& o : ObjectsToDeactivate)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
}

// Only the renderers are disabled here; the active flag of their objects is left alone, so the
// rest of each object can go on working.
void ABTestRenderersOnOff::SetupOnStart() {
  for (const auto& r : RenderersToTurnOff)
    if (engine::Renderer* renderer = r.get()) renderer->set_enabled(false);
}

void CustomABTestingBehaviourAdsDisplayConditions::SetupOnStart() {
  // The three numbers are joined in a fixed order, first delay, delay between ads, then games; the
  // default values give "60,30,5". The log and the SDK call share this one text.
  std::string values = std::to_string(DelayInSecondsBeforeFirstInterstitialAd) + "," +
                       std::to_string(DelayInSecondsBetweenInterstitialAds) + "," +
                       std::to_string(MaxGamesBetweenInterstitialAds);
  engine::Log::Warning("SetInterstitialAdsDisplayConditions to (" + values + ")", this);
  engine::PublisherSdk::Current().Record("SetInterstitialAdsDisplayConditions(" + values + ")");
}

namespace Quillfen {

engine::Ref<ABTestingManager> ABTestingManager::Instance() {
  return SceneSingleton<ABTestingManager>::Find();
}

// Leaves index 0 as the only valid cohort, and its record runs nothing.
void ABTestingManager::Reset() {
  SetupableDataPerCohortList.clear();
  auto control = std::make_shared<SetupableDataPerCohort>();
  control->Name = "Control";
  SetupableDataPerCohortList.push_back(control);
}

void ABTestingManager::Start() {
  engine::Ref<QuillfenKelpraCohortManager> cohorts = QuillfenKelpraCohortManager::Instance();
  if (!cohorts) {
    engine::Log::Error(
        "QLF - ABTestingManager - no QuillfenKelpraCohortManager in the scene, running cohort 0", this);
    SetupStartingCohortData();
    return;
  }
  // An index of -1 means that no cohort has been set yet. Testing it before subscribing makes the
  // start order of the two managers irrelevant: an event already raised would otherwise be missed.
  if (cohorts->CohortIndex != -1) {
    SetupStartingCohortData();
    return;
  }
  cohorts->OnCohortIndexSet.AddListener(this, &ABTestingManager::OnCohortIndexSet);
}

// The event's argument is ignored, since the record is chosen through FinalCohortIndex in
// GetCurrentCohortData.
void ABTestingManager::OnCohortIndexSet(int) {
  // The index is set once per scene start; listening on would run the cohort again if it were raised again.
  if (engine::Ref<QuillfenKelpraCohortManager> cohorts = QuillfenKelpraCohortManager::Instance())
    cohorts->OnCohortIndexSet.RemoveListener(this, &ABTestingManager::OnCohortIndexSet);
  SetupStartingCohortData();
}

void ABTestingManager::SetupStartingCohortData() {
  engine::Log::Warning("QLF - Setup Starting Cohort Data", this);
  // The record is null only when the list is empty; the skip button below is still set up in that
  // case.
  if (std::shared_ptr<SetupableDataPerCohort> data = GetCurrentCohortData()) {
    // A copy: a behaviour may edit the record's list while it runs.
    auto behaviours = data->CustomAbTestingBehaviourList;
    for (const auto& b : behaviours)
      if (CustomABTestingBehaviourBase* behaviour = b.get()) behaviour->SetupOnStart();
  }
  // Looked up after the loop so that the check sees what the behaviours did. If ABTestObjectsOnOff
  // deactivated the button's object, Setup is not called.
  engine::Ref<GameplayRVPlacementManager> skip = GameplayRVPlacementManager::Instance();
  if (skip && skip->gameObject()->activeInHierarchy()) skip->Setup();
}

std::shared_ptr<SetupableDataPerCohort> ABTestingManager::GetDataForIndex(int index) {
  int count = static_cast<int>(SetupableDataPerCohortList.size());
  if (count == 0) {
    engine::Log::Error(
        "QLF - ABTestingManager - SetupableDataPerCohortList is empty, no cohort data to set up", this);
    return nullptr;
  }
  // With two records, 0 and 1 are accepted, while 2 or -1 logs an error and falls back to record
  // 0.
  if (index >= 0 && index < count) return SetupableDataPerCohortList[static_cast<std::size_t>(index)];
  engine::Log::Error("Invalid data index " + std::to_string(index) + " count " + std::to_string(count), this);
  return SetupableDataPerCohortList.front();
}

// Without a cohort manager this is record 0, which matches the error text in Start.
std::shared_ptr<SetupableDataPerCohort> ABTestingManager::GetCurrentCohortData() {
  engine::Ref<QuillfenKelpraCohortManager> cohorts = QuillfenKelpraCohortManager::Instance();
  return GetDataForIndex(cohorts ? cohorts->FinalCohortIndex() : 0);
}

}  // namespace Quillfen

ENGINE_REGISTER_TYPE(CustomABTestingBehaviourBase) { type.Base<engine::Behaviour>(); }

ENGINE_REGISTER_TYPE(ABTestObjectsOnOff) {
  type.Base<CustomABTestingBehaviourBase>();
  type.Field("ObjectsToActivate", &ABTestObjectsOnOff::ObjectsToActivate);
  type.Field("ObjectsToDeactivate", &ABTestObjectsOnOff::ObjectsToDeactivate);
}

ENGINE_REGISTER_TYPE(ABTestRenderersOnOff) {
  type.Base<CustomABTestingBehaviourBase>();
  type.Field("RenderersToTurnOff", &ABTestRenderersOnOff::RenderersToTurnOff);
}

ENGINE_REGISTER_TYPE(CustomABTestingBehaviourAdsDisplayConditions) {
  using C = CustomABTestingBehaviourAdsDisplayConditions;
  type.Base<CustomABTestingBehaviourBase>();
  type.Field("DelayInSecondsBeforeFirstInterstitialAd", &C::DelayInSecondsBeforeFirstInterstitialAd);
  type.Field("DelayInSecondsBetweenInterstitialAds", &C::DelayInSecondsBetweenInterstitialAds);
  type.Field("MaxGamesBetweenInterstitialAds", &C::MaxGamesBetweenInterstitialAds);
}

ENGINE_REGISTER_TYPE(SetupableDataPerCohort) {
  type.Field("Name", &SetupableDataPerCohort::Name);
  type.Field("CustomAbTestingBehaviourList", &SetupableDataPerCohort::CustomAbTestingBehaviourList);
}

ENGINE_REGISTER_TYPE(Quillfen::ABTestingManager) {
  type.Base<engine::Behaviour>().Namespace("Quillfen");
  type.Field("SetupableDataPerCohortList", &Quillfen::ABTestingManager::SetupableDataPerCohortList);
  type.Method("Reset", &Quillfen::ABTestingManager::Reset);
  type.Method("SetupStartingCohortData", &Quillfen::ABTestingManager::SetupStartingCohortData);
}
