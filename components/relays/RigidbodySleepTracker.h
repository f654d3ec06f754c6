// Puts one rigid body under the watch of the scene's `RigidbodySleepTrackerManager`.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

/// A watched body; registers when it wakes and leaves when destroyed.
class RigidbodySleepTracker : public engine::Behaviour {
 public:
  /// The watched body (the own one when first placed).
  engine::Ref<engine::Rigidbody> RB;

  /// Takes the own rigid body.
  void Reset();
  /// Registers with the manager (a warning when the scene has none).
  void Awake() override;
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unregisters from the manager while it still exists.
  void OnDestroy() override;

  /// True once the application quits.
  bool _isQuitting = false;
};
