// The sideways nudge of placed lane objects.
#include "levels/builders/GenericStraightRunnerOffsetEffect.h"

#include "engine/reflect/TypeRegistry.h"

// Shifts the target once per call, adding to its current local position, so a second call shifts
// it again.
void GenericStraightRunnerOffsetEffect::Setup(float x, int laneIndex, int laneCount) {
  engine::Transform* target = _transform.get();
  if (!target) return;
  // With an offset of 0.2, x = -1.5 gives -0.2, while x = 0 counts as the right side and gives
  // +0.2.
  const float signedOffset = x < 0.0f ? -_offset : _offset;
  target->set_localPosition(target->localPosition() + target->right() * signedOffset);
}

ENGINE_REGISTER_TYPE(GenericStraightRunnerOffsetEffect) {
  type.Base<engine::Behaviour>();
  type.Field("_transform", &GenericStraightRunnerOffsetEffect::_transform);
  type.Field("_offset", &GenericStraightRunnerOffsetEffect::_offset);
}
