// Pickups and gates of the evolution runner.
#include "shipped/evolution_runner/FerrowakeEvolutionPickupController.h"

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"

void FerrowakeEvolutionPickupController::OnTriggerEnter(engine::Collider* other) {
  if (_didTrigger || !other) return;
  auto* evolution = other->GetComponentInParent<FerrowakePlayerEvolutionController>();
  if (!evolution) return;
  // Set before the offset is applied, so a second collider of the same player, or a contact raised
  // by a listener, is ignored. The contact is used up even when the stage stays the same.
  _didTrigger = true;
  // The call stands left of `||` so that the offset is applied even with `_alwaysTrigger`;
  // swapped, it would be skipped.
  if (evolution->ChangeEvolutionStep(_evolutionStepOffset) || _alwaysTrigger) OnCollected.Invoke();
  if (_destroySelfOnPlayerTriggerEnter) engine::Destroy(gameObject());
}

ENGINE_REGISTER_TYPE(FerrowakeEvolutionPickupController) {
  using C = FerrowakeEvolutionPickupController;
  type.Base<engine::Behaviour>();
  type.Field("_evolutionStepOffset", &C::_evolutionStepOffset);
  type.Field("_destroySelfOnPlayerTriggerEnter", &C::_destroySelfOnPlayerTriggerEnter);
  type.Field("_alwaysTrigger", &C::_alwaysTrigger);
  type.Field("OnCollected", &C::OnCollected);
}
