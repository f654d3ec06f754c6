// The curve-driven canvas-group fade.
#include "interface/widgets/CanvasGroupAlphaFade.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace {
// Drives a canvas group's alpha from a curve, one step per frame. StartTween first stops the
// listed fades, then starts FadeCRT under this name, and StopTween uses the same name to end it,
// so no handle is stored.
constexpr const char* kFadeRoutine = "Fade";
}

void CanvasGroupAlphaFade::StartTween() {
  // Runs before the group is checked, so the listed fades stop even when this one cannot start.
  StopAllFades();
  if (!CanvasGroup) {
    engine::Log::Error("CanvasGroupAlphaFade - CanvasGroup is not set on " + name() + "; no fade", this);
    return;
  }
  StartRoutine(kFadeRoutine, FadeCRT());
}

void CanvasGroupAlphaFade::StopTween() { StopRoutine(kFadeRoutine); }

void CanvasGroupAlphaFade::StopAllFades() {
  for (const auto& fade : AllFadesToStop)
    if (fade) fade->StopTween();
}

void CanvasGroupAlphaFade::Reset() {
  CanvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

// Without a curve the alpha is 0 for the whole fade.
float CanvasGroupAlphaFade::AlphaAt(float t) const { return AlphaCurve ? AlphaCurve->Evaluate(t) : 0.0f; }

engine::Routine CanvasGroupAlphaFade::FadeCRT() {
  float t = 0.0f;
  while (t < Duration) {
    if (!CanvasGroup) co_return;
    // The alpha is written before time is added, so the first step shows the curve's start. With a
    // duration of 3, t = 1.5 evaluates the curve at 0.5.
    CanvasGroup->set_alpha(AlphaAt(std::clamp(t / Duration, 0.0f, 1.0f)));
    t += UseUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends without evaluating the curve at 1, so the end value is written here. A duration
  // of 0 or less skips the loop, and with it the division, and comes straight here.
  if (CanvasGroup) CanvasGroup->set_alpha(AlphaAt(1.0f));
}

ENGINE_REGISTER_TYPE(CanvasGroupAlphaFade) {
  using C = CanvasGroupAlphaFade;
  type.Base<engine::Behaviour>();
  type.Field("Duration", &C::Duration);
  type.Field("AlphaCurve", &C::AlphaCurve);
  type.Field("CanvasGroup", &C::CanvasGroup);
  type.Field("UseUnscaledTime", &C::UseUnscaledTime);
  type.Field("AllFadesToStop", &C::AllFadesToStop);
  type.Method("StartTween", &C::StartTween);
  type.Method("StopTween", &C::StopTween);
  type.Method("StopAllFades", &C::StopAllFades);
  type.Reset(&C::Reset);
}
