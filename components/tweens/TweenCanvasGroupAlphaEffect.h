// A tween effect that fades an interface canvas group's alpha between two values.
#pragma once

#include "components/tweens/TweenEffectBase.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"

namespace engine {
class CanvasGroup;
}

/// Fades the canvas group's alpha from `_startEndValue`.x to `_startEndValue`.y on the tween scheme of its
/// base (panels fading in and out).
class TweenCanvasGroupAlphaEffect : public TweenEffectBase {
 public:
  /// The canvas group written.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  /// Start (x) and end (y) alpha; the value written is Lerp(x, y, factor), the factor clamped to [0, 1].
  engine::Vector2 _startEndValue{0.0f, 1.0f};

 protected:
  /// Warns when `_canvasGroup` is not set.
  void BeginRun(bool animated) override;
  /// Writes the alpha at `factor` (skipped once the target is gone).
  void WriteValue(float factor) override;
};
