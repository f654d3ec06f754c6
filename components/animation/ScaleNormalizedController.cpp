// Factor-to-scale mapping of the normalised scaler.
#include "components/animation/ScaleNormalizedController.h"

#include "engine/reflect/TypeRegistry.h"

// Maps a factor to a uniform local scale: an optional curve bends the factor, the value range
// turns it into a size, and the target gets that size on all three axes. Enabling can apply a
// preset factor through the same path.
void ScaleNormalizedController::Reset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void ScaleNormalizedController::OnEnable() {
  if (SetValueOnEnable) UpdateValueByNormalizedFactor(ValueOnEnable);
}

void ScaleNormalizedController::UpdateValueByNormalizedFactor(float t) {
  if (!TargetTransform) return;
  const float k = Curve ? Curve->Evaluate(t) : t;
  // With the range (1, 1.5), k = 0.5 gives 1.25; a k outside 0..1 extrapolates past the range.
  const float s = ValueRange.x + (ValueRange.y - ValueRange.x) * k;
  TargetTransform->set_localScale(engine::Vector3(s, s, s));
}

ENGINE_REGISTER_TYPE(ScaleNormalizedController) {
  using C = ScaleNormalizedController;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("Curve", &C::Curve);
  type.Field("ValueRange", &C::ValueRange);
  type.Field("SetValueOnEnable", &C::SetValueOnEnable);
  type.Field("ValueOnEnable", &C::ValueOnEnable);
  type.Method("UpdateValueByNormalizedFactor", &C::UpdateValueByNormalizedFactor);
  type.Reset(&C::Reset);
}
