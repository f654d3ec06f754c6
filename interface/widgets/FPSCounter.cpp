// The interval frame-rate counter.
#include "interface/widgets/FPSCounter.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

void FPSCounter::Start() { timeleft = UpdateInterval; }

void FPSCounter::Update() {
  const float scaled = engine::Time::deltaTime();
  if (scaled > 0.0f) {
    timeleft -= scaled;
    accum += engine::Time::timeScale() / scaled;
  } else {
    // A paused frame has no rate: it adds 0 (never 0/0) and its interval runs on real time,
    // so a pause reads 0 at the next measurement instead of freezing.
    timeleft -= engine::Time::unscaledDeltaTime();
  }
  ++frames;
  if (timeleft <= 0.0f) {
    FPS = accum / static_cast<float>(frames);
    timeleft = UpdateInterval;
    accum = 0.0f;
    frames = 0;
  }
}

ENGINE_REGISTER_TYPE(FPSCounter) {
  using C = FPSCounter;
  type.Base<engine::Behaviour>().Namespace("Quillfen");
  type.Field("FPS", &C::FPS);
  type.Field("UpdateInterval", &C::UpdateInterval);
  type.Field("accum", &C::accum);
  type.Field("frames", &C::frames);
  type.Field("timeleft", &C::timeleft);
}
