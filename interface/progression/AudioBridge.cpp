// The level's sound effects.
#include "interface/progression/AudioBridge.h"

#include "components/audio/AudioManager.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/LivesController.h"
#include "interface/progression/ProgressController.h"
#include "interface/views/MissingService.h"

// Turns level events into sounds. At start it attaches one handler per event to whichever services
// exist, guarding each lookup on its own, so a scene lacking one service still hears the others.
// Most handlers pick a record and pass it to PlayAudioSFXData, which drops it when no audio
// manager was found; the lost-life handler plays its record directly and repeats that check
// itself. The two references cached here are what the handlers rely on later.
void AudioBridge::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnGameStart.AddListener(this, &AudioBridge::OnGameStart);
    manager->OnGameOver.AddListener(this, &AudioBridge::OnGameOver);
    manager->OnGameWon.AddListener(this, &AudioBridge::OnGameWon);
  }
  if (engine::Ref<ProgressController> progress = ProgressController::Instance())
    progress->OnReportProgressPointPassed.AddListener(this, &AudioBridge::OnReportDifferenceAchieved);
  // Kept as a member, unlike the other two event sources, because OnGameWon asks it about the
  // remaining lives at the moment of the win.
  _livesManager = LivesController::Instance();
  if (_livesManager) _livesManager->OnLifeLost.AddListener(this, &AudioBridge::OnLifeLost);
  _audioManager = AudioManager::Instance();
  if (!_audioManager) MissingService::Report(this, "AudioManager", "every sound of the bridge");
}

void AudioBridge::OnGameStart(int levelIndex) { PlayAudioSFXData(SFXGameStart); }

void AudioBridge::OnGameOver(int levelIndex) { PlayAudioSFXData(SFXGameOver); }

void AudioBridge::OnGameWon(int levelIndex) {
  // The null check comes first, so a scene without a lives controller falls through to the plain
  // win sound.
  PlayAudioSFXData(_livesManager && _livesManager->HasAllLives() ? SFXGameWonPerfect : SFXGameWon);
}

void AudioBridge::OnReportDifferenceAchieved() { PlayAudioSFXData(SFXDifferenceProgress); }

void AudioBridge::OnLifeLost(int currentLives) {
  // The record plays itself through the sound singleton; the bridge stays silent without the one it found.
  if (currentLives > 0 && _audioManager) SFXOnLifeLost.Play();
}

void AudioBridge::PlayAudioSFXData(const AudioSFXData& data) {
  if (_audioManager) _audioManager->PlayAudioSFXData(data);
}

ENGINE_REGISTER_TYPE(AudioBridge) {
  using C = AudioBridge;
  type.Base<engine::Behaviour>();
  type.Field("SFXGameStart", &C::SFXGameStart);
  type.Field("SFXGameOver", &C::SFXGameOver);
  type.Field("SFXGameWon", &C::SFXGameWon);
  type.Field("SFXGameWonPerfect", &C::SFXGameWonPerfect);
  type.Field("SFXDifferenceProgress", &C::SFXDifferenceProgress);
  type.Field("SFXOnLifeLost", &C::SFXOnLifeLost);
}
