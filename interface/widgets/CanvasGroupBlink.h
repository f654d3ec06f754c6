// Blinks a canvas group in phases: each phase takes a share of the duration and blinks a
// number of times with its own on/off ratio.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class CanvasGroup;
}

/// One phase of a blink.
struct BlinkData {
  /// Share of the blink's `Duration` this phase takes.
  float TotalDurationFactor = 1.0f;
  /// Blinks in the phase; 0 or less skips the phase.
  int BlinkCount = 1;
  /// Share of each blink's period the group is visible, [0, 1].
  float OnTimeFactor = 0.5f;
};

/// Blinks in scaled seconds (a pause holds it); the run ends with the group invisible.
class CanvasGroupBlink : public engine::Behaviour {
 public:
  /// The blinking group.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  /// Scaled seconds before the first blink.
  float DelayBeforeBlink = 0.0f;
  /// Scaled seconds the phases share out by their factors.
  float Duration = 1.0f;
  /// The phases in play order.
  std::vector<BlinkData> BlinkDataList;

  /// Begins a blink; a blink in progress is stopped and the new one starts from the beginning.
  void StartBlink();
  /// Stops the blink, leaving the alpha where it is.
  void StopBlink();
  /// Sets `Duration` (used by the next phase that begins).
  void SetDuration(float duration);
  /// Alpha 1 when `visible`, else 0.
  void SetGroupVisible(bool visible);

 private:
  engine::Routine BlinkCRT();
  engine::RoutineHandle _run;
};
