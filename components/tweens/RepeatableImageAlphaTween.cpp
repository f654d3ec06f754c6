// The looping alpha pulse.
#include "components/tweens/RepeatableImageAlphaTween.h"

#include "components/tweens/TimedTweenSampling.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Pulses an image's alpha between two values until it is stopped or the image is gone. StartTween
// replaces any loop named "CRT" with a new TweenCRT, and OnDisable stops it by that name and puts
// the start alpha back when StopOnDisable is set; otherwise the loop is left running.
void RepeatableImageAlphaTween::Reset() { Image = GetComponent<engine::Image>(); }

void RepeatableImageAlphaTween::OnEnable() {
  if (StartOnEnable) StartTween();
}

void RepeatableImageAlphaTween::OnDisable() {
  if (!StopOnDisable) return;
  StopRoutine("CRT");
  if (!Image) return;
  engine::Color c = Image->color();
  c.a = StartEndAlphaValue.x;
  Image->set_color(c);
}

void RepeatableImageAlphaTween::StartTween() {
  StopRoutine("CRT");
  if (!Image) {
    engine::Log::Error("RepeatableImageAlphaTween - Image is not set; nothing is tweened", this);
    return;
  }
  // The negated test also catches a Duration that is not a number. This is only a warning: the
  // loop starts all the same.
  if (!(Duration > 0.0f))
    engine::Log::Warning(
        "RepeatableImageAlphaTween - Duration must be positive; the alpha holds its start value", this);
  StartRoutine("CRT", TweenCRT());
}

engine::Routine RepeatableImageAlphaTween::TweenCRT() {
  // Read once, so the red, green and blue found here are written back every frame, over any colour
  // set elsewhere during the pulse.
  engine::Color color = Image->color();
  float t = 0.0f;
  while (Image) {
    const float u = TimedTweenSampling::PingPong(t, Duration, UseMirroredSampling);
    // With StartEndAlphaValue (0.2, 1.0) and a curve value of 0.5, the alpha is 0.6.
    color.a = engine::Mathf::Lerp(StartEndAlphaValue.x, StartEndAlphaValue.y,
                                  TimedTweenSampling::Evaluate(Curve, u));
    Image->set_color(color);
    t += TimedTweenSampling::FrameTime(UseScaledTime);
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(RepeatableImageAlphaTween) {
  using C = RepeatableImageAlphaTween;
  type.Base<engine::Behaviour>();
  type.Field("Image", &C::Image);
  type.Field("StartEndAlphaValue", &C::StartEndAlphaValue);
  type.Field("Curve", &C::Curve);
  type.Field("Duration", &C::Duration);
  type.Field("UseMirroredSampling", &C::UseMirroredSampling);
  type.Field("UseScaledTime", &C::UseScaledTime);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Field("StopOnDisable", &C::StopOnDisable);
  type.Method("StartTween", &C::StartTween);
  type.Reset(&C::Reset);
}
