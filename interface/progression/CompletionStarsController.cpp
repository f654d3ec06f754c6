// The star count.
#include "interface/progression/CompletionStarsController.h"

#include "engine/reflect/TypeRegistry.h"

// Stores the count before announcing it, so a listener reading the field sees the new value; equal
// counts are announced again and none is clamped.
void CompletionStarsController::SetStarCount(int count) {
  CurrentStarCount = count;
  OnStarCountChanged.Invoke(count);
}

ENGINE_REGISTER_TYPE(CompletionStarsController) {
  using C = CompletionStarsController;
  type.Base<engine::Behaviour>();
  type.Field("CurrentStarCount", &C::CurrentStarCount);
  type.Method("SetStarCount", &C::SetStarCount);
}
