// The travelling alpha window.
#include "levels/lines/LineRendererRadialFade.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves a window of alpha keys along a line by rewriting the times of the gradient's first three
// keys on each frame. StartFade checks the gradient, stops a running FadeCRT by name and starts a
// new one. The routine places the keys through ResetVisibility, sweeps them for Duration, waits,
// and places them again. Each write goes into the gradient and then back to LR.
void LineRendererRadialFade::Reset() {
  LR = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

// A null LR gives false without a message. The warning about too few keys comes once per
// component, because _warned is not set back.
bool LineRendererRadialFade::HasThreeAlphaKeys() {
  if (!LR) return false;
  if (LR->colorGradient()->alphaKeys().size() >= 3) return true;
  if (!_warned)
    engine::Log::Warning(
        "LineRendererRadialFade - the line's gradient has fewer than three alpha keys; no fade", this);
  _warned = true;
  return false;
}

void LineRendererRadialFade::ResetVisibility(bool isMidAlphaFull) {
  if (!HasThreeAlphaKeys()) return;
  engine::GradientPtr gradient = LR->colorGradient();
  std::vector<engine::GradientAlphaKey> keys = gradient->alphaKeys();
  keys[0].time = 0.0f;
  keys[1].alpha = isMidAlphaFull ? 1.0f : 0.0f;
  keys[1].time = DeltaFromFrontToMid;
  keys[2].time = 2.0f * DeltaFromFrontToMid;
  gradient->set_alphaKeys(std::move(keys));
  LR->set_colorGradient(gradient);
}

void LineRendererRadialFade::StartFade() {
  if (!HasThreeAlphaKeys()) return;
  // Stopping by name first keeps two fades from writing the same keys in turn.
  StopRoutine("FadeCRT");
  StartRoutine("FadeCRT", FadeCRT());
}

engine::Routine LineRendererRadialFade::FadeCRT() {
  engine::GradientPtr gradient = LR->colorGradient();
  std::vector<engine::GradientAlphaKey> keys = gradient->alphaKeys();
  ResetVisibility(true);
  auto write = [&](float t0, float t1, float t2) {
    // The routine is suspended between frames, so the line is tested again on each write.
    if (!LR) return;
    keys[0].time = t0;
    keys[1].time = t1;
    keys[2].time = t2;
    gradient->set_alphaKeys(keys);
    LR->set_colorGradient(gradient);
  };
  float t = 0.0f;
  // A Duration of zero or less skips the loop, so the division below is not reached. With the
  // defaults, t = 0.125 gives x = 0.5 and key times 0.25, 0.49 and 0.5.
  while (t < Duration) {
    const float x = t / Duration;
    write(engine::Mathf::Clamp01(x - DeltaFromMidToBack), x - DeltaFromFrontToMid, x);
    co_await engine::NextFrame();
    t += UseScaledTime ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
  }
  // The loop ends before x reaches 1, so the end position is written separately: 0.75, 0.99 and 1
  // with the defaults.
  write(engine::Mathf::Clamp01(1.0f - DeltaFromMidToBack), 0.99f, 1.0f);
  if (DelayAfterDone > 0.0f) {
    if (UseScaledTime)
      co_await engine::WaitForSeconds(DelayAfterDone);
    else
      co_await engine::WaitForSecondsRealtime(DelayAfterDone);
  }
  ResetVisibility(true);
}

ENGINE_REGISTER_TYPE(LineRendererRadialFade) {
  using C = LineRendererRadialFade;
  type.Base<engine::Behaviour>();
  type.Field("LR", &C::LR);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("Duration", &C::Duration);
  type.Field("DelayAfterDone", &C::DelayAfterDone);
  type.Field("DeltaFromFrontToMid", &C::DeltaFromFrontToMid);
  type.Field("DeltaFromMidToBack", &C::DeltaFromMidToBack);
  type.Method("ResetVisibility", &C::ResetVisibility);
  type.Method("StartFade", &C::StartFade);
  type.Reset(&C::Reset);
}
