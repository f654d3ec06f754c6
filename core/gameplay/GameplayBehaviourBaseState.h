// One state of a gameplay behaviour state machine: a composite with an ID and show/hide hooks.
#pragma once

#include <string>

#include "core/gameplay/GameplayBehaviourBaseUpdateableComposite.h"
#include "engine/object/Ref.h"

class GameplayBehaviourBaseStateMachine;
class GameplayBehaviourBaseStateNextEvaluator;

/// Live from `StartState` (set up, then shown) to `EndState` (hidden, then stopped). `Stop` and
/// `Unsetup` hide it as well, so an end hides twice; `Show` and `Hide` must be safe to repeat.
class GameplayBehaviourBaseState : public GameplayBehaviourBaseUpdateableComposite {
 public:
  /// The state's ID for `ChangeToStateWithID` (compared exactly).
  std::string ID;
  /// The machine that owns the state; set by the machine when it starts.
  engine::Ref<GameplayBehaviourBaseStateMachine> MyStateMachine;
  /// The evaluator that state code may ask to move on.
  engine::Ref<GameplayBehaviourBaseStateNextEvaluator> NextEvaluator;

  /// Called once by the owning machine when it starts; does nothing here.
  virtual void Initialize() {}
  /// Shows what the state owns; does nothing here.
  virtual void Show() {}
  /// Hides what the state owns; does nothing here.
  virtual void Hide() {}
  /// `Setup()`, then `Show()`.
  virtual void StartState();
  /// `Hide()`, then `Stop()`.
  virtual void EndState();

  /// The composite's `Stop`, then `Hide()`.
  void Stop() override;
  /// The composite's `Unsetup`, then `Hide()`.
  void Unsetup(bool isQuittingGameplay) override;
};
