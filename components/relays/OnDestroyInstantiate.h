// Leaves a copy of a template where its object was destroyed.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// Spawns `Prefab` at the object's position when the object is destroyed; nothing while its scene is being
/// unloaded or the application quits, where the copy could not outlive the teardown.
class OnDestroyInstantiate : public engine::Behaviour {
 public:
  /// The template copied (nothing when empty).
  engine::Ref<engine::GameObject> Prefab;

  /// Marks the quit: nothing is spawned while the application tears down.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Instantiates `Prefab` at the object's world position, no rotation, no parent, in the active scene.
  void OnDestroy() override;

 private:
  bool _isQuitting = false;
};
