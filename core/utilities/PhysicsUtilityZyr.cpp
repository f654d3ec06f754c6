// Layer-mask tests.
#include "core/utilities/PhysicsUtilityZyr.h"

#include <cstdint>

#include "engine/object/GameObject.h"

// Tests an object's layer bit in a mask; the double modulo folds any layer into 0 to 31 (−1
// becomes 31), which keeps the shift defined.
bool PhysicsUtilityZyr::IsInLayerMask(const engine::GameObject* go, engine::LayerMask mask) {
  const int layer = ((go->layer() % 32) + 32) % 32;
  return (static_cast<std::uint32_t>(mask.value) >> layer) & 1u;
}

bool PhysicsUtilityZyr::ContainsObjectLayer(engine::LayerMask mask, const engine::GameObject* go) {
  return IsInLayerMask(go, mask);
}
