// A tween effect that moves an interface slider's value between two values.
#pragma once

#include "components/tweens/TweenEffectBase.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {
class Slider;
}

/// Moves the slider's value from `_startEndValue`.x to `_startEndValue`.y on the tween scheme of its base
/// (progress bars; every write raises the slider's change event).
class TweenSliderFillEffect : public TweenEffectBase {
 public:
  /// The slider written.
  engine::Ref<engine::Slider> _slider;
  /// Start (x) and end (y) value; the value written is Lerp(x, y, factor), the factor clamped to [0, 1].
  engine::Vector2 _startEndValue{0.0f, 1.0f};

 protected:
  /// Warns when `_slider` is not set.
  void BeginRun(bool animated) override;
  /// Writes the value at `factor` (skipped once the target is gone).
  void WriteValue(float factor) override;
};
