// The scene singleton that turns the game machine's changes into the life of a level: level
// choice at set-up, the behaviours' lifecycle, win and loss, and the step to the next level.
#pragma once

#include <vector>

#include "core/events/SafeEvent.h"
#include "core/gameplay/GameOverPreventConditionBase.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// Listens to `GameLogic` from its `Start` on. Every event below is raised synchronously inside
/// a state change of `GameLogic` (or inside `GameWon`/`GameOver`); listeners may change the state
/// (the change nests), create and destroy objects, and add or remove listeners.
class GameplayManager : public engine::Behaviour {
 public:
  /// A level was chosen for the coming play: (isNextLevel, keepScore).
  SafeEvent<bool, bool> OnSetupGameplayDone;
  /// A set-up that is not a next level (a new session of play).
  SafeEvent<> OnSessionStart;
  /// Gameplay entered from a state other than Paused, with the level index; raised before the behaviours'
  /// `Setup`.
  SafeEvent<int> OnGameStart;
  /// The level is lost, with the level index; raised before the state changes.
  SafeEvent<int> OnGameOver;
  /// The level is won, with the level index; raised before the state changes.
  SafeEvent<int> OnGameWon;
  /// Every behaviour was unset, with isQuittingGameplay.
  SafeEvent<bool> OnUnsetup;
  /// The level ended; raised before the behaviours are stopped.
  SafeEvent<> OnGameStop;
  /// The menu was entered from no state, PostOver, GameOver or Paused, with `ShouldSetupGameplayInMenu`.
  SafeEvent<bool> OnMenuEntered;
  /// The menu was left.
  SafeEvent<> OnMenuExited;
  /// After every change of the game machine.
  SafeEvent<> OnGameStateChangedStateless;
  /// After every change of the game machine, right after the stateless one: (last, new).
  SafeEvent<engine::Ref<State>, engine::Ref<State>> OnGameStateChanged;

  /// The behaviours, in the order of every lifecycle call.
  std::vector<engine::Ref<GameplayBehaviourBase>> GameplayBehaviourList;
  /// Vetoes of a game over, asked in list order.
  std::vector<engine::Ref<GameOverPreventConditionBase>> GameOverPreventConditionList;
  /// Choose the level when the menu is entered, not when Setup is entered from the menu.
  bool ShouldSetupGameplayInMenu = false;
  /// Refuse every game over.
  bool OverridePreventLose = false;
  /// Go on from PostOver by itself one frame after entering it.
  bool ShouldAutoGoToNextState = true;
  /// State to go to from PostOver instead of Setup (empty: Setup).
  engine::Ref<State> CustomStateAfterOver;

  /// The cached instance while it lives, else the first one found in the loaded scenes.
  static engine::Ref<GameplayManager> Instance();

  /// The current state is a menu.
  bool IsInMenu() const;
  /// The current state is Gameplay.
  bool IsInGameplay() const;
  /// The current state is LevelWon.
  bool IsGameWon() const;
  /// The current state is GameOver.
  bool IsGameLost() const;
  /// The state before the current one was LevelWon.
  bool WasGameWon() const;
  /// Won or lost.
  bool IsGameStateFinished() const { return IsGameWon() || IsGameLost(); }
  /// The level was chosen on entering the menu and the game has not started since.
  bool DidCallSetupFromMenu() const { return _didCallSetupFromMenu; }
  /// The last Setup entry came from the menu.
  bool DidSetupStateComeFromMenu() const { return _didSetupStateComeFromMenu; }

  /// Ends the level as won (only in Gameplay; otherwise ignored).
  void GameWon();
  /// Ends the level as lost (only in Gameplay); refused with the error "GameOver() -
  /// OverridePreventLose is true" while `OverridePreventLose` is set or a veto holds.
  void GameOver();
  /// Unsets every behaviour (quitting), then enters the menu.
  void GoToMenu();
  /// Enters Setup.
  void GoToSetup();
  /// The next set-up replays the level and keeps the score; enters PostOver now.
  void DoResetLevelKeepScore();
  /// The next set-up advances the level and keeps the score; enters PostOver now.
  void DoNextLevelKeepScore();
  /// Leaves PostOver: to Setup, or to `CustomStateAfterOver` (advancing the index first after a won level).
  void ProgressToNextState();
  /// Tells the next set-up that the index was already advanced (for code that advanced it itself).
  void SetFromOverWonToMenuLevelFlag() { _didGoFromOverToMenuAndChangedLevel = true; }
  /// False at the first veto that holds; true for an empty list.
  bool CanLose();

  /// `Pause()` on every behaviour.
  void Pause();
  /// `Resume()` on every behaviour.
  void Resume();
  /// Raises `OnGameStop`, then `Stop()` on every behaviour.
  void Stop();
  /// `Unsetup(isQuittingGameplay)` on every behaviour, then `OnUnsetup`.
  void Unsetup(bool isQuittingGameplay);
  /// Raises `OnGameStart`, then `Setup()` on every behaviour.
  void GameStart();
  /// Chooses the set-up flags from pending requests and from the state PostOver came from.
  void SetupFromSetupState(engine::Ref<State> lastState);
  /// Steps the level index (unless already advanced) and raises the set-up events.
  void SetupGameplay(bool isNextlevel, bool keepScore, bool didGoOverToMenuSetLevel);

  void Awake() override;
  void Start() override;

 private:
  void OnGameStateChangedListener(engine::Ref<State> lastState, engine::Ref<State> newState);
  void OnPostGameStateChangedListener(engine::Ref<State> lastState, engine::Ref<State> newState);
  engine::Routine NextStateCRT();
  int CurrentLevelIndex() const;
  template <class F>
  void ForEachBehaviour(F&& call);

  engine::Ref<State> _stateBeforeOver;
  bool _shouldResetLevelKeepScore = false;
  bool _shouldNextLevelKeepScore = false;
  bool _didCallSetupFromMenu = false;
  bool _didGoFromOverToMenuAndChangedLevel = false;
  bool _didSetupStateComeFromMenu = false;
};
