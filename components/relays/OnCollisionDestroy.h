// Destroys its object one frame after a collision with something on the chosen layers.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

/// Collision-started self-destruction with a warning event just before.
class OnCollisionDestroy : public engine::Behaviour {
 public:
  /// Only collisions with these layers count while on (default off).
  bool UseLayerMaskFilter = false;
  /// Layers that count (default all).
  engine::LayerMask LayerMask = -1;
  /// Raised on every counted collision, before the destruction is scheduled.
  engine::WiredEvent<> OnBeforeDestroy;

  /// Raises `OnBeforeDestroy` and starts a one-frame routine that destroys the object.
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine DestroyCRT();
};
