// A tween effect that fills an interface image between two fill amounts.
#pragma once

#include "components/tweens/TweenEffectBase.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

/// Fills the image from `_startEndValue`.x to `_startEndValue`.y on the tween scheme of its base
/// (bars and radial timers).
class TweenImageFillEffect : public TweenEffectBase {
 public:
  /// The image written.
  engine::Ref<engine::Image> _image;
  /// Start (x) and end (y) fill amount; the value written is Lerp(x, y, factor), the factor clamped to [0,
  /// 1].
  engine::Vector2 _startEndValue{0.0f, 1.0f};

 protected:
  /// Warns when `_image` is not set.
  void BeginRun(bool animated) override;
  /// Writes the fill amount at `factor` (skipped once the target is gone).
  void WriteValue(float factor) override;
};
