// A/B testing of publisher builds: one record of setup behaviours per cohort, run once when the
// scene starts, and the behaviours designers make variants with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Renderer.h"

/// A variant's setup step; the base does nothing.
class CustomABTestingBehaviourBase : public engine::Behaviour {
 public:
  /// Runs once when the cohort's record is set up.
  virtual void SetupOnStart() {}
};

/// Switches scene objects on, then others off (an object in both lists ends inactive).
class ABTestObjectsOnOff : public CustomABTestingBehaviourBase {
 public:
  std::vector<engine::Ref<engine::GameObject>> ObjectsToActivate;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToDeactivate;
  void SetupOnStart() override;
};

/// Switches renderers off.
class ABTestRenderersOnOff : public CustomABTestingBehaviourBase {
 public:
  std::vector<engine::Ref<engine::Renderer>> RenderersToTurnOff;
  void SetupOnStart() override;
};

/// Interstitial display conditions for the publisher's ads SDK.
class CustomABTestingBehaviourAdsDisplayConditions : public CustomABTestingBehaviourBase {
 public:
  int DelayInSecondsBeforeFirstInterstitialAd = 60;
  int DelayInSecondsBetweenInterstitialAds = 30;
  int MaxGamesBetweenInterstitialAds = 5;
  void SetupOnStart() override;
};

/// One cohort's behaviours.
class SetupableDataPerCohort : public engine::Record {
 public:
  std::string Name = "Empty";
  std::vector<engine::Ref<CustomABTestingBehaviourBase>> CustomAbTestingBehaviourList;
};

namespace Quillfen {

/// Scene singleton: runs the current cohort's behaviours once the cohort index is set, then sets
/// up the rewarded skip button when its object is still active.
class ABTestingManager : public engine::Behaviour {
 public:
  /// One record per cohort index.
  std::vector<std::shared_ptr<SetupableDataPerCohort>> SetupableDataPerCohortList;

  /// The cached instance, else the first one found in the loaded scenes.
  static engine::Ref<ABTestingManager> Instance();

  /// Editor reset: one record "Control" with no behaviours.
  void Reset();
  /// Runs the current cohort's behaviours in order, then sets up the skip button.
  void SetupStartingCohortData();
  /// The record at `index`, else (with an error) the first one; null for an empty list.
  std::shared_ptr<SetupableDataPerCohort> GetDataForIndex(int index);
  /// The record of the cohort index in force.
  std::shared_ptr<SetupableDataPerCohort> GetCurrentCohortData();

  void Start() override;

 private:
  void OnCohortIndexSet(int index);
};

}  // namespace Quillfen
