// The slider value tween step.
#include "components/tweens/TweenSliderFillEffect.h"

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

// Checks the slider once per run, then sets its value for each factor the base hands to
// WriteValue: with a range of 2 to 6, a factor of 0.25 sets 3.
void TweenSliderFillEffect::BeginRun(bool) {
  if (!_slider) WarnMissing("TweenSliderFillEffect", "_slider is");
}

void TweenSliderFillEffect::WriteValue(float factor) {
  if (engine::Slider* target = _slider.get())
    target->set_value(VectorUtilityZyr::Lerp(_startEndValue, factor));
}

ENGINE_REGISTER_TYPE(TweenSliderFillEffect) {
  type.Base<TweenEffectBase>();
  type.Field("_slider", &TweenSliderFillEffect::_slider);
  type.Field("_startEndValue", &TweenSliderFillEffect::_startEndValue);
}
