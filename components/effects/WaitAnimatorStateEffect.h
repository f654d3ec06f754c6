// A sequence effect that completes once a registered character's animator is in a named state.
#pragma once

#include <string>

#include "components/effects/SequenceEffectBase.h"
#include "engine/runtime/Routine.h"

/// Looks the character up in the scene's `AnimatorIDMainController`, waits one frame, then checks the
/// current state of `_layerIndex` once per frame and completes when it is `_stateName` (optionally only
/// after the character has left the state and come back, and optionally after a further delay). An
/// unregistered character stops the wait after the registry's error; the effect then never completes.
class WaitAnimatorStateEffect : public SequenceEffectBase {
 public:
  /// Character ID of the `AnimatorID` to watch.
  std::string _characterID;
  /// Animator layer whose current state is compared.
  int _layerIndex = 0;
  /// The state to wait for (short name).
  std::string _stateName;
  /// When the character is already in the state, wait until it has left the state and entered it again.
  bool _waitForOtherStateAndBack = false;
  /// Seconds of scaled time between seeing the state and completing (0 or less: at once).
  float _delayAfterStateBeforeExecute = 0.0f;
  /// Hash of `_stateName`, set when a wait begins.
  int _stateHash = 0;

  /// Character ID of the `AnimatorID` to watch.
  const std::string& CharacterID() const { return _characterID; }

 protected:
  /// Starts the wait (refused with the engine's error on an inactive object).
  void CustomExecute() override;

 private:
  engine::Routine WaitCRT();
};
