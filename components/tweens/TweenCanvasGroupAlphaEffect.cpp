// The canvas group alpha tween step.
#include "components/tweens/TweenCanvasGroupAlphaEffect.h"

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

// Supplies the target side of a tween whose timing is left to the base class: it warns at the
// start of a run when the group is not set, and turns each factor it receives into an alpha.
void TweenCanvasGroupAlphaEffect::BeginRun(bool) {
  if (!_canvasGroup) WarnMissing("TweenCanvasGroupAlphaEffect", "_canvasGroup is");
}

// With _startEndValue (0.2, 1) and a factor of 0.5, the alpha written is 0.6.
void TweenCanvasGroupAlphaEffect::WriteValue(float factor) {
  if (engine::CanvasGroup* target = _canvasGroup.get())
    target->set_alpha(VectorUtilityZyr::Lerp(_startEndValue, factor));
}

ENGINE_REGISTER_TYPE(TweenCanvasGroupAlphaEffect) {
  type.Base<TweenEffectBase>();
  type.Field("_canvasGroup", &TweenCanvasGroupAlphaEffect::_canvasGroup);
  type.Field("_startEndValue", &TweenCanvasGroupAlphaEffect::_startEndValue);
}
