// Designer command that fires a registered burst emitter by ID, where it stands, at a given
// position or at the invoker's own place.
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

/// Fires the `ParticleSystemEmit` registered under `ID` (an unknown ID logs the registry's error).
class ParticleSystemEmitInvoker : public engine::Behaviour {
 public:
  /// The registry key fired.
  std::string ID = "ID";
  /// The own transform (filled when first placed, and on first use when empty).
  engine::Ref<engine::Transform> _myTransform;

  /// Fills `_myTransform` from the own object.
  void Reset();
  /// Fires `ID` where its emitter stands.
  void Emit();
  /// Fires `ID` at the world position.
  void Emit(const engine::Vector3& position);
  /// Fires `ID` at this object's world position.
  void EmitWithMyPosition();
  /// Fires `ID` at this object's world position and rotation.
  void EmitWithMyPositionAndRotation();

 private:
  engine::Transform* MyTransform();
};
