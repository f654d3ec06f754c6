// The danger flash of lost lives.
#include "interface/progression/ColorRuntimeBridgeLives.h"

#include "core/base/SceneSingleton.h"
#include "core/utilities/GradientUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/runtime/Time.h"
#include "interface/progression/LivesController.h"

// Drives a set of material gradients with one shared parameter t, where 1 is the resting look. A
// lost life reaches StartBlinking, which restarts a routine that moves t from 0 towards 1 over
// successive frames and writes it to every set through ApplyAll.
engine::Ref<ColorRuntimeBridgeLives> ColorRuntimeBridgeLives::Instance() {
  return SceneSingleton<ColorRuntimeBridgeLives>::Find();
}

void ColorRuntimeBridgeLives::Start() {
  engine::Ref<LivesController> lives = LivesController::Instance();
  if (!lives) return;
  ResetBlinkingColor();
  lives->OnLifeLost.AddListener(this, &ColorRuntimeBridgeLives::OnLifeLost);
}

void ColorRuntimeBridgeLives::StartBlinking() {
  // Stopping first keeps a single routine alive; two would write different t values to the same
  // materials.
  StopRoutine("BlinkingCRT");
  StartRoutine("BlinkingCRT", BlinkingCRT());
}

void ColorRuntimeBridgeLives::ResetBlinkingColor() { ApplyAll(1.0f); }

void ColorRuntimeBridgeLives::AddExtraBlinkSet(engine::Material* material, engine::Color dangerColor,
                                               engine::Color okColor) {
  ExtraBlinkSet set;
  set.Material = engine::Ref<engine::Material>(material);
  // The blend back fills the last 15% of a flash: at 0.25 seconds it begins after about 0.21.
  set.Gradient = GradientUtilityZyr::GradFromColors(dangerColor, okColor, 0.85f, 1.0f);
  ExtraBlinkSetList.push_back(std::move(set));
}

void ColorRuntimeBridgeLives::OnLifeLost(int) { StartBlinking(); }

void ColorRuntimeBridgeLives::ApplyAll(float t) {
  for (ExtraBlinkSet& set : ExtraBlinkSetList) set.Apply(t);
}

engine::Routine ColorRuntimeBridgeLives::BlinkingCRT() {
  // With a duration of 0.25 and frames of 0.05, t / duration runs 0, 0.2, 0.4, 0.6, 0.8. A
  // duration of 0 or less skips the loop, so the division never sees zero.
  for (float t = 0.0f; t < BlinkingDuration;) {
    ApplyAll(t / BlinkingDuration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends without drawing 1, so this line brings the materials to rest.
  ApplyAll(1.0f);
}

ENGINE_REGISTER_TYPE(ColorRuntimeBridgeLives) {
  using C = ColorRuntimeBridgeLives;
  type.Base<engine::Behaviour>();
  type.Field("BlinkingDuration", &C::BlinkingDuration);
  type.Field("ExtraBlinkSetList", &C::ExtraBlinkSetList);
  type.Method("StartBlinking", &C::StartBlinking);
  type.Method("ResetBlinkingColor", &C::ResetBlinkingColor);
}
