// A pickup or gate of the evolution runner: the player's trigger contact applies its offset once.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Collider;
}

/// On pickups and gates, beside a trigger collider.
class FerrowakeEvolutionPickupController : public engine::Behaviour {
 public:
  /// Offset applied to the player's evolution count.
  int _evolutionStepOffset = 0;
  /// Destroy the pickup's object after the player met it.
  bool _destroySelfOnPlayerTriggerEnter = false;
  /// Raise `OnCollected` even when the stage did not change.
  bool _alwaysTrigger = false;
  /// Raised when the offset changed the stage, or always with `_alwaysTrigger`.
  engine::WiredEvent<> OnCollected;
  /// Set by the first contact with the player.
  bool _didTrigger = false;

  /// A collider of the player (or a child of it) applies the offset, once; others are ignored.
  void OnTriggerEnter(engine::Collider* other) override;
};
