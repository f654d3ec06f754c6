// The distance reward.
#include "interface/progression/CurrencyDistancePassedController.h"

#include "components/relays/DistancePassedTriggerController.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/CurrencyVisualController.h"

// Converts distance steps into coin pop-ups: Reset fills in the source, Start subscribes to it,
// and each step then asks the visual controller to spawn a coin or credit it. No travelled
// distance is kept here.
void CurrencyDistancePassedController::Reset() {
  DistanceController = engine::Ref<DistancePassedTriggerController>(
      GetComponentInChildren<DistancePassedTriggerController>(true));
}

void CurrencyDistancePassedController::Start() {
  // The source is checked only at start, so one assigned later is not followed.
  if (!DistanceController) {
    engine::Log::Error("CurrencyDistancePassedController - DistanceController is not set; no coins are paid",
                       this);
    return;
  }
  DistanceController->OnDistancePassed.AddListener(this, &CurrencyDistancePassedController::OnDistancePassed);
}

void CurrencyDistancePassedController::OnDistancePassed(engine::Vector3 worldSpacePosition) {
  // Only an amount of exactly 1 with the flag off gives a plain coin, which is why the literal 1
  // below loses nothing. An amount of 5 is numbered whatever the flag says.
  const bool numbered = CurrencyAmountPerDistance != 1 || DisplayCurrencyAmountTextIfSingle;
  // A null offset selects the visual controller's default.
  CurrencyVisualController::SpawnOrCredit(
      this, worldSpacePosition, numbered ? CurrencyAmountPerDistance : 1, numbered,
      UseCustomCurrencySpawnOffset ? &CustomCurrencySpawnOffset : nullptr);
}

ENGINE_REGISTER_TYPE(CurrencyDistancePassedController) {
  using C = CurrencyDistancePassedController;
  type.Base<engine::Behaviour>();
  type.Field("CurrencyAmountPerDistance", &C::CurrencyAmountPerDistance);
  type.Field("DisplayCurrencyAmountTextIfSingle", &C::DisplayCurrencyAmountTextIfSingle);
  type.Field("DistanceController", &C::DistanceController);
  type.Field("UseCustomCurrencySpawnOffset", &C::UseCustomCurrencySpawnOffset);
  type.Field("CustomCurrencySpawnOffset", &C::CustomCurrencySpawnOffset);
  type.Method("OnDistancePassed", &C::OnDistancePassed);
  type.Reset(&C::Reset);
}
