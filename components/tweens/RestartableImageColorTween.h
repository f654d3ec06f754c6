// Designer one-shot colour change of an interface image, restarted by each start.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Image.h"

/// Blends the colour of `Image` from `StartColor` to `EndColor` once and ends on exactly `EndColor`.
class RestartableImageColorTween : public engine::Behaviour {
 public:
  /// The recoloured image (its own object's when first placed).
  engine::Ref<engine::Image> Image;
  /// Colour at the start of the blend.
  engine::Color StartColor = engine::Color::white();
  /// Colour the blend ends on.
  engine::Color EndColor = engine::Color::black();
  /// Shape of the blend (factor clamped to [0, 1]); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of the blend; 0 or less sets `EndColor` at once.
  float Duration = 0.25f;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Starts the blend whenever the component is enabled.
  bool StartOnEnable = false;
  /// Calls `StopTween()` when the component is disabled.
  bool StopOnDisable = true;

  /// Fills `Image` from the own object.
  void Reset();
  /// Runs on enable: starts when `StartOnEnable` is set.
  void OnEnable() override;
  /// Runs on disable: `StopTween()` when `StopOnDisable` is set.
  void OnDisable() override;
  /// Stops a running blend and starts a new one from t = 0.
  void StartTween();
  /// Stops the blend; the colour stays where it is.
  void StopTween();

 private:
  engine::Routine TweenCRT();
};
