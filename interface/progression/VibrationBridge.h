// Preset haptics for a lost life, a loss and a win; no game code calls it.
#pragma once

#include "components/audio/VibrationManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Listens, per switch read once when it starts, to the lives controller and the gameplay manager;
/// every haptic goes through `VibrationManager::Vibrate`, which honours the player's switch. Without
/// a `VibrationManager` in the scene the bridge reports it once and does nothing.
class VibrationBridge : public engine::Behaviour {
 public:
  /// The haptics singleton found at start.
  engine::Ref<VibrationManager> _vm;
  /// Vibrate when a life is lost while lives remain (read at start only).
  bool VibrateOnLifeLost = true;
  /// Preset of a lost life.
  HapticPreset LifeLostHapticType = HapticPreset::Warning;
  /// Vibrate at a loss (read at start only).
  bool VibrateOnGameOver = true;
  /// Preset of a win.
  HapticPreset GameWonHapticType = HapticPreset::Success;
  /// Vibrate at a win (read at start only).
  bool VibrateOnGameWon = true;
  /// Preset of a loss.
  HapticPreset GameOverHapticType = HapticPreset::Failure;

  /// Looks up the haptics singleton and subscribes for each switch that is set, once.
  void Start() override;

  /// `LifeLostHapticType` while `newLives` > 0.
  void OnLifeLost(int newLives);
  /// `GameOverHapticType`.
  void OnGameOver(int currentLevelIndex);
  /// `GameWonHapticType`, whatever the lives.
  void OnGameWon(int levelIndex);
};
