// The alpha pulse of a trail's start colour.
#include "components/materials/TrailGradientColorController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Turns the time since enabling into the alpha of a trail's start colour. `OnEnable` sets
// `_currentTime` to zero, and `Update` adds the frame time and derives the alpha from the sum.
void TrailGradientColorController::Reset() {
  Trail = engine::Ref<engine::TrailRenderer>(GetComponent<engine::TrailRenderer>());
}

void TrailGradientColorController::OnEnable() { _currentTime = 0.0f; }

void TrailGradientColorController::Update() {
  _currentTime += engine::Time::deltaTime();
  // Raised before the division below, and also while no trail is set.
  if (SinePeriod < 0.01f) SinePeriod = 0.01f;
  if (!Trail) return;
  // The wave starts at its high end: at t = 0 it is 1, and with period 3 it is 0 at t = 1.5.
  const float wave = 0.5f + 0.5f * std::cos(2.0f * engine::Mathf::PI * _currentTime / SinePeriod);
  engine::Color c = Trail->startColor();
  c.a = engine::Mathf::Clamp01(AlphaRange.x + (AlphaRange.y - AlphaRange.x) * wave);
  Trail->set_startColor(c);
}

ENGINE_REGISTER_TYPE(TrailGradientColorController) {
  using C = TrailGradientColorController;
  type.Base<engine::Behaviour>();
  type.Field("Trail", &C::Trail);
  type.Field("AlphaRange", &C::AlphaRange);
  type.Field("SinePeriod", &C::SinePeriod);
  type.Reset(&C::Reset);
}
