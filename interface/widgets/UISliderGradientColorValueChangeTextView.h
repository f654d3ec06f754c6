// Colours a rich-text label by a gradient at its slider's value.
#pragma once

#include "engine/math/Gradient.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class RichText;
class Slider;
}  // namespace engine

/// Follows the slider from its start; the slider's range is expected to be 0 to 1.
class UISliderGradientColorValueChangeTextView : public engine::Behaviour {
 public:
  /// Colour by value.
  engine::GradientPtr _gradient = engine::Gradient::Create();
  /// The followed slider.
  engine::Ref<engine::Slider> _slider;
  /// The coloured label.
  engine::Ref<engine::RichText> _text;

  /// Follows the slider and applies its current value once.
  void Start() override;
  /// Stops following it.
  void OnDestroy() override;
  /// The label takes the gradient's colour at `value`.
  void OnSliderValueChanged(float value);

 private:
  engine::ListenerId _listener = 0;
};
