// Measures the frame rate as the average, over each interval, of the time scale divided by the
// scaled frame time.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"

/// `FPS` is renewed once per `UpdateInterval`; a paused game (time scale 0) measures 0.
class FPSCounter : public engine::Behaviour {
 public:
  /// The last measured rate, frames per second (0 before the first measurement).
  float FPS = 0.0f;
  /// Seconds per measurement (scaled time; real time while paused).
  float UpdateInterval = 0.5f;
  /// Sum of the rates of the frames of the current interval.
  float accum = 0.0f;
  /// Frames of the current interval.
  std::int32_t frames = 0;
  /// Seconds left of the current interval.
  float timeleft = 0.0f;

  void Start() override;
  void Update() override;
};
