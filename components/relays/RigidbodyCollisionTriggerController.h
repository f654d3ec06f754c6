// Code events for collision starts and trigger entries of a body, optionally filtered by layer.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"

namespace engine {
class Collision;
}

/// Collision-start and trigger-enter code events.
class RigidbodyCollisionTriggerController : public engine::Behaviour {
 public:
  /// A passing collision began; the report is valid during the call.
  SafeEvent<const engine::Collision&> OnCollisionEnterEvent;
  /// A passing collider entered a trigger (the other collider).
  SafeEvent<engine::Collider*> OnTriggerEnterEvent;
  /// Only contacts with `Mask` layers count while on (default off).
  bool UseLayerMask = false;
  /// Layers that count (default all).
  engine::LayerMask Mask = -1;

  /// Raises `OnCollisionEnterEvent(collision)` for passing contacts.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// Raises `OnTriggerEnterEvent(other)` for passing colliders.
  void OnTriggerEnter(engine::Collider* other) override;
};
