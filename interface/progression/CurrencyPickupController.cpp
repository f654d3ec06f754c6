// Coin pickups: the contact, the credit modes and the flight of the coin object.
#include "interface/progression/CurrencyPickupController.h"

#include <optional>

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "interface/progression/CurrencyPickupTrigger.h"
#include "interface/progression/CurrencyVisualController.h"

namespace {
// Handles a coin from contact to credit. OnTriggerEnter filters contacts and marks the coin,
// Pickup credits it through SpawnCurrency and raises the events, and the coin is then destroyed or
// left to fly. In a flight, Update moves it each frame until Land credits the coins and destroys
// the object, so the pickup events usually precede the credit. The wired entry points skip the
// contact checks. This service holds the one event shared by the coins of a runtime.
struct CoinPickupEvents : engine::RuntimeService {
  SafeEvent<> pickedUp;
};
}  // namespace

SafeEvent<>& CurrencyPickupController::OnCurrencyPickedUp() {
  return engine::Runtime::Current().Service<CoinPickupEvents>().pickedUp;
}

void CurrencyPickupController::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

engine::Transform* CurrencyPickupController::Mine() const {
  // Falls back to the component's own transform, so an unfilled MyTransform still gives a
  // position.
  return MyTransform ? MyTransform.get() : transform();
}

void CurrencyPickupController::Awake() {
  if (ChoosesFlight() && DestroyOnTriggerEnter)
    engine::Log::Warning(
        "CurrencyPickupController - FlyToUI is chosen while DestroyOnTriggerEnter is set; the coin is "
        "destroyed when its flight lands, not at the contact",
        this);
}

void CurrencyPickupController::OnTriggerEnter(engine::Collider* other) {
  // Searches upwards, so the collider may sit on a child of the collector.
  auto* trigger = other->GetComponentInParent<CurrencyPickupTrigger>();
  if (!trigger || IsPickedUp) return;
  // Returns before the coin is marked, so a collector with the matching ID can still take it
  // later.
  if (UsePickupID && PickupID != trigger->PickupID) return;
  // Marked before the pickup runs, so further contacts during its events or the flight are
  // ignored. Pickup itself neither checks nor sets the mark.
  IsPickedUp = true;
  Pickup(*trigger);
}

void CurrencyPickupController::Pickup(CurrencyPickupTrigger& trigger) {
  // Read once up front, so the credit and the event report the same place.
  const engine::Vector3 position =
      UsePickupTriggerPosition ? trigger.transform()->position() : Mine()->position();
  // A collector that does not collect still triggers the events and the destruction below; just
  // the coins are withheld.
  if (trigger.CollectOnPickup) SpawnCurrency(position);
  RaisePickupEvents(position);
  // A flying coin credits on landing; destroying it now would lose its coins.
  if (DestroyOnTriggerEnter && !IsFlyingToUI) engine::Destroy(gameObject());
}

void CurrencyPickupController::SpawnCurrency(const engine::Vector3& worldSpacePosition) {
  if (UseFloatingText) {
    const bool numbered = CurrencyAmount != 1 || DisplayCurrencyAmountTextIfSingle;
    CurrencyVisualController::SpawnOrCredit(
        this, worldSpacePosition, numbered ? CurrencyAmount : 1, numbered,
        UseCustomCurrencySpawnOffset ? &CustomCurrencySpawnOffset : nullptr);
  } else if (InstantlyAddCurrency) {
    CurrencyVisualController::CreditAtOnce(this, CurrencyAmount);
  } else if (FlyToUI) {
    if (IsFlyingToUI) return;  // one flight at a time; the coin lands once
    IsFlyingToUI = true;
    FlyToUICurrentTime = 0.0f;
    FlyToUIStartPosition = Mine()->position();
    // A time of 0 would make Update divide by zero, and without a target there is nowhere to fly;
    // landing at once still pays the coins.
    if (FlyToUITime <= 0.0f || !FlightTarget()) Land();
  }
}

std::optional<engine::Vector3> CurrencyPickupController::FlightTarget() {
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  engine::Camera* camera = cameras ? cameras->Camera.get() : nullptr;
  engine::Ref<CurrencyVisualController> visual = CurrencyVisualController::Instance();
  engine::RectTransform* counter = visual ? visual->TargetRectTransform.get() : nullptr;
  // The counter's position is used as a screen point, and the target lies FlyToUICameraDistance
  // along the ray through it.
  if (camera && counter) return camera->ScreenPointToRay(counter->position()).GetPoint(FlyToUICameraDistance);
  if (!_reportedFlightProblem)
    engine::Log::Error(std::string("CurrencyPickupController - ") +
                           (camera ? "no CurrencyVisualController with a TargetRectTransform"
                                   : "no CameraManager with a camera") +
                           "; the flying coin lands at once",
                       this);
  _reportedFlightProblem = true;
  return std::nullopt;
}

void CurrencyPickupController::Update() {
  if (!IsFlyingToUI) return;
  // Taken again every frame, so a moving counter is followed.
  const std::optional<engine::Vector3> target = FlightTarget();
  // Camera or counter can disappear in mid-flight; landing here keeps the coins from being lost.
  if (!target) {
    Land();
    return;
  }
  FlyToUICurrentTime += engine::Time::deltaTime();
  // With a time of 0.5, 0.25 seconds flown gives 0.5 before the curve. An overshoot such as 0.52 /
  // 0.5 = 1.04 is clamped to 1 when no curve is set.
  const float f =
      engine::Mathf::Clamp01(FlyToUICurve ? FlyToUICurve->Evaluate(FlyToUICurrentTime / FlyToUITime)
                                          : FlyToUICurrentTime / FlyToUITime);
  // Interpolates from the fixed start, not the current position, so the fraction alone decides how
  // far along the coin is.
  Mine()->set_position(engine::Vector3::Lerp(FlyToUIStartPosition, *target, f));
  // Tests the curve's output, not the time: a curve reaching 1 early lands the coin early, and one
  // that stays below 1 keeps it flying uncredited.
  if (f >= 1.0f) Land();
}

void CurrencyPickupController::Land() {
  // Cleared first, so a further Update before the object is gone cannot credit the coins again.
  IsFlyingToUI = false;
  CurrencyVisualController::CreditAtOnce(this, CurrencyAmount);
  engine::Destroy(gameObject());
}

void CurrencyPickupController::DirectlyAddCurrencyAmount(std::int32_t currencyAmount) {
  // The new amount stays on the coin, so a later pickup pays it too.
  CurrencyAmount = currencyAmount;
  CurrencyVisualController::CreditAtOnce(this, CurrencyAmount);
  RaisePickupEvents(Mine()->position());
}

void CurrencyPickupController::Invoke(std::int32_t currencyAmount) {
  CurrencyAmount = currencyAmount;
  // In flight mode this merely starts the flight, so the events below normally come before the
  // coins.
  SpawnCurrency(Mine()->position());
  RaisePickupEvents(Mine()->position());
}

void CurrencyPickupController::InvokeOnPickedUpPosition() { OnPickedUpPosition.Invoke(Mine()->position()); }

// The coin's own events come first, the runtime-wide one last, so global listeners run after the
// coin's own have reacted. The amount is the coin's worth, reported even when nothing was
// credited.
void CurrencyPickupController::RaisePickupEvents(const engine::Vector3& position) {
  OnPickedUpAmount.Invoke(CurrencyAmount);
  OnPickedUpPosition.Invoke(position);
  OnPickedUp.Invoke();
  OnCurrencyPickedUp().Invoke();
}

ENGINE_REGISTER_TYPE(CurrencyPickupController) {
  using C = CurrencyPickupController;
  type.Base<engine::Behaviour>();
  type.Field("CurrencyAmount", &C::CurrencyAmount);
  type.Field("UseFloatingText", &C::UseFloatingText);
  type.Field("InstantlyAddCurrency", &C::InstantlyAddCurrency);
  type.Field("DisplayCurrencyAmountTextIfSingle", &C::DisplayCurrencyAmountTextIfSingle);
  type.Field("UseCustomCurrencySpawnOffset", &C::UseCustomCurrencySpawnOffset);
  type.Field("CustomCurrencySpawnOffset", &C::CustomCurrencySpawnOffset);
  type.Field("MyTransform", &C::MyTransform);
  type.Field("DestroyOnTriggerEnter", &C::DestroyOnTriggerEnter);
  type.Field("UsePickupTriggerPosition", &C::UsePickupTriggerPosition);
  type.Field("UsePickupID", &C::UsePickupID);
  type.Field("PickupID", &C::PickupID);
  type.Field("FlyToUI", &C::FlyToUI);
  type.Field("FlyToUITime", &C::FlyToUITime);
  type.Field("FlyToUICurve", &C::FlyToUICurve);
  type.Field("FlyToUICameraDistance", &C::FlyToUICameraDistance);
  type.Field("IsFlyingToUI", &C::IsFlyingToUI);
  type.Field("FlyToUICurrentTime", &C::FlyToUICurrentTime);
  type.Field("FlyToUIStartPosition", &C::FlyToUIStartPosition);
  type.Field("IsPickedUp", &C::IsPickedUp);
  type.Field("OnPickedUpAmount", &C::OnPickedUpAmount);
  type.Field("OnPickedUpPosition", &C::OnPickedUpPosition);
  type.Field("OnPickedUp", &C::OnPickedUp);
  type.Method("DirectlyAddCurrencyAmount", &C::DirectlyAddCurrencyAmount);
  type.Method("Invoke", &C::Invoke);
  type.Method("InvokeOnPickedUpPosition", &C::InvokeOnPickedUpPosition);
  type.Reset(&C::Reset);
}
