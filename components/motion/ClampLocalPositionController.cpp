// The local-position clamp.
#include "components/motion/ClampLocalPositionController.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

// Reads the local position, limits each coordinate on its own and writes the result back, so a
// move made earlier in the frame is cut back to the box.
void ClampLocalPositionController::Reset() { Transform = engine::Ref<engine::Transform>(transform()); }

void ClampLocalPositionController::LateUpdate() {
  if (!Transform) return;
  engine::Vector3 p = Transform->localPosition();
  // In each range x is the minimum and y the maximum: with (-1, 1), 1.7 becomes 1 and 0.4 stays.
  p.x = engine::Mathf::Clamp(p.x, XRange.x, XRange.y);
  p.y = engine::Mathf::Clamp(p.y, YRange.x, YRange.y);
  p.z = engine::Mathf::Clamp(p.z, ZRange.x, ZRange.y);
  Transform->set_localPosition(p);
}

ENGINE_REGISTER_TYPE(ClampLocalPositionController) {
  type.Base<engine::Behaviour>();
  type.Field("Transform", &ClampLocalPositionController::Transform);
  type.Field("XRange", &ClampLocalPositionController::XRange);
  type.Field("YRange", &ClampLocalPositionController::YRange);
  type.Field("ZRange", &ClampLocalPositionController::ZRange);
  type.Reset(&ClampLocalPositionController::Reset);
}
