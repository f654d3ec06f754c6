// The phased canvas-group blink.
#include "interface/widgets/CanvasGroupBlink.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

// Switches a group's alpha between 1 and 0 through a list of phases. StartBlink replaces the
// stored run with a new BlinkCRT, which waits out the delay and then works through the phases,
// calling SetGroupVisible at each change. Stopping the old run first keeps two runs from writing
// the same alpha.
void CanvasGroupBlink::StartBlink() {
  StopRoutine(_run);
  if (!CanvasGroup) {
    engine::Log::Error("CanvasGroupBlink - CanvasGroup is not set on " + name() + "; no blink", this);
    return;
  }
  _run = StartRoutine("Blink", BlinkCRT());
}

void CanvasGroupBlink::StopBlink() { StopRoutine(_run); }

void CanvasGroupBlink::SetDuration(float duration) { Duration = duration; }

void CanvasGroupBlink::SetGroupVisible(bool visible) {
  if (CanvasGroup) CanvasGroup->set_alpha(visible ? 1.0f : 0.0f);
}

engine::Routine CanvasGroupBlink::BlinkCRT() {
  // The alpha is left as it is during the delay.
  co_await engine::WaitForSeconds(DelayBeforeBlink);
  // By index: a designer tool may edit the list while the blink waits.
  for (std::size_t i = 0; i < BlinkDataList.size(); ++i) {
    // Copied because the list may change during the waits below, which could leave a reference
    // into it dangling.
    const BlinkData data = BlinkDataList[i];
    // A phase without blinks has no period.
    if (data.BlinkCount <= 0) continue;
    // With a Duration of 2, a factor of 0.5 and 4 blinks, the period is 0.5 × 2 / 4 = 0.25
    // seconds; an OnTimeFactor of 0.5 then gives 0.125 on and 0.125 off. Factors are not
    // normalised: two phases of factor 1 take twice the Duration.
    const float period = data.TotalDurationFactor * Duration / static_cast<float>(data.BlinkCount);
    const float onTime = data.OnTimeFactor * period;
    const float offTime = (1.0f - data.OnTimeFactor) * period;
    for (int blink = 0; blink < data.BlinkCount; ++blink) {
      SetGroupVisible(true);
      co_await engine::WaitForSeconds(onTime);
      SetGroupVisible(false);
      co_await engine::WaitForSeconds(offTime);
    }
  }
  SetGroupVisible(false);
}

ENGINE_REGISTER_TYPE(BlinkData) {
  type.Field("TotalDurationFactor", &BlinkData::TotalDurationFactor);
  type.Field("BlinkCount", &BlinkData::BlinkCount);
  type.Field("OnTimeFactor", &BlinkData::OnTimeFactor);
}

ENGINE_REGISTER_TYPE(CanvasGroupBlink) {
  using C = CanvasGroupBlink;
  type.Base<engine::Behaviour>();
  type.Field("CanvasGroup", &C::CanvasGroup);
  type.Field("DelayBeforeBlink", &C::DelayBeforeBlink);
  type.Field("Duration", &C::Duration);
  type.Field("BlinkDataList", &C::BlinkDataList);
  type.Method("StartBlink", &C::StartBlink);
  type.Method("StopBlink", &C::StopBlink);
  type.Method("SetDuration", &C::SetDuration);
  type.Method("SetGroupVisible", &C::SetGroupVisible);
}
