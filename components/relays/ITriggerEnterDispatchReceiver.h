// The receiver of trigger entries that `OnTriggerEnterDispatch` hands over.
#pragma once

namespace engine {
class Collider;
}

/// Implemented by a game component on the relay's object or a parent; called inside the engine's
/// contact dispatch after a physics step, where objects may be created and destroyed.
class ITriggerEnterDispatchReceiver {
 public:
  virtual ~ITriggerEnterDispatchReceiver() = default;
  /// `collider` entered the relay's trigger (never null).
  virtual void ProcessTriggerEnter(engine::Collider* collider) = 0;
};
