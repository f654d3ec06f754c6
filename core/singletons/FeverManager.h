// The timed "fever" mode: on for a number of scaled seconds, ended early by a stop, a win or a loss.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

/// Runs the fever mode and reports its changes.
class FeverManager : public engine::Behaviour {
 public:
  /// The cached manager while live; else the first live one in the loaded scenes (empty when none).
  static engine::Ref<FeverManager> Instance();

  /// Length of a fever, seconds of scaled time.
  float FeverDuration = 5.0f;
  /// Raised with (in fever, second flag): (true, true) at a start, (false, true) at a timeout,
  /// (false, false) at an early stop.
  SafeEvent<bool, bool> OnIsInFeverChanged;
  /// True while the fever runs.
  bool IsInFever = false;

  /// Subscribes the stop to the gameplay manager's game over and game won.
  void Start() override;
  /// Marks the quit, so teardown does not unsubscribe.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unsubscribes from the gameplay manager.
  void OnDestroy() override;
  /// Starts a fever (routine "FeverCRT"; a running one goes on beside it).
  void StartFever();
  /// Ends the fever; unless `internalTimeout`, stops the "FeverCRT" routines first.
  void StopFever(bool internalTimeout);

 private:
  engine::Routine FeverCRT();
  void OnLevelEnded(int level);
  bool _isQuitting = false;
};
