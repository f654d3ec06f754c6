// The world-space ray beam.
#include "levels/lines/LineRendererRaycastDraw.h"

#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"

// Casts a ray from a transform and writes its start and far end into a two-point line. FixedUpdate
// runs CustomUpdate on each physics step, which does nothing until both references are set; Reset
// fills them from the component's own object. InvertPointOrder only swaps the index each end is
// written to, not the cast.
void LineRendererRaycastDraw::Reset() {
  CastTransform = engine::Ref<engine::Transform>(transform());
  LR = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineRendererRaycastDraw::CustomUpdate() {
  if (!CastTransform || !LR) return;
  const engine::Vector3 origin = CastTransform->position();
  const engine::Vector3 vector = UseCustomCastVector ? CustomCastVector : CastTransform->right();
  engine::RaycastHit hit;
  const bool hitSomething =
      engine::Physics::Raycast(origin, vector, hit, MaxCastDistance, Mask, TriggerQueryMode);
  // With the default custom vector (0, -1, 0), a miss from (0, 5, 0) ends at (0, -95, 0).
  const engine::Vector3 far = hitSomething ? hit.point() : origin + vector * MaxCastDistance;
  // Both indices must exist before they are written; the test avoids setting the count again on
  // each step.
  if (LR->positionCount() != 2) LR->set_positionCount(2);
  LR->SetPosition(0, InvertPointOrder ? far : origin);
  LR->SetPosition(1, InvertPointOrder ? origin : far);
}

ENGINE_REGISTER_TYPE(LineRendererRaycastDraw) {
  using C = LineRendererRaycastDraw;
  type.Base<engine::Behaviour>();
  type.Field("CastTransform", &C::CastTransform);
  type.Field("LR", &C::LR);
  type.Field("InvertPointOrder", &C::InvertPointOrder);
  type.Field("UseCustomCastVector", &C::UseCustomCastVector);
  type.Field("CustomCastVector", &C::CustomCastVector);
  type.Field("Mask", &C::Mask);
  type.Field("MaxCastDistance", &C::MaxCastDistance);
  type.Field("TriggerQueryMode", &C::TriggerQueryMode);
  type.Field("MaxDrawDistance", &C::MaxDrawDistance);
  type.Field("UseEditMode", &C::UseEditMode);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Reset(&C::Reset);
}
