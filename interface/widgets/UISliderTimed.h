// Moves a slider to a new value over time: in a fixed duration, or at a fixed speed.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Slider;
}

/// How a timed move is paced (stored numbers).
enum class UISliderLerpType {
  Time = 0,   ///< Every move takes `LerpTime`.
  Value = 1,  ///< Every move runs at `LerpValuePerSecond`.
};

/// A slider moved over scaled time by `SetValue`; one move runs at a time.
class UISliderTimed : public engine::Behaviour {
 public:
  /// The moved slider (its own object's by default).
  engine::Ref<engine::Slider> Slider;
  /// Fixed duration or fixed speed.
  UISliderLerpType LerpType = UISliderLerpType::Value;
  /// Progress shape over the move's fraction; values clamped to [0, 1].
  engine::AnimationCurvePtr LerpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time per move in `Time` mode.
  float LerpTime = 0.5f;
  /// Slider units per second of scaled time in `Value` mode; a move raises it to 0.01 when lower.
  float LerpValuePerSecond = 1.0f;

  /// With `instant` the running move stops and the slider takes `value` now; otherwise the running
  /// move stops and a new one to `value` begins from the slider's current value (its first step now).
  void SetValue(float value, bool instant);
  /// `SetValue(value, false)`, for wired calls.
  void SetValueTimed(float value) { SetValue(value, false); }
  /// The value being moved to.
  float targetValue() const { return _targetValue; }

  /// Takes the slider on the own object.
  void Reset();

 private:
  ENGINE_REGISTRY_ACCESS;
  engine::Routine Move();
  float _targetValue = 0.0f;
};

ENGINE_ENUM_NAME(UISliderLerpType, "UISliderLerpType")
