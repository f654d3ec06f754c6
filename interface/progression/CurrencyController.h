// The soft-currency balance: one scene singleton that persists it and announces every change.
#pragma once

#include <cstdint>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

/// Owns the balance; every change is written to "PPKey_Currency", flushed to disk and announced.
/// Sums saturate at the 32-bit limits.
class CurrencyController : public engine::Behaviour {
 public:
  /// Preferences key of the balance (an int).
  static constexpr const char* PPKey_Currency = "PPKey_Currency";

  /// The cached controller while it lives, else the first one in the loaded scenes; none is created
  /// (may be empty).
  static engine::Ref<CurrencyController> Instance();

  /// Raised with the new balance after each change, inside the setter; listeners may change the
  /// balance again.
  SafeEvent<int> OnCurrencyChanged;

  /// The balance (0 until loaded).
  std::int32_t CurrentCurrency() const { return _currentCurrency; }
  /// A different value is stored, written, flushed and announced; an equal one changes nothing.
  void set_CurrentCurrency(std::int32_t value);
  /// Balance + `amount`, saturated at the 32-bit limits, through the setter.
  void AddCurrency(std::int32_t amount);
  /// Balance 0, and the key written and flushed again even when the balance already was 0.
  void ResetCurrency();

  /// Loads the stored balance; a stored 0 changes nothing, any other value goes through the setter.
  void Awake() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  std::int32_t _currentCurrency = 0;
};
