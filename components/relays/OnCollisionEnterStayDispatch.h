// Hands collisions on this object to an `ICollisionDispatchReceiver` on it or a parent.
#pragma once

#include "components/relays/ICollisionDispatchReceiver.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"

/// Collision relay to game code; disables itself when no receiver is found.
class OnCollisionEnterStayDispatch : public engine::Behaviour {
 public:
  /// The receiver, looked up on the own object or its nearest parent when enabled.
  engine::Ref<ICollisionDispatchReceiver> Receiver;
  /// Only collisions with `LayerMaskFilter` layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default none).
  engine::LayerMask LayerMaskFilter;
  /// Hand over collision starts.
  bool InvokeEnter = true;
  /// Hand over every physics step of a lasting collision.
  bool InvokeStay = true;

  /// Looks the receiver up; disables the component when there is none.
  void OnEnable() override;
  /// With `InvokeEnter`: `Receiver.ProcessCollision`.
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// With `InvokeStay`: `Receiver.ProcessCollision`.
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void Dispatch(const engine::Collision& collision);
};
