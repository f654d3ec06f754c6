// The optional layer filter the contact relays share.
#pragma once

#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"

/// True when the contact passes: the filter is off, or the other object's layer is in `mask`.
/// A missing object (destroyed within the step) never passes a filter that is on.
inline bool RelayPassesLayerFilter(bool useFilter, engine::LayerMask mask, const engine::GameObject* other) {
  if (!useFilter) return true;
  return other && PhysicsUtilityZyr::IsInLayerMask(other, mask);
}
