// Turns collision starts into wired and code events, optionally filtered by layer and by `CustomID`.
#pragma once

#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Collision;
}

/// Collision-start events; the first passing contact also raises the "first" events, once per life.
class OnCollisionEnterOstrelEvent : public engine::Behaviour {
 public:
  /// Only collisions with `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;
  /// Only objects whose first `CustomID` (own object or parents) has an ID in `CustomIDList` count.
  bool UseCustomIDFilter = false;
  /// IDs that count while `UseCustomIDFilter` is on.
  std::vector<std::string> CustomIDList;
  /// Raised at the first passing collision only.
  engine::WiredEvent<> OnFirstCollisionEnterEvent;
  /// Raised at every passing collision.
  engine::WiredEvent<> OnCollisionEnterEvent;
  /// Code event of every passing collision, after the wired ones; the report is valid during the call.
  SafeEvent<const engine::Collision&> OnCollisionEnterEventCollision;
  /// The first contact's world point, at the first passing collision only.
  OstrelEventVector3 OnFirstCollisionEnterPositionEvent;
  /// The first contact's world point, at every passing collision.
  OstrelEventVector3 OnCollisionEnterPositionEvent;
  /// Set by the first passing collision; never cleared.
  bool _didInvokeFirstCollisionEnter = false;

  /// Filters the contact and raises the events in order.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
