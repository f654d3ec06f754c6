// The gameplay manager: the state listener, the post listener with its one-frame step, the
// set-up flag rules and the lifecycle loops over the behaviour list.
#include "core/gameplay/GameplayManager.h"

#include <string>

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameLogic.h"
#include "core/levels/LevelManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {
// Kind test that also answers for a destroyed state.
template <class M>
bool IsKind(const engine::Ref<State>& s) {
  return s.Is<M>();
}
// Kind test of a live state.
template <class M>
bool IsLiveKind(const engine::Ref<State>& s) {
  return s && s.Is<M>();
}
}  // namespace

engine::Ref<GameplayManager> GameplayManager::Instance() { return SceneSingleton<GameplayManager>::Find(); }

bool GameplayManager::IsInMenu() const {
  return IsLiveKind<GameStateMenu>(GameLogic::Instance()->CurrentState);
}
bool GameplayManager::IsInGameplay() const {
  return IsLiveKind<GameStateGameplay>(GameLogic::Instance()->CurrentState);
}
bool GameplayManager::IsGameWon() const {
  return IsLiveKind<GameStateLevelWon>(GameLogic::Instance()->CurrentState);
}
bool GameplayManager::IsGameLost() const {
  return IsLiveKind<GameStateGameOver>(GameLogic::Instance()->CurrentState);
}
bool GameplayManager::WasGameWon() const {
  return IsLiveKind<GameStateLevelWon>(GameLogic::Instance()->LastState);
}

void GameplayManager::Awake() { SceneSingleton<GameplayManager>::Register(this); }

void GameplayManager::Start() {
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  // Subscribed before the replay below, so a change made inside the replay is heard too.
  logic->OnStateChanged.AddListener(this, &GameplayManager::OnGameStateChangedListener);
  // Replays the initial state entered while the scene woke; the post listener is not replayed,
  // so an initial Setup state has its level chosen and stays in Setup.
  OnGameStateChangedListener(engine::Ref<State>(), logic->CurrentState);
  logic->OnPostStateChanged.AddListener(this, &GameplayManager::OnPostGameStateChangedListener);
}

// The order of the steps is the contract: the level is chosen first, then the behaviours are
// started, paused, resumed or unset, and the outgoing events come last. Listeners of
// `OnGameStateChanged` can therefore rely on that work being done for this change.
void GameplayManager::OnGameStateChangedListener(engine::Ref<State> lastState, engine::Ref<State> newState) {
  const bool lastAbsent = !lastState;  // destroyed counts as absent
  // Recorded before the set-up below, so its listeners can already ask
  // `DidSetupStateComeFromMenu()`.
  if (IsKind<GameStateSetup>(newState)) _didSetupStateComeFromMenu = IsKind<GameStateMenu>(lastState);

  if (IsKind<GameStateMenu>(newState) &&
      (lastAbsent || IsKind<GameStatePostOver>(lastState) || IsKind<GameStateGameOver>(lastState) ||
       IsKind<GameStatePaused>(lastState))) {
    if (ShouldSetupGameplayInMenu) {
      // Set before the set-up so that its listeners read true; `GameStart` clears it.
      _didCallSetupFromMenu = true;
      // The empty last state rules out the "won, then PostOver" case, so a pending request or the
      // bonus level decides.
      SetupFromSetupState(engine::Ref<State>());
    }
    OnMenuEntered.Invoke(ShouldSetupGameplayInMenu);
  }

  // With `ShouldSetupGameplayInMenu` on, the level choice belongs to the menu branch above;
  // choosing again here would step the level index a second time.
  if (IsKind<GameStateSetup>(newState) && !(IsKind<GameStateMenu>(lastState) && ShouldSetupGameplayInMenu))
    SetupFromSetupState(lastState);

  // Coming back from Paused continues the same level and is handled as a resume below.
  if (IsKind<GameStateGameplay>(newState) && (lastAbsent || !IsKind<GameStatePaused>(lastState))) GameStart();

  if (IsKind<GameStatePaused>(newState)) {
    engine::Time::set_timeScale(0.0f);
    Pause();
  } else if (IsKind<GameStatePaused>(lastState)) {
    // Time runs again whatever state Paused is left for, but the behaviours resume only when play
    // goes on: Paused to Menu restores the scale without any `Resume()`.
    engine::Time::set_timeScale(1.0f);
    if (IsKind<GameStateGameplay>(newState)) Resume();
  }

  if (IsKind<GameStatePostOver>(newState)) {
    // The next set-up sees PostOver as its last state, so the result before it must be kept here.
    // It is stored before `Unsetup`, whose listeners may change the state themselves.
    _stateBeforeOver = lastState;
    Unsetup(false);
  }

  if (IsKind<GameStateMenu>(lastState) && !IsKind<GameStateMenu>(newState)) OnMenuExited.Invoke();

  OnGameStateChangedStateless.Invoke();
  OnGameStateChanged.Invoke(lastState, newState);
}

// Setup and PostOver are passed through: Setup moves to Gameplay inside this call, while PostOver
// waits a frame in `NextStateCRT`.
void GameplayManager::OnPostGameStateChangedListener(engine::Ref<State> lastState,
                                                     engine::Ref<State> newState) {
  if (IsKind<GameStateSetup>(newState)) {
    GameLogic::Instance()->ChangeState<GameStateGameplay>();
  } else if (IsKind<GameStatePostOver>(newState)) {
    StartRoutine("NextStateCRT", NextStateCRT());
  }
}

engine::Routine GameplayManager::NextStateCRT() {
  co_await engine::NextFrame();
  // Acts only if nothing left PostOver in the meantime: a change out of PostOver in the same
  // frame has already set up the next level, and going on again would set it up twice.
  if (!ShouldAutoGoToNextState) co_return;
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  if (!logic || !IsLiveKind<GameStatePostOver>(logic->CurrentState)) co_return;
  ProgressToNextState();
}

// The first case that applies decides: a pending replay, a pending advance, a win carried through
// PostOver, then the default. Only the request that is used is cleared, so if both are pending the
// advance waits for the following set-up.
void GameplayManager::SetupFromSetupState(engine::Ref<State> lastState) {
  if (_shouldResetLevelKeepScore) {
    // Cleared before the call, because a listener may start another set-up inside it and must not
    // find the request again.
    _shouldResetLevelKeepScore = false;
    SetupGameplay(false, true, false);
    return;
  }
  if (_shouldNextLevelKeepScore) {
    _shouldNextLevelKeepScore = false;
    SetupGameplay(true, true, false);
    return;
  }
  if (IsLiveKind<GameStatePostOver>(lastState) && IsLiveKind<GameStateLevelWon>(_stateBeforeOver)) {
    SetupGameplay(true, true, _didGoFromOverToMenuAndChangedLevel);
    _didGoFromOverToMenuAndChangedLevel = false;
    return;
  }
  // Read before anything changes the index: the level just played (or restored) decides.
  const bool bonus = LevelManager::Instance()->IsBonusLevel();
  // A bonus level moves on and keeps the score however it ended; another level passes false for
  // both, which starts a new session unless the index was already advanced.
  SetupGameplay(bonus, bonus, _didGoFromOverToMenuAndChangedLevel);
  _didGoFromOverToMenuAndChangedLevel = false;
}

// After a won level that went through `CustomStateAfterOver`, (false, false, true) leaves the
// index alone and raises (true, true) without `OnSessionStart`. A plain (false, false, false)
// calls `SetNewCurrentLevelIndex(false)`, raises (false, false), then `OnSessionStart`. The index
// is settled before either event, so listeners can read it.
void GameplayManager::SetupGameplay(bool isNextlevel, bool keepScore, bool didGoOverToMenuSetLevel) {
  if (!didGoOverToMenuSetLevel) LevelManager::Instance()->SetNewCurrentLevelIndex(isNextlevel);
  const bool nextLevel = isNextlevel || didGoOverToMenuSetLevel;
  const bool keep = keepScore || didGoOverToMenuSetLevel;
  OnSetupGameplayDone.Invoke(nextLevel, keep);
  // Only `nextLevel` counts here: a replay that keeps the score raises this too.
  if (!nextLevel) OnSessionStart.Invoke();
}

int GameplayManager::CurrentLevelIndex() const { return LevelManager::Instance()->CurrentLevelIndex(); }

template <class F>
void GameplayManager::ForEachBehaviour(F&& call) {
  // The length is read at every step: an entry added during the loop is reached in it.
  for (std::size_t i = 0; i < GameplayBehaviourList.size(); ++i) {
    // Copied out of the list, since the call may add entries and move the vector's storage.
    engine::Ref<GameplayBehaviourBase> behaviour = GameplayBehaviourList[i];
    if (!behaviour) {
      engine::Log::Error(
          "GameplayManager.GameplayBehaviourList entry " + std::to_string(i) + " is empty; skipped",
          gameObject());
      continue;
    }
    call(*behaviour);
  }
}

void GameplayManager::GameStart() {
  OnGameStart.Invoke(CurrentLevelIndex());
  ForEachBehaviour([](GameplayBehaviourBase& b) { b.Setup(); });
  // Cleared last, so behaviours can still ask `DidCallSetupFromMenu()` in their `Setup`.
  _didCallSetupFromMenu = false;
}

void GameplayManager::Pause() {
  ForEachBehaviour([](GameplayBehaviourBase& b) { b.Pause(); });
}

void GameplayManager::Resume() {
  ForEachBehaviour([](GameplayBehaviourBase& b) { b.Resume(); });
}

void GameplayManager::Stop() {
  OnGameStop.Invoke();
  ForEachBehaviour([](GameplayBehaviourBase& b) { b.Stop(); });
}

void GameplayManager::Unsetup(bool isQuittingGameplay) {
  ForEachBehaviour([isQuittingGameplay](GameplayBehaviourBase& b) { b.Unsetup(isQuittingGameplay); });
  OnUnsetup.Invoke(isQuittingGameplay);
}

void GameplayManager::GameWon() {
  // Also turns away a late win report once the level has left Gameplay.
  if (!IsInGameplay()) return;
  OnGameWon.Invoke(CurrentLevelIndex());
  GameLogic::Instance()->ChangeState<GameStateLevelWon>();
  // Stops after the change, so listeners of the new state run before the behaviours' `Stop()`.
  Stop();
}

void GameplayManager::GameOver() {
  if (!IsInGameplay()) return;
  // The override is tested first; while it is set the veto conditions are not asked at all.
  if (OverridePreventLose || !CanLose()) {
    engine::Log::Error("GameOver() - OverridePreventLose is true", gameObject());
    return;
  }
  OnGameOver.Invoke(CurrentLevelIndex());
  GameLogic::Instance()->ChangeState<GameStateGameOver>();
  Stop();
}

bool GameplayManager::CanLose() {
  for (std::size_t i = 0; i < GameOverPreventConditionList.size(); ++i) {
    engine::Ref<GameOverPreventConditionBase> condition = GameOverPreventConditionList[i];
    if (!condition) {
      engine::Log::Error(
          "GameplayManager.GameOverPreventConditionList entry " + std::to_string(i) + " is empty; skipped",
          gameObject());
      continue;
    }
    // Later conditions are not asked after the first veto, so none may count on being called for
    // every game over.
    if (condition->IsGameOverPrevented()) return false;
  }
  return true;
}

void GameplayManager::GoToMenu() {
  // Done here because entering the menu unsets nothing; the state listener does that only for
  // PostOver, and with false. From PostOver the behaviours therefore get a second `Unsetup`.
  Unsetup(true);
  GameLogic::Instance()->ChangeState<GameStateMenu>();
}

void GameplayManager::GoToSetup() { GameLogic::Instance()->ChangeState<GameStateSetup>(); }

void GameplayManager::DoResetLevelKeepScore() {
  // Stays pending until the next set-up, also when PostOver is current already and the change is refused.
  _shouldResetLevelKeepScore = true;
  // Entering PostOver unsets the behaviours; with the automatic step on and no custom state, Setup
  // follows a frame later and reads the request.
  GameLogic::Instance()->ChangeState<GameStatePostOver>();
}

void GameplayManager::DoNextLevelKeepScore() {
  // Set before the change, because a listener may already enter Setup inside it.
  _shouldNextLevelKeepScore = true;
  GameLogic::Instance()->ChangeState<GameStatePostOver>();
}

void GameplayManager::ProgressToNextState() {
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  if (!CustomStateAfterOver) {
    logic->ChangeState<GameStateSetup>();
    return;
  }
  // While PostOver is current, `LastState` is the state that led to it.
  if (IsKind<GameStateLevelWon>(logic->LastState)) {
    // Stepped now because the win is out of sight later: the coming set-up then has the custom
    // state, or none, as its last state instead of PostOver.
    LevelManager::Instance()->SetNewCurrentLevelIndex(true);
    // Keeps the coming set-up from stepping the index again. It must be set before the change,
    // since entering a menu can run that set-up at once.
    _didGoFromOverToMenuAndChangedLevel = true;
  }
  logic->ChangeState(CustomStateAfterOver);
}

ENGINE_REGISTER_TYPE(GameplayManager) {
  type.Base<engine::Behaviour>();
  type.ExecutionOrder(-900);
  type.Field("GameplayBehaviourList", &GameplayManager::GameplayBehaviourList);
  type.Field("GameOverPreventConditionList", &GameplayManager::GameOverPreventConditionList);
  type.Field("ShouldSetupGameplayInMenu", &GameplayManager::ShouldSetupGameplayInMenu);
  type.Field("OverridePreventLose", &GameplayManager::OverridePreventLose);
  type.Field("CustomStateAfterOver", &GameplayManager::CustomStateAfterOver);
  type.Method("GameWon", &GameplayManager::GameWon);
  type.Method("GameOver", &GameplayManager::GameOver);
  type.Method("GoToMenu", &GameplayManager::GoToMenu);
  type.Method("GoToSetup", &GameplayManager::GoToSetup);
  type.Method("DoResetLevelKeepScore", &GameplayManager::DoResetLevelKeepScore);
  type.Method("DoNextLevelKeepScore", &GameplayManager::DoNextLevelKeepScore);
  type.Method("ProgressToNextState", &GameplayManager::ProgressToNextState);
  type.Method("SetFromOverWonToMenuLevelFlag", &GameplayManager::SetFromOverWonToMenuLevelFlag);
}
