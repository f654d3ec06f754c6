// Curve reads, ping-pong phases and frame times of the timed tweens.
#include "components/tweens/TimedTweenSampling.h"

#include <cmath>

#include "engine/runtime/Time.h"

// Keeps no state: each caller holds its own elapsed time and passes it in, and an unset curve or
// unusable period yields 0 instead of a failure.
float TimedTweenSampling::Evaluate(const engine::AnimationCurvePtr& curve, float t) {
  return curve ? curve->Evaluate(t) : 0.0f;
}

float TimedTweenSampling::PingPong(float t, float duration, bool mirrored) {
  // The negated test rejects NaN as well as 0 and below, before the division.
  if (!(duration > 0.0f) || !std::isfinite(duration) || !std::isfinite(t)) return 0.0f;
  const double periods = std::floor(static_cast<double>(t) / duration);
  // Rounding can put the quotient just outside [0, 1], hence the two clamps that follow.
  float u = static_cast<float>((t - periods * duration) / duration);
  if (u < 0.0f) u = 0.0f;
  if (u > 1.0f) u = 1.0f;
  if (mirrored && static_cast<long long>(periods) % 2 != 0) u = 1.0f - u;
  return u;
}

float TimedTweenSampling::FrameTime(bool useScaledTime) {
  return useScaledTime ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
}
