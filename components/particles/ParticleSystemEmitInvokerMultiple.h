// Designer command that fires several registered burst emitters by ID, in list order.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Fires every ID of `IDList` like `ParticleSystemEmitInvoker` fires one; each entry succeeds or fails (with
/// the registry's error) on its own.
class ParticleSystemEmitInvokerMultiple : public engine::Behaviour {
 public:
  /// The registry keys fired, in order.
  std::vector<std::string> IDList;

  /// Fires each ID where its emitter stands.
  void Emit();
  /// Fires each ID at the world position.
  void Emit(const engine::Vector3& position);
  /// Fires each ID at this object's world position (read once, before the first entry).
  void EmitWithMyPosition();
  /// Fires each ID at this object's world position and rotation (read once, before the first entry).
  void EmitWithMyPositionAndRotation();
};
