// The frozen-axes position keeper.
#include "components/motion/KeepPosition.h"

#include "engine/reflect/TypeRegistry.h"

// Fixes a reference position once at the start, then late in each frame reads the current
// position, replaces the frozen axes and writes it back. `IsLocal` selects the space for the
// reference, the reading and the writing alike, so it should keep its value after the start.
void KeepPosition::Start() {
  if (UseCustomPosition) {
    // The custom position is taken as it is, in whichever space `IsLocal` selects.
    CachedPosition = CustomPosition;
  } else if (Transform) {
    CachedPosition = IsLocal ? Transform->localPosition() : Transform->position();
  }
}

void KeepPosition::LateUpdate() {
  if (!Transform) return;
  engine::Vector3 p = IsLocal ? Transform->localPosition() : Transform->position();
  if (FreezeX) p.x = CachedPosition.x;
  if (FreezeY) p.y = CachedPosition.y;
  if (FreezeZ) p.z = CachedPosition.z;
  if (IsLocal) {
    Transform->set_localPosition(p);
  } else {
    Transform->set_position(p);
  }
}

ENGINE_REGISTER_TYPE(KeepPosition) {
  type.Base<engine::Behaviour>();
  type.Field("Transform", &KeepPosition::Transform);
  type.Field("IsLocal", &KeepPosition::IsLocal);
  type.Field("UseCustomPosition", &KeepPosition::UseCustomPosition);
  type.Field("CustomPosition", &KeepPosition::CustomPosition);
  type.Field("CachedPosition", &KeepPosition::CachedPosition);
  type.Field("FreezeX", &KeepPosition::FreezeX);
  type.Field("FreezeY", &KeepPosition::FreezeY);
  type.Field("FreezeZ", &KeepPosition::FreezeZ);
}
