// Layer-mask membership tests.
#pragma once

#include "engine/object/LayerMask.h"

namespace engine {
class GameObject;
}

/// Stateless layer-mask tests.
class PhysicsUtilityZyr {
 public:
  /// True when the bit of the object's layer (modulo 32) is set in the mask.
  static bool IsInLayerMask(const engine::GameObject* go, engine::LayerMask mask);
  /// The same with the arguments swapped.
  static bool ContainsObjectLayer(engine::LayerMask mask, const engine::GameObject* go);
};
