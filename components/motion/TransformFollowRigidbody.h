// Moves a transform with a rigid body on chosen axes, in every physics step.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"

/// Every physics step the transform's world position takes the body's position on the named
/// axes and keeps its own on the others. Does nothing while either is missing.
class TransformFollowRigidbody : public engine::Behaviour {
 public:
  /// The axes taken from the body.
  enum class FollowAxes {
    X = 0,    ///< x.
    Y = 1,    ///< y.
    Z = 2,    ///< z.
    XY = 3,   ///< x and y.
    XZ = 4,   ///< x and z.
    YZ = 5,   ///< y and z.
    XYZ = 6,  ///< All three.
  };

  /// The transform moved.
  engine::Ref<engine::Transform> MyTransform;
  /// The body followed.
  engine::Ref<engine::Rigidbody> RBTarget;
  /// The axes taken from the body.
  FollowAxes CurrentFollowAxes = FollowAxes::Z;

  /// Follows.
  void FixedUpdate() override;
};

ENGINE_ENUM_NAME(TransformFollowRigidbody::FollowAxes, "TransformFollowRigidbody.FollowAxes")
