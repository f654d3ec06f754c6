// An alpha window that travels along a line: the first three alpha keys of the line's gradient
// move from the front to the back over a duration.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Routine.h"

/// Needs a line gradient with at least three alpha keys; with fewer it warns and writes nothing.
/// The keys written during a fade are those taken when it started, so their alphas are the
/// line's alphas at that moment.
class LineRendererRadialFade : public engine::Behaviour {
 public:
  /// The line (its own when placed).
  engine::Ref<engine::LineRenderer> LR;
  /// Advance by scaled time; otherwise by real time.
  bool UseScaledTime = true;
  /// Seconds of one pass.
  float Duration = 0.25f;
  /// Seconds waited after a pass before the reset.
  float DelayAfterDone = 0.25f;
  /// Distance from the front key to the middle one.
  float DeltaFromFrontToMid = 0.01f;
  /// Distance from the middle key to the back one.
  float DeltaFromMidToBack = 0.25f;

  /// Puts the three keys at the start of the line (middle alpha 1 when `isMidAlphaFull`, else 0).
  void ResetVisibility(bool isMidAlphaFull);
  /// Restarts the fade from the beginning.
  void StartFade();

  /// Takes the line on its own object.
  void Reset();

 private:
  bool HasThreeAlphaKeys();
  engine::Routine FadeCRT();
  bool _warned = false;
};
