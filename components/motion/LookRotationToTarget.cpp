// The in-plane turn towards a target.
#include "components/motion/LookRotationToTarget.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a flat object by borrowing LookAt for the direction and then discarding all but one angle.
// The target point is first moved into the plane through the source that is perpendicular to the
// chosen axis, which also serves as the up direction.
void LookRotationToTarget::Update() {
  if (!SourceTransform || !TargetTransform) return;
  const engine::Vector3 source = SourceTransform->position();
  engine::Vector3 aim = TargetTransform->position();
  engine::Vector3 up;
  switch (AlignmentAxis) {
    case AllignmentAxis::X:
      aim.x = source.x;
      up = engine::Vector3::right();
      break;
    case AllignmentAxis::Y:
      aim.y = source.y;
      up = engine::Vector3::up();
      break;
    case AllignmentAxis::Z:
      aim.z = source.z;
      up = engine::Vector3::forward();
      break;
    case AllignmentAxis::Custom: {
      const engine::Vector3 n = CustomAxis.normalized();
      // Removes the part of the offset that lies along the axis. With n (0, 1, 0), source (0, 1,
      // 0) and aim (3, 5, 0), the dot product is 4 and aim becomes (3, 1, 0).
      aim = aim - n * engine::Vector3::Dot(aim - source, n);
      up = CustomAxis;
      break;
    }
  }
  SourceTransform->LookAt(aim, up);
  // Must follow LookAt, which has just rewritten the rotation being read. A local z of 30 with the
  // default offset of 90 gives 120.
  const float z = SourceTransform->localEulerAngles().z + RotationOffset;
  SourceTransform->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, z));
}

ENGINE_ENUM_VALUES(LookRotationToTarget::AllignmentAxis, X, Y, Z, Custom)

ENGINE_REGISTER_TYPE(LookRotationToTarget) {
  type.Base<engine::Behaviour>();
  type.Field("AlignmentAxis", &LookRotationToTarget::AlignmentAxis);
  type.Field("CustomAxis", &LookRotationToTarget::CustomAxis);
  type.Field("SourceTransform", &LookRotationToTarget::SourceTransform);
  type.Field("TargetTransform", &LookRotationToTarget::TargetTransform);
  type.Field("RotationOffset", &LookRotationToTarget::RotationOffset);
}
