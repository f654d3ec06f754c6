// What a haptics request carries, the backend that receives it and the recording backend.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Preset haptic types. Scenes store these numbers: keep them.
enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

/// One request as the backend receives it.
struct HapticRequest {
  /// What was asked.
  enum class Kind { Preset, Pattern, Continuous, StopContinuous };
  /// Which call made the request.
  Kind kind = Kind::Preset;
  /// The preset (`Preset`), or the fallback for devices without advanced haptics (`Pattern`, `Continuous`).
  HapticPreset preset = HapticPreset::None;
  /// `Preset`: a plain vibration may stand in on devices without preset haptics.
  bool allowPlainVibrationFallback = false;
  /// `Pattern`: the iOS pattern text, as given.
  std::string iosPatternJson;
  /// `Pattern`: Android timings in milliseconds.
  std::vector<long long> androidTimingsMs;
  /// `Pattern`: one Android amplitude (0–255) per timing.
  std::vector<int> androidAmplitudes;
  /// `Pattern`: index in the timings to repeat from, −1 to play once.
  int repeatIndex = -1;
  /// `Continuous`: strength, [0, 1].
  float intensity = 0.0f;
  /// `Continuous`: crispness, [0, 1].
  float sharpness = 0.0f;
  /// `Continuous`: length, seconds of unscaled time.
  float durationSeconds = 0.0f;
  /// Unscaled time of the request.
  double time = 0.0;
};

/// Receives the requests that pass the switch. Runs on the main thread inside the call.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  /// One request.
  virtual void Handle(const HapticRequest& request) = 0;
};

/// The default backend: remembers every request in order.
class RecordingHapticsBackend : public HapticsBackend {
 public:
  /// Appends the request.
  void Handle(const HapticRequest& request) override { requests.push_back(request); }
  /// Every request received.
  std::vector<HapticRequest> requests;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::HapticPreset, "HapticPreset")
