// The one-shot colour blend.
#include "components/tweens/RestartableImageColorTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Blends an image's whole colour once, from StartColor to EndColor, in a routine paced by the
// scaled or unscaled clock. Starting goes through StopTween, so a restart replaces the running
// blend and begins again from StartColor, not from the colour on screen.
void RestartableImageColorTween::Reset() { Image = GetComponent<engine::Image>(); }

void RestartableImageColorTween::OnEnable() {
  if (StartOnEnable) StartTween();
}

void RestartableImageColorTween::OnDisable() {
  if (StopOnDisable) StopTween();
}

void RestartableImageColorTween::StartTween() {
  StopTween();
  if (!Image) {
    engine::Log::Error("RestartableImageColorTween - Image is not set; nothing is tweened", this);
    return;
  }
  StartRoutine("CRT", TweenCRT());
}

// Ending the routine here also skips its closing write, so EndColor is not applied.
void RestartableImageColorTween::StopTween() { StopRoutine("CRT"); }

engine::Routine RestartableImageColorTween::TweenCRT() {
  for (float t = 0.0f; t < Duration;) {
    if (!Image) co_return;
    // Alpha is blended along with the other channels. With Duration 0.25 and t = 0.125 the curve
    // is read at 0.5.
    Image->set_color(
        engine::Color::Lerp(StartColor, EndColor, TimedTweenSampling::Evaluate(Curve, t / Duration)));
    // The clock is chosen anew on each frame, so switching UseScaledTime changes the pace of a
    // running blend without losing its progress.
    t += TimedTweenSampling::FrameTime(UseScaledTime);
    co_await engine::NextFrame();
  }
  // This write ignores the curve, so a curve that ends below 1 still finishes on the full end
  // colour. With a Duration of 0 or less it is the only write.
  if (Image) Image->set_color(EndColor);
}

ENGINE_REGISTER_TYPE(RestartableImageColorTween) {
  using C = RestartableImageColorTween;
  type.Base<engine::Behaviour>();
  type.Field("Image", &C::Image);
  type.Field("StartColor", &C::StartColor);
  type.Field("EndColor", &C::EndColor);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Field("StopOnDisable", &C::StopOnDisable);
  type.Method("StartTween", &C::StartTween);
  type.Method("StopTween", &C::StopTween);
  type.Reset(&C::Reset);
}
