// The receiver of collisions that `OnCollisionEnterStayDispatch` hands over.
#pragma once

namespace engine {
class Collision;
}

/// Implemented by a game component on the relay's object or a parent; called inside the engine's
/// contact dispatch after a physics step, where objects may be created and destroyed.
class ICollisionDispatchReceiver {
 public:
  virtual ~ICollisionDispatchReceiver() = default;
  /// A collision began or lasted through a physics step; `collision` is valid for this call only.
  virtual void ProcessCollision(const engine::Collision& collision) = 0;
};
