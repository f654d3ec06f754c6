// Shared fixture of the level feedback tests: a game scene through the gameplay manager with,
// on request, lives, progress thresholds, the sound and haptics singletons and both bridges, and
// what the mixer and the haptics backend recorded as text.
#pragma once

#include <string>

#include "components/audio/AudioManager.h"
#include "components/audio/AudioSFXData.h"
#include "components/audio/VibrationManager.h"
#include "core/testing/GameSceneTest.h"
#include "engine/testing/EngineTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/Haptics.h"
#include "interface/progression/AudioBridge.h"
#include "interface/progression/LivesBridge.h"
#include "interface/progression/LivesController.h"
#include "interface/progression/ProgressController.h"
#include "interface/progression/VibrationBridge.h"

namespace feedback_testing {

/// A record of a silent clip named `name`.
inline AudioSFXData Sound(const std::string& name) {
  AudioSFXData data;
  data.Clip = engine::Ref<engine::AudioClip>(engine::AudioClip::Create(name, 100, 1, 1000));
  return data;
}

/// The sounds played since the last call, space-separated clip names.
inline std::string Played() { return engine::testing::TakePlayedClips(); }

/// The haptic presets requested since the last call ("Success", "Warning", "Failure", else the
/// number), space-separated.
inline std::string Haptics() {
  engine::RecordingHapticsBackend* rec = engine::HapticsSystem::Current().recording();
  std::string out;
  for (const engine::HapticRequest& r : rec->requests) {
    std::string word;
    switch (r.preset) {
      case engine::HapticPreset::Success:
        word = "Success";
        break;
      case engine::HapticPreset::Warning:
        word = "Warning";
        break;
      case engine::HapticPreset::Failure:
        word = "Failure";
        break;
      default:
        word = std::to_string(static_cast<int>(r.preset));
        break;
    }
    out += (out.empty() ? "" : " ") + word;
  }
  rec->requests.clear();
  return out;
}

/// Options first, then `LoadFeedback()`; the first level is then running.
class FeedbackSceneTest : public core_testing::GameSceneTest {
 public:
  bool withLives = true;
  bool withProgress = true;
  bool withAudio = true;
  bool withVibration = true;
  bool withAudioBridge = true;
  bool withVibrationBridge = true;
  /// Runs after the feedback objects exist and before anything wakes.
  std::function<void()> configureFeedback;

  LivesController* lives = nullptr;
  ProgressController* progress = nullptr;
  AudioManager* audio = nullptr;
  VibrationManager* vibration = nullptr;
  AudioBridge* audioBridge = nullptr;
  VibrationBridge* vibrationBridge = nullptr;

  /// Loads the scene, starts the first level (unless told not to) and clears what that recorded.
  void LoadFeedback(bool startLevel = true) {
    traceEvents = false;
    behaviourCount = 1;
    configure = [this] { BuildFeedback(); };
    Load();
    if (!startLevel) return;
    manager->GoToSetup();
    Played();
    Haptics();
    core_testing::TraceText(true);
  }

 private:
  void BuildFeedback() {
    using engine::GameObject;
    if (withLives) {
      GameObject* go = GameObject::Create("Lives");
      lives = go->AddComponent<LivesController>();
      go->AddComponent<LivesBridge>();
    }
    if (withProgress) {
      progress = GameObject::Create("Progress")->AddComponent<ProgressController>();
      progress->ProgressPointValues = {0.25f, 0.5f};
      progress->ProgressPointsPassed = {false, false};
    }
    if (withAudio) {
      GameObject* go = GameObject::Create("Audio");
      audio = go->AddComponent<AudioManager>();
      auto* effects = GameObject::Create("Effects", go->transform())->AddComponent<engine::AudioSource>();
      effects->set_playOnAwake(false);
      audio->AudioSourceEffects = engine::Ref<engine::AudioSource>(effects);
    }
    if (withVibration) vibration = GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    if (withAudioBridge) {
      audioBridge = GameObject::Create("AudioBridge")->AddComponent<AudioBridge>();
      audioBridge->SFXGameStart = Sound("start");
      audioBridge->SFXGameOver = Sound("over");
      audioBridge->SFXGameWon = Sound("won");
      audioBridge->SFXGameWonPerfect = Sound("perfect");
      audioBridge->SFXDifferenceProgress = Sound("point");
      audioBridge->SFXOnLifeLost = Sound("lifeLost");
    }
    if (withVibrationBridge)
      vibrationBridge = GameObject::Create("VibrationBridge")->AddComponent<VibrationBridge>();
    if (configureFeedback) configureFeedback();
  }
};

}  // namespace feedback_testing
