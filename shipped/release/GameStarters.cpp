// The release layer's scene starters.
#include "shipped/release/GameStarters.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "shipped/release/SDKManager.h"

namespace {
// A state reference left empty is an error of the scene data: said once, the step skipped.
void EnterState(const engine::Ref<State>& state, const char* field, const engine::Component* owner) {
  // The pointer is read once, so the state that is tested is the state that is entered. A null one
  // falls through to the error, and the caller goes on with its next step.
  if (State* s = state.get()) {
    s->ChangeToThisState();
    return;
  }
  engine::Log::Error(std::string(owner ? owner->gameObject()->name() : std::string("?")) + " - " + field +
                         " is not set; no state is entered",
                     owner);
}
}  // namespace

void StartGame::Start() { StartRoutine(StartCRT()); }

// The order of the two states decides which is entered last. An unset `gameState` is logged and
// does not stop `gamePause` or the banner.
engine::Routine StartGame::StartCRT() {
  co_await engine::NextFrame();
  EnterState(gameState, "gameState", this);
  EnterState(gamePause, "gamePause", this);
  SDKManager::Instance()->ShowBanner("0");
}

void PelorinGameStart::Start() {
  EnterState(gameState, "gameState", this);
  SDKManager::Instance()->ShowBanner("0");
}

void PelorinGameManagerCN::Start() { StartRoutine(SwitchCRT()); }

void PelorinGameManagerCN::SwitchState() {
  if (!gameObject()->activeInHierarchy()) return;  // routines cannot run on an inactive object
  StartRoutine(SwitchCRT());
}

// Shared by `Start` and `SwitchState`. The reference is read after the wait, so a `gameState`
// assigned during the half second is the one entered.
engine::Routine PelorinGameManagerCN::SwitchCRT() {
  co_await engine::WaitForSeconds(0.5f);
  EnterState(gameState, "gameState", this);
}

// Each quoted name is independent of the C++ member beside it: renaming the member alone leaves
// the registered name as it was.
ENGINE_REGISTER_TYPE(StartGame) {
  type.Base<engine::Behaviour>();
  type.Field("gameState", &StartGame::gameState);
  type.Field("gamePause", &StartGame::gamePause);
}
ENGINE_REGISTER_TYPE(PelorinGameStart) {
  type.Base<engine::Behaviour>();
  type.Field("gameState", &PelorinGameStart::gameState);
}
ENGINE_REGISTER_TYPE(PelorinGameManagerCN) {
  type.Base<engine::Behaviour>();
  type.Field("gameState", &PelorinGameManagerCN::gameState);
  type.Method("SwitchState", &PelorinGameManagerCN::SwitchState);
}
