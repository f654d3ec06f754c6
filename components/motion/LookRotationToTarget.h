// Turns a flat object towards a target within a plane, about its local z axis only.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"

/// Every frame, when both exist: the source looks at the target flattened onto the plane of the
/// alignment axis (up = that axis), then keeps only the z angle of its local rotation, turned
/// further by `RotationOffset` degrees (local x and y angles become 0).
class LookRotationToTarget : public engine::Behaviour {
 public:
  /// The axis whose plane the turn stays in.
  enum class AllignmentAxis {
    X = 0,       ///< World x.
    Y = 1,       ///< World y.
    Z = 2,       ///< World z.
    Custom = 3,  ///< `CustomAxis`.
  };

  /// The axis whose plane the turn stays in.
  AllignmentAxis AlignmentAxis = AllignmentAxis::Z;
  /// The axis for `Custom` (normalised for the projection, used as given for the up direction).
  engine::Vector3 CustomAxis;
  /// What is turned.
  engine::Ref<engine::Transform> SourceTransform;
  /// What it turns towards.
  engine::Ref<engine::Transform> TargetTransform;
  /// Degrees added to the local z angle.
  float RotationOffset = 90.0f;

  /// Turns the source.
  void Update() override;
};

ENGINE_ENUM_NAME(LookRotationToTarget::AllignmentAxis, "LookRotationToTarget.AllignmentAxis")
