// The gameplay behaviour that polls the player's finger once per frame (the primary mouse button,
// else the first touch) and turns it into touch-began, touch-moved and touch-ended hooks.
#pragma once

#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"

/// Polls while the level is played (between `Setup`/`Resume` and `Pause`/`Stop`/`Unsetup`) and
/// calls the hooks from `CustomUpdate`, inside the engine's update: hooks may change the game
/// state and create or destroy objects. Positions are screen pixels (z = 0). Pointers over the
/// interface are filtered (or end the press, with `EndTouchOnPointerOverObjects`). A press that
/// the platform cancels, or that is released over the interface after it was delivered, ends
/// like a release, so a receiver never stays pressed.
class GameplayBehaviourInputManagerBase : public GameplayBehaviourBaseUpdateable {
 public:
  /// Skip pointers the interface event system reports over an interface element.
  bool CheckPointerOverObjects = true;
  /// Polls the mouse by its second rule and ends a press that moves over the interface (once).
  bool EndTouchOnPointerOverObjects = false;
  /// One frame after a set-up that came from the menu, swallow input until the next release.
  bool ShouldWaitForUpSetup = true;
  /// After a resume, swallow input until the next release.
  bool ShouldWaitForUpResume = false;

  /// The updateable set-up, then polling on; from the menu also starts "SetupCRT".
  void Setup() override;
  /// The updateable pause, then polling off.
  void Pause() override;
  /// The updateable resume, then polling on, and the wait for a release when `ShouldWaitForUpResume`.
  void Resume() override;
  /// The updateable stop, then polling off (the wait flag is kept).
  void Stop() override;
  /// The updateable unsetup, then polling off (the wait flag is kept).
  void Unsetup(bool isQuittingGameplay) override;
  /// One poll: reads the pointer, filters it and calls at most one touch hook, then `OnTrackInput`.
  void CustomUpdate() override;

  /// A press began at `screenSpacePosition` (pixels, z = 0).
  virtual void OnTouchBegan(engine::Vector3 screenSpacePosition) {}
  /// The pressed pointer is at `screenSpacePosition` this frame (a held mouse reports every frame).
  virtual void OnTouchMoved(engine::Vector3 screenSpacePosition) {}
  /// The press ended (released, cancelled, or moved over the interface) at `screenSpacePosition`.
  virtual void OnTouchEnded(engine::Vector3 screenSpacePosition) {}
  /// Once at the end of every polled frame: whether a pointer was found.
  virtual void OnTrackInput(bool hasInput) {}

  /// Ends the wait for a release at once (designer command).
  void PreventWaitingForUp() { _isWaitingForUp = false; }
  /// The routine "SetupCRT": one frame after a set-up from the menu, begins the wait for a release.
  engine::Routine SetupCRT();

  /// True while polling is allowed.
  bool CanTrackInput() const { return _canTrackInput; }
  /// True while input is swallowed up to the next release.
  bool IsWaitingForUp() const { return _isWaitingForUp; }
  /// The current pointer record (phase and screen position), overwritten in place each frame.
  const engine::Touch& CurrentTouch() const { return touch; }

 protected:
  /// Polling allowed.
  bool _canTrackInput = false;
  /// Input swallowed up to the next release.
  bool _isWaitingForUp = false;
  /// A pointer was found this frame.
  bool _hasTouch = false;
  /// The current pointer: phase and screen position (finger −1 for the mouse).
  engine::Touch touch;

 private:
  /// Begins the wait for a release, unless no pointer is down now (then there is nothing to wait for).
  void BeginWaitingForUp();
  /// Reads the mouse into `touch`; true when the mouse gave a pointer.
  bool ReadMouse();
  /// Reads the first touch into `touch`; true when it gave a pointer.
  bool ReadFirstTouch();
  /// Whether the current pointer is over an interface element.
  bool IsPointerOverInterface() const;
  /// After a press ended over the interface: its finger's later frames give nothing.
  void IgnoreTouchEndedByInterface(bool fromPlatformTouch);

  // A began hook went out and its ended hook has not yet.
  bool _isPressDelivered = false;
  static constexpr int kNoFinger = -2;
  // The finger whose press was ended over the interface; its later frames give nothing.
  int _touchEndedByInterface = kNoFinger;
};
