// One-shot scale pulse around a base scale, restarted by each `StartScale`; the currency display
// of the interface calls it from code.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

/// Scales `TargetTransform` to `BaseScale` × `Curve`(t / `Duration`) and ends on exactly `BaseScale`.
class RestartableScaleTween : public engine::Behaviour {
 public:
  /// The pulsed transform (its own object's when first placed).
  engine::Ref<engine::Transform> TargetTransform;
  /// Local scale the pulse multiplies and ends on.
  engine::Vector3 BaseScale{1.0f, 1.0f, 1.0f};
  /// Multiplier over the pulse, used unclamped (values above 1 grow the object); an unset curve reads 0.
  engine::AnimationCurvePtr Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of the pulse; 0 or less sets `BaseScale` at once.
  float Duration = 0.25f;
  /// Scaled frame time when set, unscaled (runs during a pause) when cleared.
  bool UseScaledTime = true;
  /// Starts a pulse whenever the component is enabled.
  bool StartOnEnable = false;

  /// Fills `TargetTransform` from the own object.
  void Reset();
  /// Runs on enable: `StartScale()` when `StartOnEnable` is set.
  void OnEnable() override;
  /// Stops a running pulse and starts a new one from t = 0; on an inactive object it sets `BaseScale` at
  /// once.
  void StartScale();

 private:
  engine::Routine ScaleCRT();
};
