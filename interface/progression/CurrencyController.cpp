// The persisted soft-currency balance.
#include "interface/progression/CurrencyController.h"

#include "core/base/SceneSingleton.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/SaturatingSum.h"

// Keeps the balance in memory and in preferences together by sending loads, additions and resets
// through one setter, which stores, saves and then announces.
engine::Ref<CurrencyController> CurrencyController::Instance() {
  return SceneSingleton<CurrencyController>::Find();
}

void CurrencyController::set_CurrentCurrency(std::int32_t value) {
  // Also ends the recursion when a listener sets the balance it was just told.
  if (value == _currentCurrency) return;
  _currentCurrency = value;
  engine::Prefs::SetInt(PPKey_Currency, value);
  engine::Prefs::Save();
  OnCurrencyChanged.Invoke(value);
}

void CurrencyController::AddCurrency(std::int32_t amount) {
  set_CurrentCurrency(SaturatingSum(_currentCurrency, amount));
}

void CurrencyController::ResetCurrency() {
  set_CurrentCurrency(0);
  // The setter returns early when the balance is already 0, so the key is written here regardless.
  // Writing the field instead of a literal 0 keeps the stored value right if a listener changed
  // the balance meanwhile.
  engine::Prefs::SetInt(PPKey_Currency, _currentCurrency);
  engine::Prefs::Save();
}

void CurrencyController::Awake() { set_CurrentCurrency(engine::Prefs::GetInt(PPKey_Currency, 0)); }

ENGINE_REGISTER_TYPE(CurrencyController) {
  using C = CurrencyController;
  type.Base<engine::Behaviour>();
  type.Field("_currentCurrency", &C::_currentCurrency);
  type.Property("CurrentCurrency", &C::CurrentCurrency, &C::set_CurrentCurrency);
  type.Method("ResetCurrency", &C::ResetCurrency);
}
