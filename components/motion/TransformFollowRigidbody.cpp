// The transform that follows a rigid body on chosen axes.
#include "components/motion/TransformFollowRigidbody.h"

#include "engine/reflect/TypeRegistry.h"

// Copies selected coordinates of a physics body to a transform, once per physics step. It starts
// from the transform's own position, so axes that are not named pass through unchanged.
void TransformFollowRigidbody::FixedUpdate() {
  if (!MyTransform || !RBTarget) return;
  const engine::Vector3 body = RBTarget->position();
  engine::Vector3 p = MyTransform->position();
  const FollowAxes a = CurrentFollowAxes;
  // For XZ, body (1, 2, 3) and transform (7, 8, 9) give (1, 8, 3). A new enumerator must be added
  // to each test whose axis it includes.
  if (a == FollowAxes::X || a == FollowAxes::XY || a == FollowAxes::XZ || a == FollowAxes::XYZ) p.x = body.x;
  if (a == FollowAxes::Y || a == FollowAxes::XY || a == FollowAxes::YZ || a == FollowAxes::XYZ) p.y = body.y;
  if (a == FollowAxes::Z || a == FollowAxes::XZ || a == FollowAxes::YZ || a == FollowAxes::XYZ) p.z = body.z;
  MyTransform->set_position(p);
}

ENGINE_ENUM_VALUES(TransformFollowRigidbody::FollowAxes, X, Y, Z, XY, XZ, YZ, XYZ)

ENGINE_REGISTER_TYPE(TransformFollowRigidbody) {
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &TransformFollowRigidbody::MyTransform);
  type.Field("RBTarget", &TransformFollowRigidbody::RBTarget);
  type.Field("CurrentFollowAxes", &TransformFollowRigidbody::CurrentFollowAxes);
}
