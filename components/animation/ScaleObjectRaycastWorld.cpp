// The ray cast and z scaling of the ray-length stretcher.
#include "components/animation/ScaleObjectRaycastWorld.h"

#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"

// Fits the z scale of one transform to the free length in front of another by casting a ray and
// writing the result straight into the local scale. The same cast runs from the physics step and
// as a registered method, and keeps no state between calls.
void ScaleObjectRaycastWorld::Reset() {
  CastTransform = engine::Ref<engine::Transform>(transform());
  ScaleTransform = engine::Ref<engine::Transform>(transform());
}

void ScaleObjectRaycastWorld::CustomUpdate() {
  if (!CastTransform || !ScaleTransform) return;
  engine::RaycastHit hit;
  const bool hitSomething = engine::Physics::Raycast(CastTransform->position(), CastTransform->forward(), hit,
                                                     MaxCastDistance, Mask, TriggerQueryMode);
  // Read back first so that x and y keep their values; only z is replaced.
  engine::Vector3 s = ScaleTransform->localScale();
  // Scale and offset apply to a hit only: with scale 0.5 and offset 1, a hit at 10 gives z = 6,
  // while a miss writes the plain cast length.
  s.z = hitSomething ? CastDistanceLengthScale * hit.distance() + CastDistanceLengthOffset : MaxCastDistance;
  ScaleTransform->set_localScale(s);
}

ENGINE_REGISTER_TYPE(ScaleObjectRaycastWorld) {
  using C = ScaleObjectRaycastWorld;
  type.Base<engine::Behaviour>();
  type.Field("UseEditMode", &C::UseEditMode);
  type.Field("CastTransform", &C::CastTransform);
  type.Field("ScaleTransform", &C::ScaleTransform);
  type.Field("MaxDrawDistance", &C::MaxDrawDistance);
  type.Field("InvertPointOrder", &C::InvertPointOrder);
  type.Field("Mask", &C::Mask);
  type.Field("MaxCastDistance", &C::MaxCastDistance);
  type.Field("TriggerQueryMode", &C::TriggerQueryMode);
  type.Field("CastDistanceLengthScale", &C::CastDistanceLengthScale);
  type.Field("CastDistanceLengthOffset", &C::CastDistanceLengthOffset);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Reset(&C::Reset);
}
