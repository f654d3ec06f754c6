// Haptic feedback: presets, patterns and continuous haptics behind a global switch, sent to a
// per-runtime backend; the default backend records every request (a desktop has no motor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/HapticsBackend.h"
#include "engine/runtime/Runtime.h"

namespace engine {

/// The per-runtime haptics state: the switch, the backend and the continuous haptic in progress.
class HapticsSystem : public RuntimeService {
 public:
  /// Starts with the switch on and the recording backend.
  HapticsSystem();
  /// The current runtime's haptics.
  static HapticsSystem& Current();
  /// Replaces the backend; null goes back to recording.
  void SetBackend(std::unique_ptr<HapticsBackend> backend);
  /// The backend in use.
  HapticsBackend& backend() { return *backend_; }
  /// The recording backend when it is the one in use, else null.
  RecordingHapticsBackend* recording() { return recording_; }

  /// The global switch (on by default).
  bool enabled = true;
  /// Unscaled time at which the continuous haptic in progress ends (−1: none).
  double continuousEnd = -1.0;

  /// Stamps the request with the time and hands it to the backend.
  void Send(HapticRequest request);

 private:
  std::unique_ptr<HapticsBackend> backend_;
  RecordingHapticsBackend* recording_ = nullptr;
};

/// Haptic requests of the current runtime. While the switch is off every request is dropped.
class Haptics {
 public:
  /// Plays a preset; `allowPlainVibrationFallback` lets devices without presets vibrate plainly.
  /// A number outside the presets (from bad data) is refused with an error.
  static void PlayPreset(HapticPreset preset, bool allowPlainVibrationFallback);
  /// Plays an advanced pattern: the iOS pattern text, and the Android timings (ms) with one
  /// amplitude (0–255) each, repeated from `repeatIndex` (−1: once). Timings and amplitudes of
  /// different counts, negative timings, amplitudes outside 0–255 or a repeat index outside the
  /// timings are refused with an error, and `fallbackPreset` plays instead.
  static void PlayPattern(const std::string& iosPatternJson, const std::vector<long long>& androidTimingsMs,
                          const std::vector<int>& androidAmplitudes, int repeatIndex,
                          HapticPreset fallbackPreset);
  /// Starts a continuous haptic: intensity and sharpness clamped to [0, 1] (NaN as 0), for
  /// `durationSeconds` of unscaled time (a negative or NaN length counts as 0).
  static void PlayContinuous(float intensity, float sharpness, float durationSeconds,
                             HapticPreset fallbackPreset);
  /// Asks the backend to stop any continuous haptic.
  static void StopContinuous();
  /// True while a continuous haptic plays.
  static bool isContinuousPlaying();
  /// The global switch; turning it off stops a continuous haptic in progress.
  static bool enabled();
  static void set_enabled(bool value);
};

}  // namespace engine
