// Designer trigger that raises an editor-wired event at random intervals.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

/// After a random first delay, raises `Event` again and again with a random pause in between.
class RepeatedRandomTimedEffect : public engine::Behaviour {
 public:
  /// Range (min, max) of the first delay, seconds of scaled time; 0 or less raises at once.
  engine::Vector2 _initialDelayRange{0.0f, 0.0f};
  /// Range (min, max) of each later pause, seconds of scaled time (at least one frame each).
  engine::Vector2 _loopDelayRange{0.5f, 1.0f};
  /// Calls `Execute()` whenever the component is enabled.
  bool _startOnEnable = false;
  /// Raised on each beat; bound reactions may disable or destroy this component.
  engine::WiredEvent<> Event;

  /// Runs on enable: `Execute()` when `_startOnEnable` is set.
  void OnEnable() override;
  /// Starts one more loop beside any running one.
  void Execute();
  /// Stops every running loop.
  void Stop();

 private:
  engine::Routine LoopCRT();
};
