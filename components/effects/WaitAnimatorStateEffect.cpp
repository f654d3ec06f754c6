// The animation-state wait.
#include "components/effects/WaitAnimatorStateEffect.h"

#include "core/registries/IDRegistries.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Completes the step by polling one animator layer from a routine, so this call returns while the
// sequence waits for the later report. The routine resolves the character once, then compares
// state hashes each frame until the wanted state is seen. Leaving the routine early makes no
// report, which keeps the sequence at this step.
void WaitAnimatorStateEffect::CustomExecute() { StartRoutine("CRT", WaitCRT()); }

engine::Routine WaitAnimatorStateEffect::WaitCRT() {
  engine::Ref<AnimatorIDMainController> registry = AnimatorIDMainController::Instance();
  if (!registry) {
    engine::Log::Error("WaitAnimatorStateEffect - no AnimatorIDMainController in the scene; \"" + name() +
                           "\" cannot wait for character " + "\"" + _characterID + "\"",
                       this);
    co_return;
  }
  engine::Ref<AnimatorID> character = registry->GetAnimatorID(_characterID);  // reports a missing ID
  if (!character) co_return;
  _stateHash = engine::Animator::StringToHash(_stateName);
  // Local copies pin the state and layer for this wait; changing the fields later affects only the
  // next one.
  const int stateHash = _stateHash;
  const int layer = _layerIndex;
  co_await engine::NextFrame();

  bool reportedLayer = false;
  // The layer's current state, or nothing (one error) while the animator or the layer is missing.
  auto current = [&](int& hash) {
    // The character is tested at every poll because it can be destroyed between frames.
    engine::Animator* a = character ? character->Animator() : nullptr;
    if (a && layer >= 0 && layer < a->layerCount()) {
      hash = a->GetCurrentAnimatorStateInfo(layer).shortNameHash;
      return true;
    }
    if (!reportedLayer)
      engine::Log::Error("WaitAnimatorStateEffect - character \"" + _characterID +
                             "\" has no animator layer " + std::to_string(layer) + " to watch from \"" +
                             name() + "\"",
                         this);
    // The error appears once per wait, but polling goes on, so an animator or layer that turns up
    // later is still noticed.
    reportedLayer = true;
    return false;
  };

  int hash = 0;
  bool waitingForOther = _waitForOtherStateAndBack;
  // A character already in another state only has to enter the wanted one. If it starts in the
  // wanted state W, the readings W, W, X, W complete on the fourth.
  if (waitingForOther && current(hash) && hash != stateHash) waitingForOther = false;
  for (;;) {
    if (current(hash)) {
      if (waitingForOther) {
        if (hash != stateHash) waitingForOther = false;
      } else if (hash == stateHash) {
        // The state is not checked again after the delay, so the step completes even if the
        // character has left it meanwhile.
        if (_delayAfterStateBeforeExecute > 0) co_await engine::WaitForSeconds(_delayAfterStateBeforeExecute);
        ReportExecuted();
        co_return;
      }
    }
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(WaitAnimatorStateEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_characterID", &WaitAnimatorStateEffect::_characterID);
  type.Field("_layerIndex", &WaitAnimatorStateEffect::_layerIndex);
  type.Field("_stateName", &WaitAnimatorStateEffect::_stateName);
  type.Field("_waitForOtherStateAndBack", &WaitAnimatorStateEffect::_waitForOtherStateAndBack);
  type.Field("_delayAfterStateBeforeExecute", &WaitAnimatorStateEffect::_delayAfterStateBeforeExecute);
  type.Property("CharacterID", &WaitAnimatorStateEffect::CharacterID);
}
