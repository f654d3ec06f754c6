// The wave shared by the oscillating components: a sine mapped onto [0, 1] and the phase shift taken
// from a rest position.
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

/// Stateless helpers of the sine family.
struct SineWave {
  /// 0.5 + 0.5 × sin(2π × `cyclesPerSecond` × (`time` + `timeOffset`)), in [0, 1]; times in seconds.
  /// A zero rate gives 0.5 for ever (no division anywhere).
  static float Unit(float cyclesPerSecond, float time, float timeOffset) {
    return 0.5f + 0.5f * std::sin(2.0f * engine::Mathf::PI * cyclesPerSecond * (time + timeOffset));
  }
  /// Seconds of phase shift: the length of `scale` × `position` taken per axis (−z and +z shift alike).
  static float PositionTimeOffset(const engine::Vector3& scale, const engine::Vector3& position) {
    return engine::Vector3(scale.x * position.x, scale.y * position.y, scale.z * position.z).magnitude();
  }
};
