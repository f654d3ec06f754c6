// The timed slider move.
#include "interface/widgets/UISliderTimed.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Slider.h"

namespace {
// Starting and stopping must use the same name, or SetValue would not find the move in progress.
constexpr const char* kMove = "LerpCRT";
}

void UISliderTimed::Reset() { Slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>()); }

void UISliderTimed::SetValue(float value, bool instant) {
  // Comes before both branches, so an older move cannot overwrite an instant value in a later
  // frame.
  StopRoutine(kMove);
  if (instant) {
    if (Slider) Slider->set_value(value);
    return;
  }
  // Must be set before the routine starts, since Move reads its end from here.
  _targetValue = value;
  StartRoutine(kMove, Move());
}

engine::Routine UISliderTimed::Move() {
  if (!Slider) co_return;
  float t = 0.0f;
  const float start = Slider->value();
  const float end = _targetValue;
  float duration = LerpTime;
  if (LerpType == UISliderLerpType::Value) {
    if (LerpValuePerSecond <= 0.01f) LerpValuePerSecond = 0.01f;
    // From 0.2 to 0.8 at 2 units per second takes 0.3 seconds.
    duration = std::fabs(end - start) / LerpValuePerSecond;
  }
  // A duration of zero skips the loop, so the fraction below never divides by zero.
  while (t < duration) {
    // Checked again after each wait, as the slider may have gone in between.
    if (!Slider) co_return;
    const float fraction = t / duration;
    const float k = engine::Mathf::Clamp01(LerpCurve ? LerpCurve->Evaluate(fraction) : fraction);
    Slider->set_value(start + (end - start) * k);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops short of fraction 1 and the curve may end elsewhere, so the exact end is
  // written here.
  if (Slider) Slider->set_value(end);
}

ENGINE_REGISTER_TYPE(UISliderTimed) {
  using C = UISliderTimed;
  type.Base<engine::Behaviour>();
  type.Field("Slider", &C::Slider);
  type.Field("LerpType", &C::LerpType);
  type.Field("LerpCurve", &C::LerpCurve);
  type.Field("LerpTime", &C::LerpTime);
  type.Field("LerpValuePerSecond", &C::LerpValuePerSecond);
  type.Field("_targetValue", &C::_targetValue);
  type.Method("SetValueTimed", &C::SetValueTimed);
  type.Reset(&C::Reset);
}

ENGINE_ENUM_VALUES(UISliderLerpType, Time, Value)
