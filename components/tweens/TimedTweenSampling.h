// Shared sampling rules of the timed tweens: curve reads that tolerate an unset curve,
// ping-pong phases that tolerate a zero period, and the frame time of either clock.
#pragma once

#include "engine/math/AnimationCurve.h"

/// Static helpers used by every timed tween routine.
struct TimedTweenSampling {
  /// `curve` at `t`; an unset curve reads 0 everywhere, like a curve without keys.
  static float Evaluate(const engine::AnimationCurvePtr& curve, float t);
  /// Phase in [0, 1] of `t` seconds in a loop of period `duration` seconds; with `mirrored`, every
  /// odd period runs backwards. A period of 0 or less (or a non-finite one) gives 0.
  static float PingPong(float t, float duration, bool mirrored);
  /// This frame's seconds: scaled when `useScaledTime`, else unscaled (runs on at time scale 0).
  static float FrameTime(bool useScaledTime);
};
