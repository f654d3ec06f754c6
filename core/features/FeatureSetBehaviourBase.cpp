// The watcher base: first application and subscription by setup mode, unsubscription on disable.
#include "core/features/FeatureSetBehaviourBase.h"

#include "core/features/FeatureSetRuntimeManager.h"
#include "engine/log/Log.h"

// Lets a watcher apply the manager's current feature list once and then follow its change event.
// The setup mode picks whether Start or OnEnable does this, both through ApplyAndSubscribe, and
// only the enable mode unsubscribes on disable.
void FeatureSetBehaviourBase::Start() {
  if (SetupMode == SetupType::Start) ApplyAndSubscribe();
}

void FeatureSetBehaviourBase::OnEnable() {
  if (SetupMode == SetupType::EnableDisable) ApplyAndSubscribe();
}

void FeatureSetBehaviourBase::OnDisable() {
  if (SetupMode != SetupType::EnableDisable) return;
  // RawInstance never searches, so a disable cannot find a manager and thereby reset its index and
  // raise the event.
  if (engine::Ref<FeatureSetRuntimeManager> manager = FeatureSetRuntimeManager::RawInstance())
    manager->OnFeatureSetChanged.RemoveListener(this, &FeatureSetBehaviourBase::OnFeatureSetChanged);
}

void FeatureSetBehaviourBase::ApplyAndSubscribe() {
  engine::Ref<FeatureSetRuntimeManager> manager = FeatureSetRuntimeManager::Instance();
  if (!manager) {
    engine::Log::Error("FeatureSetBehaviourBase - no FeatureSetRuntimeManager in the loaded scenes", this);
    return;
  }
  // Applied by hand because a subscription delivers only later changes.
  OnFeatureSetChanged(manager->CurrentFeatureList);
  manager->OnFeatureSetChanged.AddListener(this, &FeatureSetBehaviourBase::OnFeatureSetChanged);
}

ENGINE_ENUM_VALUES(FeatureSetBehaviourBase::SetupType, Start, EnableDisable)

ENGINE_REGISTER_TYPE(FeatureSetBehaviourBase) {
  type.Base<engine::Behaviour>();
  type.Field("SetupMode", &FeatureSetBehaviourBase::SetupMode);
}
