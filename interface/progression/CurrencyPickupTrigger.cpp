// The collector's own account of the coins it touches.
#include "interface/progression/CurrencyPickupTrigger.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/CurrencyPickupController.h"
#include "interface/progression/SaturatingSum.h"

// Looks for a coin on the touched collider's own object, raises the position event for it, and
// only then, when CountLocally is on, adds its amount to the local sum and raises the counting
// event.
void CurrencyPickupTrigger::OnTriggerEnter(engine::Collider* other) {
  auto* coin = other->gameObject()->GetComponent<CurrencyPickupController>();
  if (!coin) return;
  OnPickup.Invoke(other->transform()->position());
  if (!CountLocally) return;
  // Stored before the event, so a listener reading LocalCount sees the new sum: 5 and a coin worth
  // 3 give 8.
  LocalCount = SaturatingSum(LocalCount, coin->CurrencyAmount);
  OnPickupCountLocally.Invoke();
}

ENGINE_REGISTER_TYPE(CurrencyPickupTrigger) {
  using C = CurrencyPickupTrigger;
  type.Base<engine::Behaviour>();
  type.Field("CollectOnPickup", &C::CollectOnPickup);
  type.Field("CountLocally", &C::CountLocally);
  type.Field("PickupID", &C::PickupID);
  type.Field("OnPickup", &C::OnPickup);
  type.Field("LocalCount", &C::LocalCount);
}
