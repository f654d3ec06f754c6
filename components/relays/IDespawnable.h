// Objects a spawner made that know how to hand themselves back to it.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

/// Implemented by a game component on a spawned object or a parent of it.
class IDespawnable {
 public:
  /// The spawner's despawn call, given the scene object to despawn.
  using DespawnAction = std::function<void(engine::GameObject*)>;
  virtual ~IDespawnable() = default;
  /// Keeps the spawner's despawn call; runs when the spawner creates the object.
  virtual void Setup(DespawnAction despawnAction) = 0;
  /// Hands the object back through the kept call (a despawn trigger calls this).
  virtual void ExecuteDespawn() = 0;
};
