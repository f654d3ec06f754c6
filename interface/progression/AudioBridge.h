// Sound effects for the level's events: start, loss, win (a separate one for a win without a
// lost life), passed progress points and lost lives; no game code calls it.
#pragma once

#include "components/audio/AudioSFXData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class AudioManager;
class LivesController;

/// Listens to the gameplay manager, the progress controller and the lives controller found when it
/// starts (one created later is not heard) and plays a record for each event. Volume and mute belong
/// to `AudioManager`; without one in the scene the bridge reports it once and plays nothing.
class AudioBridge : public engine::Behaviour {
 public:
  /// Level start.
  AudioSFXData SFXGameStart;
  /// Loss.
  AudioSFXData SFXGameOver;
  /// Win with a life lost, or in a scene without lives.
  AudioSFXData SFXGameWon;
  /// Win with all lives left.
  AudioSFXData SFXGameWonPerfect;
  /// One or more progress points passed by one set.
  AudioSFXData SFXDifferenceProgress;
  /// A life lost while lives remain (the last one is left to the loss sound).
  AudioSFXData SFXOnLifeLost;

  /// Subscribes to the scene's services and looks up the sound singleton, once.
  void Start() override;

  /// Plays `SFXGameStart`.
  void OnGameStart(int levelIndex);
  /// Plays `SFXGameOver`.
  void OnGameOver(int levelIndex);
  /// Plays `SFXGameWonPerfect` when the lives controller reports all lives left, else `SFXGameWon`.
  void OnGameWon(int levelIndex);
  /// Plays `SFXDifferenceProgress`.
  void OnReportDifferenceAchieved();
  /// Plays `SFXOnLifeLost` while `currentLives` > 0.
  void OnLifeLost(int currentLives);
  /// Plays `data` through the sound singleton found at start (nothing without one).
  void PlayAudioSFXData(const AudioSFXData& data);

 private:
  engine::Ref<LivesController> _livesManager;
  engine::Ref<AudioManager> _audioManager;
};
