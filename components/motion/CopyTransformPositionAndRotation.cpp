// The late copy of another transform's pose.
#include "components/motion/CopyTransformPositionAndRotation.h"

#include "engine/reflect/TypeRegistry.h"

// Reads from `_transform`, the assigned source, and writes to `transform()`, the component's own,
// both in world space, so their parents may differ.
void CopyTransformPositionAndRotation::LateUpdate() {
  if (!_transform) return;
  transform()->SetPositionAndRotation(_transform->position(), _transform->rotation());
}

ENGINE_REGISTER_TYPE(CopyTransformPositionAndRotation) {
  type.Base<engine::Behaviour>();
  type.Field("_transform", &CopyTransformPositionAndRotation::_transform);
}
