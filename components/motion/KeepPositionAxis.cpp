// The enable-time world-position keeper.
#include "components/motion/KeepPositionAxis.h"

#include "engine/reflect/TypeRegistry.h"

// Takes a world position at each enable and puts the chosen axes back to it in every update, while
// the other axes keep what the target has at that moment.
void KeepPositionAxis::Reset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void KeepPositionAxis::OnEnable() {
  // Samples all three axes whatever the flags say, so an axis switched on later returns to its
  // enable-time coordinate.
  if (TargetTransform) _cachedPosition = TargetTransform->position();
}

void KeepPositionAxis::Update() {
  if (!TargetTransform) return;
  engine::Vector3 p = TargetTransform->position();
  if (KeepX) p.x = _cachedPosition.x;
  if (KeepY) p.y = _cachedPosition.y;
  if (KeepZ) p.z = _cachedPosition.z;
  TargetTransform->set_position(p);
}

ENGINE_REGISTER_TYPE(KeepPositionAxis) {
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &KeepPositionAxis::TargetTransform);
  type.Field("KeepX", &KeepPositionAxis::KeepX);
  type.Field("KeepY", &KeepPositionAxis::KeepY);
  type.Field("KeepZ", &KeepPositionAxis::KeepZ);
  type.Field("_cachedPosition", &KeepPositionAxis::_cachedPosition);
  type.Reset(&KeepPositionAxis::Reset);
}
