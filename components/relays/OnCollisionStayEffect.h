// Raises events every physics step while a collision with the chosen layers lasts.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Collision;
}

/// Lasting-collision events.
class OnCollisionStayEffect : public engine::Behaviour {
 public:
  /// Only collisions with `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;
  /// Raised every physics step of a passing lasting collision.
  engine::WiredEvent<> OnCollisionStayEvent;
  /// Code event raised right after `OnCollisionStayEvent`; the report is valid during the call.
  SafeEvent<const engine::Collision&> OnCollisionStayEventCollision;

  /// Filters the contact and raises both events.
  void OnCollisionStay(const engine::Collision& collision) override;
};
