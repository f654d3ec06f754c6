// Upgrade levels: loading, buying, clearing and the factor lookup.
#include "interface/progression/UpgradeController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/CurrencyController.h"
#include "interface/views/MissingService.h"

// Restores each upgrade's level from the preferences, sells the next level for soft currency and
// turns levels into factors. `Awake` must run first, since it fills `RuntimeDataList`, from which
// the lookups and `Purchase` read the current level. A purchase charges the balance, raises the
// level in that list, saves it and then raises `OnUpgradePurchased`. Balance changes only pass
// through as `OnRefresh`, so views fetch levels and prices themselves.
void UpgradeController::Awake() {
  RuntimeDataList.clear();
  if (!Data) return;
  for (const auto& upgrade : Data->UpgradeDataList) {
    if (!upgrade) continue;
    UpgradeRuntimeData record;
    record.ID = upgrade->ID;
    const int stored = engine::Prefs::GetInt(PPKEY_PREFIX + upgrade->ID, 0);
    // An upgrade without levels reports −1; raising that to 0 keeps the upper bound from falling
    // below the lower one, which `std::clamp` does not allow.
    const int last = std::max(0, upgrade->GetMaxLevelIndex());
    // With three levels, a stored 7 becomes 2 and a stored −4 becomes 0. Only memory is corrected:
    // the preference keeps its value until a purchase or `ClearSave` writes it.
    record.CurrentIndex = std::clamp(stored, 0, last);
    if (record.CurrentIndex != stored)
      engine::Log::Warning("UpgradeController - saved level " + std::to_string(stored) + " of \"" +
                               upgrade->ID + "\" is outside 0 to " + std::to_string(last) + "; " +
                               std::to_string(record.CurrentIndex) + " is used",
                           this);
    RuntimeDataList.push_back(std::move(record));
  }
}

void UpgradeController::Start() {
  if (engine::Ref<CurrencyController> currency = CurrencyController::Instance())
    currency->OnCurrencyChanged.AddListener(this, &UpgradeController::OnCurrencyChanged);
  // Raised even without a currency, so listeners already subscribed still get their first redraw.
  OnRefresh.Invoke();
}

void UpgradeController::OnDestroy() {
  if (engine::Ref<CurrencyController> currency = CurrencyController::Instance())
    currency->OnCurrencyChanged.RemoveListener(this, &UpgradeController::OnCurrencyChanged);
}

// The pointer aims into `RuntimeDataList`, so it must not be kept across a rebuild of the list.
UpgradeRuntimeData* UpgradeController::GetRuntimeDataByID(const std::string& id) {
  for (UpgradeRuntimeData& r : RuntimeDataList)
    if (r.ID == id) return &r;
  return nullptr;
}

const UpgradeRuntimeData* UpgradeController::GetRuntimeDataByID(const std::string& id) const {
  return const_cast<UpgradeController*>(this)->GetRuntimeDataByID(id);
}

float UpgradeController::GetCurrentFactorForID(const std::string& id) const {
  if (!Data) return 0.0f;
  engine::Ref<UpgradeDataSO> upgrade = Data->GetUpgradeDataByID(id);
  // An upgrade of another kind fails the cast and ends with factor 0, as an unknown ID does.
  auto* levels = upgrade ? dynamic_cast<UpgradeDataSOFloat*>(upgrade.get()) : nullptr;
  const UpgradeRuntimeData* record = GetRuntimeDataByID(id);
  if (!levels || !record) return 0.0f;
  // An upgrade with an empty level list still has a record at index 0, so the index is checked
  // against the list before it is used.
  if (record->CurrentIndex < 0 || record->CurrentIndex >= static_cast<int>(levels->DataList.size()))
    return 0.0f;
  return levels->DataList[static_cast<std::size_t>(record->CurrentIndex)].Factor;
}

void UpgradeController::Purchase(std::string id) {
  UpgradeRuntimeData* record = GetRuntimeDataByID(id);
  if (!record || !Data) return;
  engine::Ref<UpgradeDataSO> upgrade = Data->GetUpgradeDataByID(id);
  // With three levels, index 2 is the last and is refused here; past this test, `CurrentIndex + 1`
  // is a level that exists.
  if (!upgrade || record->CurrentIndex >= upgrade->GetMaxLevelIndex()) return;
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(this, "CurrencyController", "the upgrade purchase");
    return;
  }
  const int price = upgrade->GetPriceForLevelIndex(record->CurrentIndex + 1);
  // A balance equal to the price is enough: 50 buys a level priced 50 and leaves 0.
  if (currency->CurrentCurrency() < price) return;
  // Listeners reached by this assignment still see the old level, because the index rises only
  // afterwards; `OnUpgradePurchased` tells them of the new one.
  currency->set_CurrentCurrency(currency->CurrentCurrency() - price);
  // The balance was flushed before the level was written: flushing the level too keeps a charged
  // purchase even when the game dies before its next save.
  ++record->CurrentIndex;
  engine::Prefs::SetInt(PPKEY_PREFIX + id, record->CurrentIndex);
  engine::Prefs::Save();
  // Going from index 1 to 2 of three levels asks for the price of index 3 and so passes −1, which
  // views show as the maximum.
  OnUpgradePurchased.Invoke(id, record->CurrentIndex,
                            upgrade->GetPriceForLevelIndex(record->CurrentIndex + 1));
}

void UpgradeController::ClearSave() {
  if (Data)
    for (const auto& upgrade : Data->UpgradeDataList)
      if (upgrade) engine::Prefs::SetInt(PPKEY_PREFIX + upgrade->ID, 0);
  engine::Prefs::Save();
}

void UpgradeController::OnCurrencyChanged(int) { OnRefresh.Invoke(); }

ENGINE_REGISTER_TYPE(UpgradeRuntimeData) {
  type.Field("ID", &UpgradeRuntimeData::ID);
  type.Field("CurrentIndex", &UpgradeRuntimeData::CurrentIndex);
}
ENGINE_REGISTER_TYPE(UpgradeController) {
  using C = UpgradeController;
  type.Base<engine::Behaviour>();
  type.Field("Data", &C::Data);
  type.Method("Purchase", &C::Purchase);
  type.Method("ClearSave", &C::ClearSave);
}
