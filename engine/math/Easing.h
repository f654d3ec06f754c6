// Easing functions (Penner's equations and flashes) used by tweens and animations.
#pragma once

namespace engine {

/// Easing curves. The numeric values are stored in data files: keep the order.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
  INTERNAL_Zero,
  INTERNAL_Custom
};

/// Eased progress for linear progress `t01` (not clamped; every Penner ease maps 0 to 0 and 1
/// to 1). `overshootOrAmplitude` is the Back overshoot, the Elastic amplitude (values below 1
/// act as 1) or the Flash count (odd counts end at 1, even ones at 0); `period` is the Elastic
/// period (0 picks 0.3, or 0.45 for InOutElastic) or the Flash weight in [−1, 1].
/// `Unset` eases as `OutQuad` (the tween default); `INTERNAL_Zero` gives 1 (zero-length tweens);
/// `INTERNAL_Custom` has no curve here and gives `t01`.
float EaseValue(Ease ease, float t01, float overshootOrAmplitude = 1.70158f, float period = 0.0f);

}  // namespace engine
