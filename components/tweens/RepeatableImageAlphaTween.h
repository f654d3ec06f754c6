// Designer pulse of an interface image's alpha, back and forth until the component stops it.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Image.h"

/// Loops the alpha of `Image` between `StartEndAlphaValue`.x and .y, keeping its colour channels.
class RepeatableImageAlphaTween : public engine::Behaviour {
 public:
  /// The pulsed image (its own object's when first placed).
  engine::Ref<engine::Image> Image;
  /// Alpha at the start (x) and at the end (y) of each period, [0, 1].
  engine::Vector2 StartEndAlphaValue{0.0f, 1.0f};
  /// Shape of one period; an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds per period; must be positive (0 or less holds the start alpha, with a warning).
  float Duration = 0.25f;
  /// Every other period runs backwards (a smooth pulse); off, each period restarts from x.
  bool UseMirroredSampling = true;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Starts the pulse whenever the component is enabled.
  bool StartOnEnable = false;
  /// Stops the pulse and puts the alpha back to x when the component is disabled.
  bool StopOnDisable = false;

  /// Fills `Image` from the own object.
  void Reset();
  /// Runs on enable: starts the pulse when `StartOnEnable` is set.
  void OnEnable() override;
  /// Runs on disable: with `StopOnDisable`, stops and restores alpha x.
  void OnDisable() override;
  /// Stops a running pulse and starts a new one from t = 0.
  void StartTween();

 private:
  engine::Routine TweenCRT();
};
