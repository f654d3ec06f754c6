// The activation switches.
#include "components/effects/ActivationEffects.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

// Switches objects, behaviours and colliders on command. The two list-driven classes walk their
// list in order and resolve each reference at the moment of the call, so an entry whose target is
// gone is skipped without a log. The collider class keeps no list and searches the hierarchy anew
// on each call. The commands without a parameter end in the bool versions here.
void GameObjectActivateEffect::SetActive(bool value) {
  for (const engine::Ref<engine::GameObject>& entry : GameObjectList)
    if (engine::GameObject* go = entry.get()) go->SetActive(value);
}

void GameObjectActivateEffect::ToggleActive() {
  // Each object is read and flipped by itself, so a mixed list stays mixed: on, off, on becomes
  // off, on, off. An object listed twice is flipped twice.
  for (const engine::Ref<engine::GameObject>& entry : GameObjectList)
    if (engine::GameObject* go = entry.get()) go->SetActive(!go->activeSelf());
}

void BehaviourEnableEffect::SetEnabled(bool value) {
  for (const engine::Ref<engine::Behaviour>& entry : BehaviourList)
    if (engine::Behaviour* b = entry.get()) b->set_enabled(value);
}

void BehaviourEnableEffect::ToggleEnabled() {
  for (const engine::Ref<engine::Behaviour>& entry : BehaviourList)
    if (engine::Behaviour* b = entry.get()) b->set_enabled(!b->enabled());
}

void ChangeColliderActiveInChildren::SetAllCollidersEnabled(bool value) {
  // Passing false leaves inactive children out, so their colliders keep the switch they had.
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(false))
    c->set_enabled(value);
}

ENGINE_REGISTER_TYPE(GameObjectActivateEffect) {
  using T = GameObjectActivateEffect;
  type.Base<engine::Behaviour>();
  type.Field("GameObjectList", &T::GameObjectList);
  // The cast picks one of the two overloads, because the bare member name would be ambiguous.
  type.Method("SetActive", static_cast<void (T::*)()>(&T::SetActive));
  type.Method("SetInactive", &T::SetInactive);
  type.Method("SetActiveValue", static_cast<void (T::*)(bool)>(&T::SetActive));
  type.Method("ToggleActive", &T::ToggleActive);
}
ENGINE_REGISTER_TYPE(BehaviourEnableEffect) {
  using T = BehaviourEnableEffect;
  type.Base<engine::Behaviour>();
  type.Field("BehaviourList", &T::BehaviourList);
  type.Method("SetEnabled", static_cast<void (T::*)()>(&T::SetEnabled));
  type.Method("SetDisabled", &T::SetDisabled);
  type.Method("SetEnabledValue", static_cast<void (T::*)(bool)>(&T::SetEnabled));
  type.Method("ToggleEnabled", &T::ToggleEnabled);
}
ENGINE_REGISTER_TYPE(ChangeColliderActiveInChildren) {
  using T = ChangeColliderActiveInChildren;
  type.Base<engine::Behaviour>();
  type.Method("EnableAllColliders", &T::EnableAllColliders);
  type.Method("DisableAllColliders", &T::DisableAllColliders);
  type.Method("SetAllCollidersEnabled", &T::SetAllCollidersEnabled);
}
