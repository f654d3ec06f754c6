// Loses the level when anything touches this object in 2D.
#pragma once

#include "engine/object/Component.h"

/// Calls `GameplayManager::GameOver` on every 2D collision start and 2D trigger entry, without filter.
class OnCollision2DGameOver : public engine::Behaviour {
 public:
  /// A 2D collision began: game over.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// A 2D collider entered this trigger: game over.
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void CallGameOver();
};
