// The points of a scoring object.
#include "interface/progression/PickupScoreComponent.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PickupScoreComponent) {
  type.Base<engine::Behaviour>();
  type.Field("ScoreAmount", &PickupScoreComponent::ScoreAmount);
}
