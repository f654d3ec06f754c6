// Hands visibility changes of this object's renderer to an `IVisibleChangeDispatchReceiver`.
#pragma once

#include "components/relays/IVisibleChangeDispatchReceiver.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Visibility relay to game code; disables itself when no receiver is found.
class OnVisibleChangeDispatch : public engine::Behaviour {
 public:
  /// The receiver, looked up on the own object or its nearest parent when enabled.
  engine::Ref<IVisibleChangeDispatchReceiver> Receiver;

  /// Looks the receiver up; disables the component when there is none.
  void OnEnable() override;
  /// `Receiver.VisibleChanged(true)`.
  void OnBecameVisible() override;
  /// `Receiver.VisibleChanged(false)`.
  void OnBecameInvisible() override;
};
