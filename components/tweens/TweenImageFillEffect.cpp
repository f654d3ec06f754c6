// The image fill amount tween step.
#include "components/tweens/TweenImageFillEffect.h"

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

// Supplies the target check and the write for an image fill: the base calls BeginRun once per run,
// then WriteValue with each eased factor, which is mapped onto the two amounts in _startEndValue.
void TweenImageFillEffect::BeginRun(bool) {
  if (!_image) WarnMissing("TweenImageFillEffect", "_image is");
}

void TweenImageFillEffect::WriteValue(float factor) {
  if (engine::Image* target = _image.get())
    target->set_fillAmount(VectorUtilityZyr::Lerp(_startEndValue, factor));
}

ENGINE_REGISTER_TYPE(TweenImageFillEffect) {
  type.Base<TweenEffectBase>();
  type.Field("_image", &TweenImageFillEffect::_image);
  type.Field("_startEndValue", &TweenImageFillEffect::_startEndValue);
}
