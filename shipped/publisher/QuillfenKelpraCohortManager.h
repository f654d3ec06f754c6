// The cohort manager of publisher builds: decides the player's cohort index once per scene
// start from the publisher SDK's cohort name and the scene's overrides.
#pragma once

#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Scene singleton. Without an attached publisher SDK the cohort name is empty, so the index is 0
/// unless the scene overrides it.
class QuillfenKelpraCohortManager : public engine::Behaviour {
 public:
  /// Use `OverrideCohortIndexValue`.
  bool ShouldOverrideCohortIndex = false;
  /// The scene's override.
  int OverrideCohortIndexValue = 0;
  /// Wins over everything when ≥ 0.
  int OverrideSavedCohortIndexValue = -1;
  /// The index set when the manager starts; −1 until then.
  int CohortIndex = -1;
  /// Raised once with `FinalCohortIndex()` when the index is set.
  SafeEvent<int> OnCohortIndexSet;
  /// Cohort names; a reported name's position here is its index.
  std::vector<std::string> SpecialCohortNames;

  /// The cached instance, else the first one found in the loaded scenes.
  static engine::Ref<QuillfenKelpraCohortManager> Instance();

  /// The index in force: the saved override, the scene override, the set index, else 0 (with
  /// one error, after which the index counts as set).
  int FinalCohortIndex();
  /// The publisher SDK's cohort debug menu.
  void ShowKelpraCohortDebugMenu();

  void Start() override;
};
