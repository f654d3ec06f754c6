// Asks whatever enters this 2D trigger to destroy itself through its `ICustomDestroy`.
#pragma once

#include "engine/object/Component.h"

/// 2D trigger destroyer: the first `ICustomDestroy` on the entering object or its parents gets
/// `CustomDestroy(false)`; objects without one are left alone.
class OnTrigger2DCustomDestroy : public engine::Behaviour {
 public:
  /// A 2D collider entered this trigger.
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
