// Clears the level's progress when a level starts.
#pragma once

#include "engine/object/Component.h"

/// Resets `ProgressController` at every level start. With the controller's own reset, a level
/// start resets twice, to the same result.
class ProgressBridge : public engine::Behaviour {
 public:
  /// Follows the gameplay manager's level start.
  void Start() override;
  /// Resets the scene's progress controller; without one, reports it once and skips.
  void OnGameStart(int levelIndex);
};
