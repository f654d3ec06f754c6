// The every-frame transform copy.
#include "components/motion/SyncTransformController.h"

#include "engine/reflect/TypeRegistry.h"

// Copies world values, so the two transforms may have different parents; each flag is tested every
// frame, and clearing one leaves that part of Target free for others to change.
void SyncTransformController::Update() {
  if (!Source || !Target) return;
  if (SyncPosition) Target->set_position(Source->position());
  if (SyncRotation) Target->set_rotation(Source->rotation());
}

ENGINE_REGISTER_TYPE(SyncTransformController) {
  type.Base<engine::Behaviour>();
  type.Field("Source", &SyncTransformController::Source);
  type.Field("Target", &SyncTransformController::Target);
  type.Field("SyncPosition", &SyncTransformController::SyncPosition);
  type.Field("SyncRotation", &SyncTransformController::SyncRotation);
}
