// A collectable coin: taken once by a collector's contact, it credits its coins at once, through a
// flying pop-up or by flying itself to the counter, and raises its pickup events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/events/OstrelEvents.h"
#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Collider;
}
class CurrencyPickupTrigger;

/// Credit modes, chosen in this order: a pop-up (`UseFloatingText`), at once
/// (`InstantlyAddCurrency`), a flight of the coin object (`FlyToUI`), or nothing. A flying coin is
/// destroyed when it lands, whatever `DestroyOnTriggerEnter` says.
class CurrencyPickupController : public engine::Behaviour {
 public:
  /// Coins this object is worth.
  std::int32_t CurrencyAmount = 1;
  /// Credit through a coin pop-up of `CurrencyVisualController`.
  bool UseFloatingText = true;
  /// Without pop-up: credit at once.
  bool InstantlyAddCurrency = true;
  /// Show the numbered pop-up (+1) also for a single coin.
  bool DisplayCurrencyAmountTextIfSingle = true;
  /// Use `CustomCurrencySpawnOffset` instead of the visual controller's default source offset.
  bool UseCustomCurrencySpawnOffset = false;
  /// Screen offset of the pop-up's start, pixels.
  engine::Vector3 CustomCurrencySpawnOffset{};
  /// The coin's transform (its own by default).
  engine::Ref<engine::Transform> MyTransform;
  /// Destroy the coin object after a pickup (a flying coin is destroyed on landing instead).
  bool DestroyOnTriggerEnter = true;
  /// Take positions from the collector instead of the coin.
  bool UsePickupTriggerPosition = false;
  /// React only to collectors whose `PickupID` is exactly equal.
  bool UsePickupID = false;
  /// The ID compared when `UsePickupID`.
  std::string PickupID;
  /// Without pop-up and instant credit: fly the coin object itself to the counter.
  bool FlyToUI = false;
  /// Seconds of scaled time the flight takes; 0 or less lands at once.
  float FlyToUITime = 0.5f;
  /// Time fraction to flight fraction (clamped to [0, 1]).
  engine::AnimationCurvePtr FlyToUICurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  /// Depth in front of the camera at which the counter is aimed, world units.
  float FlyToUICameraDistance = 10.0f;
  /// Run-time: the flight is under way.
  bool IsFlyingToUI = false;
  /// Run-time: seconds flown.
  float FlyToUICurrentTime = 0.0f;
  /// Run-time: world position where the flight began.
  engine::Vector3 FlyToUIStartPosition{};
  /// Run-time: a collector has taken this coin.
  bool IsPickedUp = false;
  /// Raised with `CurrencyAmount` at each pickup.
  OstrelEventInt OnPickedUpAmount;
  /// Raised with the pickup position.
  OstrelEventVector3 OnPickedUpPosition;
  /// Raised at each pickup.
  engine::WiredEvent<> OnPickedUp;
  /// Raised after every pickup of any coin; kept per runtime, so each run starts without listeners.
  static SafeEvent<>& OnCurrencyPickedUp();

  /// Takes the coin for `trigger`: credits unless the collector does not collect, raises the events,
  /// then destroys the coin when asked (not while it flies).
  void Pickup(CurrencyPickupTrigger& trigger);
  /// Credits `CurrencyAmount` in the mode the flags choose.
  void SpawnCurrency(const engine::Vector3& worldSpacePosition);
  /// `CurrencyAmount` = `currencyAmount`, credited at once whatever the mode, then the events; the coin is
  /// neither marked nor destroyed.
  void DirectlyAddCurrencyAmount(std::int32_t currencyAmount);
  /// `CurrencyAmount` = `currencyAmount`, credited in the chosen mode, then the events; not marked, not
  /// destroyed.
  void Invoke(std::int32_t currencyAmount);
  /// Raises `OnPickedUpPosition` with the coin's position alone.
  void InvokeOnPickedUpPosition();

  /// Fills `MyTransform` with the own transform.
  void Reset();
  /// Warns when the flags choose the flight while `DestroyOnTriggerEnter` is set (the flight then
  /// destroys the coin when it lands).
  void Awake() override;
  /// Moves a flying coin towards the counter.
  void Update() override;
  /// A collector touching the coin takes it once.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Transform* Mine() const;
  bool ChoosesFlight() const { return !UseFloatingText && !InstantlyAddCurrency && FlyToUI; }
  void RaisePickupEvents(const engine::Vector3& position);
  // The counter's point at the flight depth, or nothing (logged once) without camera or counter.
  std::optional<engine::Vector3> FlightTarget();
  void Land();
  bool _reportedFlightProblem = false;
};
