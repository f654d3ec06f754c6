// Cohort index from the publisher SDK's cohort name and the scene's overrides.
#include "shipped/publisher/QuillfenKelpraCohortManager.h"

#include <algorithm>

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sdk/PublisherSdk.h"

// Start looks the SDK's cohort name up in SpecialCohortNames, stores the position in CohortIndex
// and raises OnCohortIndexSet with what FinalCohortIndex returns, so listeners receive the index
// with overrides already applied. FinalCohortIndex reads the overrides anew on each call and
// leaves CohortIndex as it was when one of them answers. A read that comes before Start, with no
// override, stores 0 and logs an error; Start later replaces that 0.
engine::Ref<QuillfenKelpraCohortManager> QuillfenKelpraCohortManager::Instance() {
  return SceneSingleton<QuillfenKelpraCohortManager>::Find();
}

void QuillfenKelpraCohortManager::Start() {
  // The name is the SDK's answer: only a listed name selects a cohort.
  const std::string name = engine::PublisherSdk::Current().cohortName;
  int index = 0;
  if (!name.empty()) {
    auto it = std::find(SpecialCohortNames.begin(), SpecialCohortNames.end(), name);
    if (it == SpecialCohortNames.end()) {
      engine::Log::Error(
          "QLF - QuillfenCohortManager - Invalid Cohort Name \"" + name + "\", setting cohort index to 0",
          this);
    } else {
      index = static_cast<int>(it - SpecialCohortNames.begin());
    }
  }
  // Must be stored before the event is raised: FinalCohortIndex reads this field, and a −1 left
  // here would log an error and yield 0.
  CohortIndex = index;
  engine::Log::Warning("QLF - QuillfenKelpraCohortManager - Cohort Index = " + std::to_string(CohortIndex),
                       this);
  OnCohortIndexSet.Invoke(FinalCohortIndex());
}

int QuillfenKelpraCohortManager::FinalCohortIndex() {
  // Zero is a valid saved override, so a negative value turns it off. With 2 saved and a scene
  // override of 1, the result is 2.
  if (OverrideSavedCohortIndexValue >= 0) return OverrideSavedCohortIndexValue;
  if (ShouldOverrideCohortIndex) return OverrideCohortIndexValue;
  if (CohortIndex != -1) return CohortIndex;
  engine::Log::Error("QLF - QuillfenCohortManager - CohortIndex not yet set, setting to 0", this);
  CohortIndex = 0;
  return 0;
}

void QuillfenKelpraCohortManager::ShowKelpraCohortDebugMenu() {
  engine::PublisherSdk::Current().Record("ShowCohortDebugMenu");
}

ENGINE_REGISTER_TYPE(QuillfenKelpraCohortManager) {
  using C = QuillfenKelpraCohortManager;
  type.Base<engine::Behaviour>();
  type.Field("ShouldOverrideCohortIndex", &C::ShouldOverrideCohortIndex);
  type.Field("OverrideCohortIndexValue", &C::OverrideCohortIndexValue);
  type.Field("OverrideSavedCohortIndexValue", &C::OverrideSavedCohortIndexValue);
  type.Field("CohortIndex", &C::CohortIndex);
  type.Field("SpecialCohortNames", &C::SpecialCohortNames);
  type.Method("ShowKelpraCohortDebugMenu", &C::ShowKelpraCohortDebugMenu);
}
