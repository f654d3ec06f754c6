// Haptic requests: the switch, argument checks, and the continuous haptic's end time.
#include "engine/haptics/Haptics.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Requests share one path: a static call looks up the current runtime's HapticsSystem, returns if
// the switch is off, checks or clamps its arguments, and passes a HapticRequest to Send, which
// calls the backend directly. The switch, the backend and the end time belong to that runtime's
// service. The backend reports nothing back, so whether a continuous haptic is playing is worked
// out from the stored end time alone.
float Clamp01OrZero(float v) {
  // NaN needs its own test: it fails both comparisons and would be returned unchanged.
  if (std::isnan(v) || v <= 0.0f) return 0.0f;
  return v >= 1.0f ? 1.0f : v;
}

bool KnownPreset(HapticPreset p) {
  int n = static_cast<int>(p);
  // Relies on None having the highest number; a preset numbered above it would be refused.
  return n >= 0 && n <= static_cast<int>(HapticPreset::None);
}

double Now() { return Runtime::Current().unscaledTime(); }

}  // namespace

// Installs the recorder at once, so backend_ is not null when Send dereferences it.
HapticsSystem::HapticsSystem() { SetBackend(nullptr); }

HapticsSystem& HapticsSystem::Current() { return Runtime::Current().Service<HapticsSystem>(); }

void HapticsSystem::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  if (backend) {
    recording_ = nullptr;
    backend_ = std::move(backend);
  } else {
    auto rec = std::make_unique<RecordingHapticsBackend>();
    // recording_ does not own the recorder. It is taken before the move, which leaves rec null.
    recording_ = rec.get();
    backend_ = std::move(rec);
  }
}

void HapticsSystem::Send(HapticRequest request) {
  // Overwrites whatever time the caller had set.
  request.time = Now();
  backend_->Handle(request);
}

void Haptics::PlayPreset(HapticPreset preset, bool allowPlainVibrationFallback) {
  auto& sys = HapticsSystem::Current();
  if (!sys.enabled) return;
  if (!KnownPreset(preset)) {
    Log::Error("Haptics: unknown preset " + std::to_string(static_cast<int>(preset)) + "; nothing plays.");
    return;
  }
  HapticRequest r;
  r.kind = HapticRequest::Kind::Preset;
  r.preset = preset;
  r.allowPlainVibrationFallback = allowPlainVibrationFallback;
  sys.Send(std::move(r));
}

void Haptics::PlayPattern(const std::string& iosPatternJson, const std::vector<long long>& androidTimingsMs,
                          const std::vector<int>& androidAmplitudes, int repeatIndex,
                          HapticPreset fallbackPreset) {
  auto& sys = HapticsSystem::Current();
  if (!sys.enabled) return;
  // Android's own call throws on each of these, so they never reach a device.
  std::string problem;
  // With three timings the repeat index may be -1 to 2. Two empty lists pass with -1, but 0 is
  // already out of range.
  if (androidTimingsMs.size() != androidAmplitudes.size()) {
    problem = "has " + std::to_string(androidTimingsMs.size()) + " timings and " +
              std::to_string(androidAmplitudes.size()) + " amplitudes";
  } else if (repeatIndex < -1 || repeatIndex >= static_cast<int>(androidTimingsMs.size())) {
    problem = "repeats from index " + std::to_string(repeatIndex) + ", outside its timings";
  } else {
    for (long long t : androidTimingsMs)
      if (t < 0) problem = "holds a negative timing";
    for (int a : androidAmplitudes)
      if (a < 0 || a > 255) problem = "holds an amplitude outside 0-255";
  }
  if (!problem.empty()) {
    Log::Error("Haptics: the Android pattern " + problem + "; playing the fallback preset instead.");
    // The iOS pattern is not sent either; the preset replaces the whole request.
    PlayPreset(fallbackPreset, false);
    return;
  }
  HapticRequest r;
  r.kind = HapticRequest::Kind::Pattern;
  r.preset = fallbackPreset;
  r.iosPatternJson = iosPatternJson;
  r.androidTimingsMs = androidTimingsMs;
  r.androidAmplitudes = androidAmplitudes;
  r.repeatIndex = repeatIndex;
  sys.Send(std::move(r));
}

void Haptics::PlayContinuous(float intensity, float sharpness, float durationSeconds,
                             HapticPreset fallbackPreset) {
  auto& sys = HapticsSystem::Current();
  if (!sys.enabled) return;
  HapticRequest r;
  r.kind = HapticRequest::Kind::Continuous;
  r.preset = fallbackPreset;
  r.intensity = Clamp01OrZero(intensity);
  r.sharpness = Clamp01OrZero(sharpness);
  // An infinite length is kept, so such a haptic counts as playing until it is stopped or
  // replaced.
  r.durationSeconds = std::isnan(durationSeconds) || durationSeconds < 0.0f ? 0.0f : durationSeconds;
  // A new request replaces the previous end time, and a zero length clears it.
  sys.continuousEnd = r.durationSeconds > 0.0f ? Now() + r.durationSeconds : -1.0;
  sys.Send(std::move(r));
}

void Haptics::StopContinuous() {
  auto& sys = HapticsSystem::Current();
  if (!sys.enabled) return;
  sys.continuousEnd = -1.0;
  HapticRequest r;
  r.kind = HapticRequest::Kind::StopContinuous;
  sys.Send(std::move(r));
}

bool Haptics::isContinuousPlaying() {
  auto& sys = HapticsSystem::Current();
  // The end itself is excluded: started at 10 for 2 seconds, it plays at 11.9 but not at 12.
  return sys.continuousEnd >= 0.0 && Now() < sys.continuousEnd;
}

bool Haptics::enabled() { return HapticsSystem::Current().enabled; }

void Haptics::set_enabled(bool value) {
  auto& sys = HapticsSystem::Current();
  // Has to come before the switch changes, because StopContinuous sends nothing once it is off.
  if (!value && sys.enabled && isContinuousPlaying()) StopContinuous();
  sys.continuousEnd = value ? sys.continuousEnd : -1.0;
  sys.enabled = value;
}

}  // namespace engine

namespace {
// The lambda runs during static initialisation; the constant exists only to trigger it.
[[maybe_unused]] const bool kHapticPresetNames = [] {
  // The position is the registered number, so the order has to match the enum: LightImpact, at
  // index 4, is preset 4.
  const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
  for (int i = 0; i < 10; ++i) engine::EnumRegistry::Add("HapticPreset", names[i], i);
  return true;
}();
}  // namespace
