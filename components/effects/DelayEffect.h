// A sequence effect that completes after a delay in scaled time.
#pragma once

#include "components/effects/SequenceEffectBase.h"
#include "engine/runtime/Routine.h"

/// Waits `_delay` seconds of scaled time, then completes. Every `Execute` starts its own wait, so two
/// executions complete twice; the waits end with the component's object.
class DelayEffect : public SequenceEffectBase {
 public:
  /// Seconds of scaled time from `Execute` to completion (at most one frame early; 0 or less: the next
  /// frame).
  float _delay = 1.0f;

 protected:
  /// Starts the wait (refused with the engine's error on an inactive object).
  void CustomExecute() override;

 private:
  engine::Routine DelayCRT(float delay);
};
