// Shared helpers of the sound and haptics tests: a sound manager with its two sources, short
// clips, and what the mixer, the preferences journal and the haptics backend recorded, as text.
#pragma once

#include <cmath>
#include <string>

#include "components/audio/AudioManager.h"
#include "components/audio/AudioSingleEffectPitchBridge.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Format.h"
#include "engine/haptics/Haptics.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/testing/EngineTest.h"

namespace audio_testing {

/// A number rounded to 4 decimals in its shortest form ("0.25", "1").
inline std::string Num(float v) { return engine::FormatNumber(std::round(v * 10000.0f) / 10000.0f); }

/// Fixture: a fresh runtime with an empty pitch-player dictionary.
class AudioTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override { AudioSingleEffectPitchBridge::IDToAudioEffectBridgeDictionary.clear(); }
  void TearDown() override { AudioSingleEffectPitchBridge::IDToAudioEffectBridgeDictionary.clear(); }

  /// A silent clip of `seconds` (1000 frames per second).
  static engine::AudioClip* Clip(const std::string& name, float seconds = 1.0f) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
  }

  /// A source that does not play by itself, on a new object `name`.
  engine::AudioSource* Source(const std::string& name, engine::Transform* parent = nullptr) {
    auto* source = Make(name, parent)->AddComponent<engine::AudioSource>();
    source->set_playOnAwake(false);
    return source;
  }

  /// A manager on "Audio" with the sources "Music" and "Effects" set before it wakes.
  AudioManager* MakeManager(bool withSources = true) {
    engine::GameObject* go = Make("Audio");
    go->SetActive(false);
    auto* manager = go->AddComponent<AudioManager>();
    if (withSources) {
      music = Source("Music", go->transform());
      effects = Source("Effects", go->transform());
      manager->AudioSourceMusic = engine::Ref<engine::AudioSource>(music);
      manager->AudioSourceEffects = engine::Ref<engine::AudioSource>(effects);
    }
    go->SetActive(true);  // wakes: loads and writes back the volume and the switch
    return manager;
  }

  /// Every voice started so far, "clip@source:gain" (with "/p<pitch>" when the pitch is not 1),
  /// space-separated; cleared when `clear`.
  std::string Played(bool clear = true) {
    engine::RecordingAudioBackend* rec = engine::AudioSystem::Current().recording();
    std::string out;
    for (const engine::AudioPlayRecord& r : rec->played()) {
      if (!out.empty()) out += ' ';
      out += r.clip + "@" + r.source + ":" + Num(r.gain);
      if (r.pitch != 1.0f) out += "/p" + Num(r.pitch);
    }
    if (clear) rec->Clear();
    return out;
  }

  /// The preference writes since the last call, "key=value" space-separated (saves left out).
  std::string Written() {
    std::string out;
    for (const engine::PrefsJournalEntry& e : rt->prefs().journal()) {
      if (e.kind != engine::PrefsJournalEntry::Set) continue;
      if (!out.empty()) out += ' ';
      out += e.key + "=" + e.value;
    }
    rt->prefs().ClearJournal();
    return out;
  }

  /// The haptic requests since the last call, one word each ("Preset:4", "Continuous:0.5,1,2:6",
  /// "Pattern:{}:0,50:0,255:-1:4", "Stop"), space-separated.
  std::string Haptics() {
    engine::RecordingHapticsBackend* rec = engine::HapticsSystem::Current().recording();
    std::string out;
    for (const engine::HapticRequest& r : rec->requests) {
      if (!out.empty()) out += ' ';
      const std::string preset = std::to_string(static_cast<int>(r.preset));
      switch (r.kind) {
        case engine::HapticRequest::Kind::Preset:
          out += "Preset:" + preset + (r.allowPlainVibrationFallback ? "+plain" : "");
          break;
        case engine::HapticRequest::Kind::Continuous:
          out += "Continuous:" + Num(r.intensity) + "," + Num(r.sharpness) + "," + Num(r.durationSeconds) +
                 ":" + preset;
          break;
        case engine::HapticRequest::Kind::Pattern: {
          std::string timings, amplitudes;
          for (long long t : r.androidTimingsMs) timings += (timings.empty() ? "" : ",") + std::to_string(t);
          for (int a : r.androidAmplitudes) amplitudes += (amplitudes.empty() ? "" : ",") + std::to_string(a);
          out += "Pattern:" + r.iosPatternJson + ":" + timings + ":" + amplitudes + ":" +
                 std::to_string(r.repeatIndex) + ":" + preset;
          break;
        }
        case engine::HapticRequest::Kind::StopContinuous:
          out += "Stop";
          break;
      }
    }
    rec->requests.clear();
    return out;
  }

  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
};

}  // namespace audio_testing
