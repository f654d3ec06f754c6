// Sends whatever enters this trigger back to its spawner through its `IDespawnable`.
#pragma once

#include "engine/object/Component.h"

/// Despawn trigger: the first `IDespawnable` on the entering object or its parents gets
/// `ExecuteDespawn()`; objects without one are left alone.
class OnTriggerEnterDespawnDespawnable : public engine::Behaviour {
 public:
  /// A collider entered this trigger.
  void OnTriggerEnter(engine::Collider* other) override;
};
