// The one-shot alpha fade.
#include "components/tweens/RestartableImageAlphaTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Fades an image's alpha once, through a routine that advances by scaled frame time and closes
// with a write at curve position 1. StartTween stops the routine under "CRT" before it checks the
// image, so a restart begins at t = 0 and a missing image still ends the old fade.
void RestartableImageAlphaTween::Reset() { Image = GetComponent<engine::Image>(); }

void RestartableImageAlphaTween::OnEnable() {
  if (StartOnEnable) StartTween();
}

void RestartableImageAlphaTween::StartTween() {
  StopRoutine("CRT");
  if (!Image) {
    engine::Log::Error("RestartableImageAlphaTween - Image is not set; nothing is tweened", this);
    return;
  }
  StartRoutine("CRT", TweenCRT());
}

engine::Routine RestartableImageAlphaTween::TweenCRT() {
  // The colour is read once and only its alpha changes afterwards, so a red, green or blue value
  // set elsewhere during the fade is overwritten by the next step.
  engine::Color color = Image->color();
  for (float t = 0.0f; t < Duration;) {
    // Checked on each pass because the image can be destroyed while the routine waits for the next
    // frame.
    if (!Image) co_return;
    color.a = engine::Mathf::Lerp(StartEndAlphaValue.x, StartEndAlphaValue.y,
                                  TimedTweenSampling::Evaluate(Curve, t / Duration));
    Image->set_color(color);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!Image) co_return;
  // Frame times seldom add up to exactly Duration, so the end gets its own write. It uses the
  // curve's value at 1: with alphas 0 to 1 and a curve that ends at 0.5, the fade rests at 0.5.
  color.a = engine::Mathf::Lerp(StartEndAlphaValue.x, StartEndAlphaValue.y,
                                TimedTweenSampling::Evaluate(Curve, 1.0f));
  Image->set_color(color);
}

ENGINE_REGISTER_TYPE(RestartableImageAlphaTween) {
  using C = RestartableImageAlphaTween;
  type.Base<engine::Behaviour>();
  type.Field("Image", &C::Image);
  type.Field("StartEndAlphaValue", &C::StartEndAlphaValue);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Method("StartTween", &C::StartTween);
  type.Reset(&C::Reset);
}
