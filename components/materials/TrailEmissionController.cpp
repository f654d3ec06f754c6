// The trail blinking routine.
#include "components/materials/TrailEmissionController.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Switches a trail's emitting on and off from a coroutine. `OnEnable` starts `Blink` under a name
// and `OnDisable` stops it by that same name, so the two strings must stay equal.
void TrailEmissionController::Reset() {
  Trail = engine::Ref<engine::TrailRenderer>(GetComponent<engine::TrailRenderer>());
}

void TrailEmissionController::OnEnable() {
  if (!Trail) {
    engine::Log::Warning("TrailEmissionController - Trail is not set; nothing blinks", this);
    return;
  }
  StartRoutine("CRT", Blink());
}

void TrailEmissionController::OnDisable() { StopRoutine("CRT"); }

engine::Routine TrailEmissionController::Blink() {
  while (Trail) {
    Trail->set_emitting(true);
    co_await engine::WaitForSeconds(TimeEnabled);
    // The trail can be destroyed during the wait, so the reference is tested again before use.
    if (!Trail) co_return;
    // The point is added before the switch-off, so the drawn piece reaches the trail's present
    // position.
    Trail->AddPosition(Trail->transform()->position());
    Trail->set_emitting(false);
    co_await engine::WaitForSeconds(TimeDisabled);
  }
}

ENGINE_REGISTER_TYPE(TrailEmissionController) {
  using C = TrailEmissionController;
  type.Base<engine::Behaviour>();
  type.Field("Trail", &C::Trail);
  type.Field("TimeEnabled", &C::TimeEnabled);
  type.Field("TimeDisabled", &C::TimeDisabled);
  type.Reset(&C::Reset);
}
