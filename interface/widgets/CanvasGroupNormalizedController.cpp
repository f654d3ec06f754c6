// The normalised canvas-group alpha.
#include "interface/widgets/CanvasGroupNormalizedController.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

// Turns a factor into an alpha, first through the curve and then through the range. Callers may
// pass a factor at any time, and OnEnable can apply a preset one through the same path.
void CanvasGroupNormalizedController::UpdateValueByNormalizedFactor(float t) {
  if (!CanvasGroup) {
    engine::Log::Error("CanvasGroupNormalizedController - CanvasGroup is not set on " + name(), this);
    return;
  }
  // A missing curve counts as share 0, which gives ValueRange.x for any factor.
  const float share = Curve ? Curve->Evaluate(t) : 0.0f;
  // A range of (0.2, 0.8) and a share of 0.5 give 0.5. The share is not clamped here, and a range
  // with x above y runs the alpha downwards.
  CanvasGroup->set_alpha(ValueRange.x + (ValueRange.y - ValueRange.x) * share);
}

void CanvasGroupNormalizedController::OnEnable() {
  if (SetValueOnEnable) UpdateValueByNormalizedFactor(ValueOnEnable);
}

void CanvasGroupNormalizedController::Reset() {
  CanvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

ENGINE_REGISTER_TYPE(CanvasGroupNormalizedController) {
  using C = CanvasGroupNormalizedController;
  type.Base<engine::Behaviour>();
  type.Field("CanvasGroup", &C::CanvasGroup);
  type.Field("Curve", &C::Curve);
  type.Field("ValueRange", &C::ValueRange);
  type.Field("SetValueOnEnable", &C::SetValueOnEnable);
  type.Field("ValueOnEnable", &C::ValueOnEnable);
  type.Method("UpdateValueByNormalizedFactor", &C::UpdateValueByNormalizedFactor);
  type.Reset(&C::Reset);
}
