// The on/off blink loop.
#include "components/tweens/RepeatableGameObjectActivationTween.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Switches an object on and off in a routine that runs until it is stopped or the object is gone.
// StartScaling and StopScaling find the loop by the name "CRT" rather than by a handle, so the two
// must keep using the same name.
void RepeatableGameObjectActivationTween::OnEnable() {
  if (StartOnEnable) StartScaling();
}

void RepeatableGameObjectActivationTween::StartScaling() {
  // Disabling the component does not end the loop, so a later enable may find one still running;
  // without this stop, two loops would switch the same object.
  StopScaling();
  if (!ObjectToActivate) {
    engine::Log::Error("RepeatableGameObjectActivationTween - ObjectToActivate is not set; nothing blinks",
                       this);
    return;
  }
  StartRoutine("CRT", BlinkCRT(OnTime, OffTime));
}

void RepeatableGameObjectActivationTween::StopScaling() { StopRoutine("CRT"); }

engine::Routine RepeatableGameObjectActivationTween::BlinkCRT(float onTime, float offTime) {
  // Each wait takes at least one frame, so zero times cannot spin within a frame.
  while (ObjectToActivate) {
    ObjectToActivate->SetActive(true);
    co_await engine::WaitForSeconds(onTime);
    // The object may have been destroyed during the wait, so it is tested again before being used.
    if (!ObjectToActivate) break;
    ObjectToActivate->SetActive(false);
    co_await engine::WaitForSeconds(offTime);
  }
}

ENGINE_REGISTER_TYPE(RepeatableGameObjectActivationTween) {
  using C = RepeatableGameObjectActivationTween;
  type.Base<engine::Behaviour>();
  type.Field("ObjectToActivate", &C::ObjectToActivate);
  type.Field("OnTime", &C::OnTime);
  type.Field("OffTime", &C::OffTime);
  type.Field("StartOnEnable", &C::StartOnEnable);
  type.Method("StartScaling", &C::StartScaling);
  type.Method("StopScaling", &C::StopScaling);
}
