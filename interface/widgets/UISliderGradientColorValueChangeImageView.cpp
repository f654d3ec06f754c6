// The gradient colour views of a slider (image and rich text), which share their following.
#include "interface/widgets/UISliderGradientColorValueChangeImageView.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "interface/widgets/UISliderGradientColorValueChangeTextView.h"

namespace {
// The slider may outlive the view: its listener reaches the view through a handle.
template <class View>
engine::ListenerId Follow(View* view, engine::Slider& slider) {
  engine::Ref<View> self(view);
  // The listener captures the handle, not the raw pointer, so a call after the view is gone does
  // nothing.
  engine::ListenerId id = slider.onValueChanged.AddListener([self](float v) {
    if (self) self->OnSliderValueChanged(v);
  });
  // Gives the view its colour at once; otherwise it would wait for the slider's first change.
  view->OnSliderValueChanged(slider.value());
  return id;
}
}  // namespace

void UISliderGradientColorValueChangeImageView::Start() {
  // Without a slider the id stays 0, which OnDestroy takes as nothing to remove.
  if (_slider) _listener = Follow(this, *_slider);
}
void UISliderGradientColorValueChangeImageView::OnDestroy() {
  // The id belongs to the slider that was set at Start, so _slider must still be that one here. A
  // slider that is already gone is skipped.
  if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
  _listener = 0;
}
void UISliderGradientColorValueChangeImageView::OnSliderValueChanged(float value) {
  // The value goes to the gradient as it is, not divided by the slider's range. Without an image
  // or a gradient the colour stays as it was.
  if (_image && _gradient) _image->set_color(_gradient->Evaluate(value));
}

void UISliderGradientColorValueChangeTextView::Start() {
  // Same following as the image view, through the same template.
  if (_slider) _listener = Follow(this, *_slider);
}
void UISliderGradientColorValueChangeTextView::OnDestroy() {
  if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
  _listener = 0;
}
void UISliderGradientColorValueChangeTextView::OnSliderValueChanged(float value) {
  if (_text && _gradient) _text->set_color(_gradient->Evaluate(value));
}

// The listener id is left out of the fields because it only has meaning while the view runs.
ENGINE_REGISTER_TYPE(UISliderGradientColorValueChangeImageView) {
  using C = UISliderGradientColorValueChangeImageView;
  type.Base<engine::Behaviour>();
  type.Field("_gradient", &C::_gradient);
  type.Field("_slider", &C::_slider);
  type.Field("_image", &C::_image);
}

ENGINE_REGISTER_TYPE(UISliderGradientColorValueChangeTextView) {
  using C = UISliderGradientColorValueChangeTextView;
  type.Base<engine::Behaviour>();
  type.Field("_gradient", &C::_gradient);
  type.Field("_slider", &C::_slider);
  type.Field("_text", &C::_text);
}
