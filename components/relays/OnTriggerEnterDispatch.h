// Hands trigger entries on this object to an `ITriggerEnterDispatchReceiver` on it or a parent.
#pragma once

#include "components/relays/ITriggerEnterDispatchReceiver.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"

/// Trigger relay to game code; disables itself when no receiver is found.
class OnTriggerEnterDispatch : public engine::Behaviour {
 public:
  /// The receiver, looked up on the own object or its nearest parent when enabled.
  engine::Ref<ITriggerEnterDispatchReceiver> Receiver;
  /// Only colliders on `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;

  /// Looks the receiver up; disables the component when there is none.
  void OnEnable() override;
  /// `Receiver.ProcessTriggerEnter(other)` for passing colliders.
  void OnTriggerEnter(engine::Collider* other) override;
};
