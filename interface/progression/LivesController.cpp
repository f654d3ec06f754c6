// The level's lives count.
#include "interface/progression/LivesController.h"

#include "core/base/SceneSingleton.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps the lives count and announces its changes. Losing a life and resetting both go through
// `SetNewLives`, so they raise the same events in the same order.
engine::Ref<LivesController> LivesController::Instance() { return SceneSingleton<LivesController>::Find(); }

void LivesController::SetNewLives(std::int32_t value) {
  // The old count is kept because the field is overwritten before the events, so listeners already
  // read the new one.
  const std::int32_t old = CurrentLives;
  CurrentLives = value;
  OnLivesChanged.Invoke(old, value);
  // A loss from 1 to 0 raises (1, 0), then 0; a refill from 0 to 3 raises just (0, 3).
  if (value < old) OnLifeLost.Invoke(value);
}

void LivesController::LoseALife() {
  if (CanLoseLives && CurrentLives > 0) SetNewLives(CurrentLives - 1);
}

void LivesController::ResetLives() { SetNewLives(InitialLives); }

ENGINE_REGISTER_TYPE(LivesController) {
  using C = LivesController;
  type.Base<engine::Behaviour>();
  type.Field("InitialLives", &C::InitialLives);
  type.Field("CanLoseLives", &C::CanLoseLives);
  type.Field("CurrentLives", &C::CurrentLives);
  type.Property("HasAllLives", &C::HasAllLives);
  type.Method("SetNewLives", &C::SetNewLives);
  type.Method("LoseALife", &C::LoseALife);
  type.Method("ResetLives", &C::ResetLives);
}
