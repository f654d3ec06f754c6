// The local-space ray beam.
#include "levels/lines/LineRendererRaycastWorld.h"

#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"

// Measures how far a ray gets along a transform's forward axis and writes that as the length of a
// two-point line on the z axis. The cast uses world position and direction, but only the length
// reaches the points, so they do not change when the transform moves without changing the
// distance. FixedUpdate repeats this once both references are set.
void LineRendererRaycastWorld::Reset() {
  CastTransform = engine::Ref<engine::Transform>(transform());
  LR = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineRendererRaycastWorld::CustomUpdate() {
  if (!CastTransform || !LR) return;
  engine::RaycastHit hit;
  const bool hitSomething = engine::Physics::Raycast(CastTransform->position(), CastTransform->forward(), hit,
                                                     MaxCastDistance, Mask, TriggerQueryMode);
  // The offset applies to hits alone: a hit at 12 with an offset of 0.5 gives 12.5, while a miss
  // gives 100 with the default distance.
  const float length = hitSomething ? hit.distance() + CastDistanceLengthOffset : MaxCastDistance;
  if (LR->positionCount() != 2) LR->set_positionCount(2);
  LR->SetPosition(0, engine::Vector3::zero());
  LR->SetPosition(1, engine::Vector3(0.0f, 0.0f, length));
}

ENGINE_REGISTER_TYPE(LineRendererRaycastWorld) {
  using C = LineRendererRaycastWorld;
  type.Base<engine::Behaviour>();
  type.Field("CastTransform", &C::CastTransform);
  type.Field("LR", &C::LR);
  type.Field("Mask", &C::Mask);
  type.Field("MaxCastDistance", &C::MaxCastDistance);
  type.Field("TriggerQueryMode", &C::TriggerQueryMode);
  type.Field("CastDistanceLengthOffset", &C::CastDistanceLengthOffset);
  type.Field("MaxDrawDistance", &C::MaxDrawDistance);
  type.Field("InvertPointOrder", &C::InvertPointOrder);
  type.Field("UseEditMode", &C::UseEditMode);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Reset(&C::Reset);
}
