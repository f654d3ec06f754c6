// The updateable gameplay behaviour: its lifecycle flags, the one-frame delayed start and the
// per-frame call.
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"

#include "engine/reflect/TypeRegistry.h"

void GameplayBehaviourBaseUpdateable::Start() {
  // A behaviour set up before its own start (its object was activated inside the state change
  // that set it up) must stay enabled.
  if (DisableInPause && !_isSetUp) set_enabled(false);
}

void GameplayBehaviourBaseUpdateable::Setup() {
  _isSetUp = true;
  if (DisableInPause) set_enabled(true);
  if (WaitFrameBeforeUpdating) {
    StartRoutine("UpdateCRT", UpdateCRT());
  } else {
    _isUpdatingInGameplay = true;
  }
}

engine::Routine GameplayBehaviourBaseUpdateable::UpdateCRT() {
  co_await engine::NextFrame();
  _isUpdatingInGameplay = true;
}

void GameplayBehaviourBaseUpdateable::Pause() {
  if (ChangeInPause) {
    _isUpdatingInGameplay = false;
    StopRoutine("UpdateCRT");
  }
  if (DisableInPause) set_enabled(false);
}

void GameplayBehaviourBaseUpdateable::Resume() {
  if (ChangeInPause) _isUpdatingInGameplay = true;
  if (DisableInPause) set_enabled(true);
}

void GameplayBehaviourBaseUpdateable::Stop() { StopUpdating(); }

void GameplayBehaviourBaseUpdateable::Unsetup(bool isQuittingGameplay) { StopUpdating(); }

void GameplayBehaviourBaseUpdateable::StopUpdating() {
  _isSetUp = false;
  _isUpdatingInGameplay = false;
  StopRoutine("UpdateCRT");
  if (DisableInPause) set_enabled(false);
}

void GameplayBehaviourBaseUpdateable::Update() {
  if (_isUpdatingInGameplay && IsSelfUpdating) CustomUpdate();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseUpdateable) {
  type.Base<GameplayBehaviourBase>();
  type.Field("ChangeInPause", &GameplayBehaviourBaseUpdateable::ChangeInPause);
  type.Field("DisableInPause", &GameplayBehaviourBaseUpdateable::DisableInPause);
  type.Field("IsSelfUpdating", &GameplayBehaviourBaseUpdateable::IsSelfUpdating);
  type.Field("WaitFrameBeforeUpdating", &GameplayBehaviourBaseUpdateable::WaitFrameBeforeUpdating);
}
