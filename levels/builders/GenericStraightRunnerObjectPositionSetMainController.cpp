// Grouping of row members by z and the one-of-a-row rule.
#include "levels/builders/GenericStraightRunnerObjectPositionSetMainController.h"

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"

// Builds a map from exact z to the members standing there, then uses it when one of them is
// activated to deactivate the rest of its row. Members must exist before Setup runs, since the
// scene is searched only then.
void GenericStraightRunnerObjectPositionSetMainController::Setup() {
  _dict.clear();
  for (auto* member : engine::FindObjectsOfType<GenericStraightRunnerObjectPositionSetController>()) {
    _dict[member->Z()].emplace_back(member);
    member->OnActivate.AddListener(this, &GenericStraightRunnerObjectPositionSetMainController::OnActivate);
  }
}

void GenericStraightRunnerObjectPositionSetMainController::Unsetup(bool isQuittingGameplay) { _dict.clear(); }

void GenericStraightRunnerObjectPositionSetMainController::OnActivate(
    engine::Ref<GenericStraightRunnerObjectPositionSetController> go) {
  if (!go) return;
  // The z is read afresh and must equal the stored key exactly: a member grouped at 8 that now
  // stands at 8.5 misses its row.
  auto it = _dict.find(go->Z());
  if (it == _dict.end()) {
    engine::Log::Warning("Position Set - no row group at z " + engine::FormatNumber(go->Z()) + " for \"" +
                             go->name() + "\"; nothing is deactivated",
                         go.get());
    return;
  }
  // A copy: a deactivation reaction may destroy members or set up groups again.
  const auto group = it->second;
  // References are tested on each pass because an earlier reaction may have destroyed a later
  // member.
  for (const auto& member : group)
    if (member && member != go) member->Deactivate();
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerObjectPositionSetMainController) {
  type.Base<GameplayBehaviourBase>();
}
