// Connects the score to the level: a reset at a fresh play-through, the completion bonus on a
// win, the display brought up to date at the end, and display steps in between.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Subscribes when it starts; never unsubscribes.
class ScoreBridge : public engine::Behaviour {
 public:
  /// The cached bridge while it lives, else the first one in the loaded scenes; none is created.
  static engine::Ref<ScoreBridge> Instance();

  /// Size of one display step, before the level factor.
  std::int32_t ScoreDelayedValue = 1;
  /// Add the completion bonus on a win.
  bool CanGiveScoreOnWin = true;
  /// Fixed part of the completion bonus.
  std::int32_t ScoreOnLevelCompleteTotal = 0;
  /// Bonus per life left.
  std::int32_t ScoreOnLevelCompletePerLife = 100;
  /// Display-step factor on an ordinary level.
  std::int32_t ScoreFactorDefault = 1;
  /// Display-step factor on a bonus level.
  std::int32_t ScoreFactorOnBonusLevel = 5;

  /// `ScoreFactorOnBonusLevel` on a bonus level of the level manager, else `ScoreFactorDefault`.
  std::int32_t CurrentLevelScoreFactor() const;
  /// One display step towards the current score (stopping there); nothing when the display is there.
  void AddDelayedValueToScore();
  /// A fresh play-through (both flags false) resets the score and the display.
  void OnSetupGameplayDone(bool didWin, bool keepScore);
  /// Adds `ScoreOnLevelCompleteTotal` + `ScoreOnLevelCompletePerLife` × lives left (saturated) when
  /// `CanGiveScoreOnWin`, then shows the current score.
  void OnGameWon(int levelIndex);
  /// Shows the current score.
  void OnGameOver(int levelIndex);

  /// Subscribes to the gameplay manager's events (a missing manager is reported once).
  void Start() override;
};
