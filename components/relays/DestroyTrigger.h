// Raises an event when its object is destroyed, by default only during gameplay.
#pragma once

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"

/// Destroy relay; silent while the application quits.
class DestroyTrigger : public engine::Behaviour {
 public:
  /// React only while a `GameplayManager` exists and is in gameplay.
  bool _allowOnlyInGameplay = true;
  /// Raised when the object is destroyed and the gameplay condition allows it.
  engine::WiredEvent<> OnDestroyEvent;
  /// True once the application quits.
  bool _isQuitting = false;

  /// Raises `OnDestroyEvent` when allowed.
  void OnDestroy() override;
  /// Marks the quit.
  void OnApplicationQuit() override { _isQuitting = true; }
};
