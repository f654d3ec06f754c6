// The designer-bound currency change.
#include "interface/progression/ChangeCurrencyEffect.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/SaturatingSum.h"
#include "interface/views/MissingService.h"

// Applies a signed step to the shared balance: the parameterless form feeds CurrencyOffset into
// the other overload, which reads the balance, computes the new one and hands it to the
// controller's setter. Saving and announcing therefore stay with the controller.
void ChangeCurrencyEffect::Execute() { Execute(CurrencyOffset); }

void ChangeCurrencyEffect::Execute(std::int32_t amount) {
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(this, "CurrencyController", "ChangeCurrencyEffect.Execute");
    return;
  }
  std::int32_t value = SaturatingSum(currency->CurrentCurrency(), amount);
  // The floor applies to the result, not the step: balance 5 with -10 gives -5, stored as 0, and
  // balance -20 with +5 gives -15, also stored as 0.
  if (!CanGoToNegativeCurrency) value = std::max<std::int32_t>(value, 0);
  currency->set_CurrentCurrency(value);
}

ENGINE_REGISTER_TYPE(ChangeCurrencyEffect) {
  using C = ChangeCurrencyEffect;
  type.Base<engine::Behaviour>();
  type.Field("CurrencyOffset", &C::CurrencyOffset);
  type.Field("CanGoToNegativeCurrency", &C::CanGoToNegativeCurrency);
  // The casts pick one overload each, since the bare name Execute would be ambiguous here.
  type.Method("Execute", static_cast<void (C::*)()>(&C::Execute));
  type.Method("ExecuteValue", static_cast<void (C::*)(std::int32_t)>(&C::Execute));
}
