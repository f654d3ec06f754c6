// The gameplay behaviour that runs `CustomUpdate` every frame between `Setup` and `Stop`, with
// switches for what a pause does.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/runtime/Routine.h"

/// Idle (not updating; disabled when `DisableInPause`) from its start until `Setup`; updates
/// from `Setup` (or one frame later) until `Pause`, `Stop` or `Unsetup`, and again from
/// `Resume` when `ChangeInPause`. `Pause`, `Stop` and `Unsetup` also cancel a pending one-frame
/// start, so a behaviour stopped within the waited frame stays idle. Derived classes that
/// override a lifecycle call or `Start` call this class's version as their base step.
class GameplayBehaviourBaseUpdateable : public GameplayBehaviourBase {
 public:
  /// `Pause` stops updating and `Resume` restarts it; when off a pause changes nothing.
  bool ChangeInPause = true;
  /// The component is disabled while it is not set up or paused, and enabled by `Setup` and `Resume`.
  bool DisableInPause = false;
  /// The component calls its own `CustomUpdate` every frame; when off an owner (a composite or a machine)
  /// calls it.
  bool IsSelfUpdating = true;
  /// Updating begins one frame after `Setup` (routine "UpdateCRT").
  bool WaitFrameBeforeUpdating = false;

  /// True while updating is on.
  bool IsUpdatingInGameplay() const { return _isUpdatingInGameplay; }

  /// Enables (when `DisableInPause`) and turns updating on, at once or one frame later.
  void Setup() override;
  /// Updating off and a pending start cancelled (when `ChangeInPause`); disabled when `DisableInPause`.
  void Pause() override;
  /// Updating on (when `ChangeInPause`); enabled when `DisableInPause`.
  void Resume() override;
  /// Updating off, a pending start cancelled; disabled when `DisableInPause`.
  void Stop() override;
  /// As `Stop`.
  void Unsetup(bool isQuittingGameplay) override;
  /// The per-frame gameplay work; runs inside the engine's update (or the owner's), and may
  /// change the game state, create and destroy objects.
  virtual void CustomUpdate() = 0;

  /// Disables the component when `DisableInPause`, unless `Setup` already ran before this start.
  void Start() override;
  /// Calls `CustomUpdate` while updating is on and the component updates itself.
  void Update() override;

 protected:
  /// The step `Stop` and `Unsetup` share: updating off, pending start cancelled, disabled when
  /// `DisableInPause`.
  void StopUpdating();
  /// True between `Setup` and the next `Stop` or `Unsetup`.
  bool IsSetUp() const { return _isSetUp; }

 private:
  engine::Routine UpdateCRT();

  bool _isUpdatingInGameplay = false;
  bool _isSetUp = false;
};
