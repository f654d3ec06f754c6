// Designer command that fires a registered burst emitter by ID with a rotation taken from a
// reference object or a fixed rotation.
#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

/// Fires the `ParticleSystemEmit` registered under `ID`, always positioned and rotated.
class ParticleSystemEmitInvokerAdvanced : public engine::Behaviour {
 public:
  /// The registry key fired.
  std::string ID = "ID";
  /// Gives the rotation (unless `UseCustomRotation`) and the position of `Emit()`; the own transform when
  /// first placed, and when empty at run time (with a warning).
  engine::Ref<engine::Transform> ReferenceTransform;
  /// Rotate by `CustomRotation` instead of the reference's world rotation.
  bool UseCustomRotation = false;
  /// Euler angles in degrees.
  engine::Vector3 CustomRotation;
  /// The own transform (filled when first placed, and on first use when empty).
  engine::Ref<engine::Transform> _myTransform;

  /// Fills `ReferenceTransform` and `_myTransform` from the own object.
  void Reset();
  /// Fires `ID` at the reference's world position.
  void Emit();
  /// Fires `ID` at the world position.
  void Emit(const engine::Vector3& position);
  /// Fires `ID` at this object's world position.
  void EmitWithMyPosition();

 private:
  engine::Transform* Reference();
  engine::Quaternion Rotation();
};
