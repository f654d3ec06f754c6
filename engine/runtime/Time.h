// Frame and fixed-step clocks of the current runtime, read like properties.
#pragma once

namespace engine {

/// Time of the current runtime. In headless runs "real time" is the unscaled simulated clock.
class Time {
 public:
  /// Seconds of scaled time since the last frame (`fixedDeltaTime` inside fixed steps).
  static float deltaTime();
  /// Seconds since the last frame, ignoring the time scale.
  static float unscaledDeltaTime();
  /// Scaled seconds since start (the fixed clock inside fixed steps).
  static float time();
  /// Unscaled seconds since start.
  static float unscaledTime();
  /// Unscaled seconds since the runtime started (the same clock headless).
  static float realtimeSinceStartup();
  /// Scale of game time; any value ≥ 0 (negative values are refused with an error).
  static float timeScale();
  static void set_timeScale(float value);
  /// Length of one fixed step, seconds (default 0.02).
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float value);
  /// Largest scaled time one frame feeds into fixed steps (default 0.3333).
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float value);
  /// Frames stepped so far (the first frame is 1).
  static int frameCount();
  /// Fixed-step delta (same as `fixedDeltaTime`).
  static float fixedTime();
  /// True while a fixed step runs.
  static bool inFixedTimeStep();
};

}  // namespace engine
