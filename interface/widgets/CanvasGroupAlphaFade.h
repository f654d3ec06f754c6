// Runs a canvas group's alpha along a curve over a duration.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class CanvasGroup;
}

/// A fade of one canvas group; its first step happens inside `StartTween`.
class CanvasGroupAlphaFade : public engine::Behaviour {
 public:
  /// Seconds of the fade; 0 or less sets the curve's end value at once.
  float Duration = 3.0f;
  /// Alpha over the normalised time [0, 1].
  engine::AnimationCurvePtr AlphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// The faded group; the one on the object when placed.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  /// Count real time (the fade runs on at time scale 0) instead of scaled time.
  bool UseUnscaledTime = false;
  /// Fades stopped by `StartTween`; a fade already running here is stopped only when it lists itself.
  std::vector<engine::Ref<CanvasGroupAlphaFade>> AllFadesToStop;

  /// Stops the listed fades, then begins a fade.
  void StartTween();
  /// Stops this component's fades, leaving the alpha where it is.
  void StopTween();
  /// Stops every listed fade.
  void StopAllFades();
  /// Takes the canvas group on the object.
  void Reset();

 private:
  engine::Routine FadeCRT();
  float AlphaAt(float t) const;
};
