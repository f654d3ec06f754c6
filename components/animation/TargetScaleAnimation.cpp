// The per-frame scale approach.
#include "components/animation/TargetScaleAnimation.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Steps the scale of its own transform towards TargetScale frame by frame; Awake supplies the
// reference that Update needs, and Update skips the frame while it is empty.
void TargetScaleAnimation::Awake() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void TargetScaleAnimation::Update() {
  if (!TargetTransform) return;
  // MoveTowards lands on the target and doesn't overshoot: at speed 1, a 0.1 s frame takes (1, 1,
  // 1) to (1.1, 1, 1) when the target is (2, 1, 1).
  TargetTransform->set_localScale(engine::Vector3::MoveTowards(TargetTransform->localScale(), TargetScale,
                                                               AnimateSpeed * engine::Time::deltaTime()));
}

ENGINE_REGISTER_TYPE(TargetScaleAnimation) {
  using C = TargetScaleAnimation;
  type.Base<engine::Behaviour>();
  type.Field("AnimateSpeed", &C::AnimateSpeed);
  type.Field("TargetScale", &C::TargetScale);
  type.Field("TargetTransform", &C::TargetTransform);
}
