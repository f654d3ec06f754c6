// Connects the lives to the level: a full refill at every level start, game over at zero.
#pragma once

#include "engine/object/Component.h"

/// Subscribes when it starts; never unsubscribes (it lives as long as the scene).
class LivesBridge : public engine::Behaviour {
 public:
  /// Subscribes to the gameplay manager's level start and the controller's lost lives; a missing
  /// service is reported once and its half skipped.
  void Start() override;
  /// Refills the lives.
  void OnGameStart(int levelIndex);
  /// At 0 lives asks the gameplay manager for game over (which its prevent rules may refuse; the
  /// level then goes on at 0 lives).
  void OnLifeLost(int currentLives);
};
