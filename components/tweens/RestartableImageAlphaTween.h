// Designer one-shot fade of an interface image's alpha, restarted by each start.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Image.h"

/// Fades the alpha of `Image` from `StartEndAlphaValue`.x to .y once, keeping its colour channels.
class RestartableImageAlphaTween : public engine::Behaviour {
 public:
  /// The faded image (its own object's when first placed).
  engine::Ref<engine::Image> Image;
  /// Alpha at the start (x) and end (y) of the fade, [0, 1].
  engine::Vector2 StartEndAlphaValue{0.0f, 1.0f};
  /// Shape of the fade (factor clamped to [0, 1]); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time; 0 or less sets the end alpha at once.
  float Duration = 0.25f;
  /// Starts the fade whenever the component is enabled.
  bool StartOnEnable = false;

  /// Fills `Image` from the own object.
  void Reset();
  /// Runs on enable: starts the fade when `StartOnEnable` is set.
  void OnEnable() override;
  /// Stops a running fade and starts a new one from t = 0.
  void StartTween();

 private:
  engine::Routine TweenCRT();
};
