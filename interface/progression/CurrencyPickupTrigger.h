// The collector side of coin pickups: it hears every coin it touches and may count them itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"

namespace engine {
class Collider;
}

/// Coins look this component up on the touching collider's object or its parents.
class CurrencyPickupTrigger : public engine::Behaviour {
 public:
  /// When false, coins taken by this collector are not credited (their events still run).
  bool CollectOnPickup = true;
  /// Keep a private count of the coins touched.
  bool CountLocally = false;
  /// Compared exactly by coins that use `UsePickupID`.
  std::string PickupID;
  /// Raised with the touched coin's position at every touch of a coin.
  OstrelEventVector3 OnPickup;
  /// Raised after `LocalCount` grew.
  SafeEvent<> OnPickupCountLocally;
  /// Sum of the `CurrencyAmount` of the coins touched (saturated at the 32-bit limits).
  std::int32_t LocalCount = 0;

  /// A touched collider whose own object holds a coin: `OnPickup`, and the local count. Taken coins and
  /// IDs are not looked at.
  void OnTriggerEnter(engine::Collider* other) override;
};
