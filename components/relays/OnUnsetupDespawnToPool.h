// Returns its object to the pool whenever the gameplay manager unsets the level.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Pooled level object that goes back to `Pool` at every unset-up.
class OnUnsetupDespawnToPool : public engine::Behaviour {
 public:
  /// Put the object under the pool when it is despawned.
  bool ReparentToPoolOnDespawn = true;
  /// The own transform, taken when the component wakes.
  engine::Ref<engine::Transform> _myTransform;

  /// Takes the own transform and subscribes to `GameplayManager::OnUnsetup` for the rest of its life.
  void Awake() override;
  /// Marks the quit, so teardown does not unsubscribe.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Leaves `OnUnsetup`, so destroyed instances do not pile up in the manager's listener list.
  void OnDestroy() override;
  /// Despawns the object to the pool while active and enabled, whatever the argument.
  void HandleUnsetup(bool isQuittingGameplay);

 private:
  bool _isQuitting = false;
};
