// The late transform copy.
#include "components/motion/LateUpdateSyncTransformRotateController.h"

#include "engine/reflect/TypeRegistry.h"

// Each late update reads Source afresh and writes straight to Target, with no state kept between
// frames and no smoothing.
void LateUpdateSyncTransformRotateController::LateUpdate() {
  if (!Source || !Target) return;
  // Local values are relative to each transform's own parent, so with IsLocal the two coincide in
  // the world only when their parents' poses match.
  if (UpdateRotation) {
    if (IsLocal) {
      Target->set_localRotation(Source->localRotation());
    } else {
      Target->set_rotation(Source->rotation());
    }
  }
  if (UpdatePosition) {
    if (IsLocal) {
      Target->set_localPosition(Source->localPosition());
    } else {
      Target->set_position(Source->position());
    }
  }
}

ENGINE_REGISTER_TYPE(LateUpdateSyncTransformRotateController) {
  using C = LateUpdateSyncTransformRotateController;
  type.Base<engine::Behaviour>();
  type.Field("Source", &C::Source);
  type.Field("Target", &C::Target);
  type.Field("UpdateRotation", &C::UpdateRotation);
  type.Field("UpdatePosition", &C::UpdatePosition);
  type.Field("IsLocal", &C::IsLocal);
}
