// A scene object that lives only until the level stops or is unset.
#pragma once

#include "engine/object/Component.h"

/// Registers with `GameplayRegisteredObjectManager` when it wakes and unregisters when it is
/// destroyed (not while the application quits). Its object is destroyed at the end of the
/// frame of the manager's next `Stop` (or `Unsetup`) when `ShouldBeDestroyedOnStop`, else of
/// the next `Unsetup`. The flag is not to change while registered.
class GameplayRegisteredObject : public engine::Behaviour {
 public:
  /// Destroyed at the next stop; when off, at the next unsetup only.
  bool ShouldBeDestroyedOnStop = true;

  /// Registers with the manager.
  void Awake() override;
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unregisters, unless quitting (or the manager is already gone).
  void OnDestroy() override;

 private:
  bool _isQuitting = false;
};
