// Length scaling of a pole segment.
#include "levels/meshes/BendingPoleSegment.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Stretches one segment to its length and shrinks its joint by the same factor, so a joint below
// the stretched part keeps its size.
void BendingPoleSegment::SetLength(float len) {
  if (LengthTransform) LengthTransform->set_localScale(engine::Vector3(1.0f, 1.0f, len));
  if (!JointTransform) return;
  if (len == 0.0f) {
    engine::Log::Error("BendingPoleSegment - a length of 0 cannot unstretch the joint; its scale stays",
                       this);
    return;
  }
  engine::Vector3 scale = JointTransform->localScale();
  // Divides the current scale: length 5 turns 1 into 0.2, and a second call would give 0.04. Setup
  // calls this once per fresh copy.
  scale.z /= len;
  JointTransform->set_localScale(scale);
}

ENGINE_REGISTER_TYPE(BendingPoleSegment) {
  using C = BendingPoleSegment;
  type.Base<engine::Behaviour>();
  type.Field("LengthTransform", &C::LengthTransform);
  type.Field("EndTransform", &C::EndTransform);
  type.Field("JointTransform", &C::JointTransform);
}
