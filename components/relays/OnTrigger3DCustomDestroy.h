// Asks whatever enters this 3D trigger to destroy itself through its `ICustomDestroy`.
#pragma once

#include "engine/object/Component.h"

/// 3D trigger destroyer: the first `ICustomDestroy` on the entering object or its parents gets
/// `CustomDestroy(false)`; objects without one are left alone.
class OnTrigger3DCustomDestroy : public engine::Behaviour {
 public:
  /// A 3D collider entered this trigger.
  void OnTriggerEnter(engine::Collider* other) override;
};
