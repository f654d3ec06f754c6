// The upgrade panel: item set-up, redraws and hints.
#include "interface/progression/UpgradeView.h"

#include <algorithm>

#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "interface/progression/CurrencyController.h"
#include "interface/views/MissingService.h"

namespace {
// Without a currency the balance counts as 0, so only free levels appear affordable.
int Balance() {
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  return currency ? currency->CurrentCurrency() : 0;
}
}  // namespace

// The flag is read here because `Start` may already call `EnableUpgradeRoots`, which depends on
// it.
void UpgradeView::Awake() { Load(); }

void UpgradeView::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnMenuEntered.AddListener(this, &UpgradeView::OnMenuEntered);
    manager->OnMenuExited.AddListener(this, &UpgradeView::DisableUpgradeRoots);
  }
  if (!Controller) {
    MissingService::Report(this, "UpgradeController", "the upgrade panel");
    return;
  }
  Controller->OnRefresh.AddListener(this, &UpgradeView::UpdateForCurrency);
  Controller->OnUpgradePurchased.AddListener(this, &UpgradeView::OnUpgradePurchased);
  // Draws the items directly, as `UpdateForCurrency` would skip them while the panel is disabled.
  SetupItems();
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  // If the menu was entered before this view subscribed, its event has already passed, so the
  // hints are switched on here.
  if (manager && manager->IsInMenu()) EnableUpgradeRoots();
}

void UpgradeView::OnDestroy() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnMenuEntered.RemoveListener(this, &UpgradeView::OnMenuEntered);
    manager->OnMenuExited.RemoveListener(this, &UpgradeView::DisableUpgradeRoots);
  }
  if (Controller) {
    Controller->OnRefresh.RemoveListener(this, &UpgradeView::UpdateForCurrency);
    Controller->OnUpgradePurchased.RemoveListener(this, &UpgradeView::OnUpgradePurchased);
  }
}

void UpgradeView::OnMenuEntered(bool) { EnableUpgradeRoots(); }

int UpgradeView::ShownItemCount() {
  const int items = static_cast<int>(ItemViewList.size());
  // A missing controller or data list counts as 0 upgrades; this is what lets `ForEachShownItem`
  // use `Controller->Data` inside its loop without a test of its own.
  const int upgrades =
      Controller && Controller->Data ? static_cast<int>(Controller->Data->UpgradeDataList.size()) : 0;
  // The count is taken at every redraw, so the flag keeps the warning from repeating.
  if (items > upgrades && !_warnedExtraItems) {
    _warnedExtraItems = true;
    engine::Log::Warning("UpgradeView - " + std::to_string(items) + " item views for " +
                             std::to_string(upgrades) + " upgrades; the items beyond them are left alone",
                         this);
  }
  // Five items for three upgrades give 3; three items for five upgrades also give 3, and the last
  // two upgrades are not shown.
  return std::min(items, upgrades);
}

void UpgradeView::ForEachShownItem(const std::function<void(UpgradeItemView&, UpgradeDataSO&, int)>& visit) {
  const int n = ShownItemCount();
  for (int i = 0; i < n; ++i) {
    UpgradeItemView* item = ItemViewList[static_cast<std::size_t>(i)].get();
    UpgradeDataSO* upgrade = Controller->Data->UpgradeDataList[static_cast<std::size_t>(i)].get();
    if (!item || !upgrade) continue;
    // Item and upgrade pair up by position, but the level is found by ID; an upgrade without a
    // record is drawn at level 0.
    const UpgradeRuntimeData* record = Controller->GetRuntimeDataByID(upgrade->ID);
    visit(*item, *upgrade, record ? record->CurrentIndex : 0);
  }
}

void UpgradeView::SetupItems() {
  if (!Controller) return;
  const int balance = Balance();
  ForEachShownItem([&](UpgradeItemView& item, UpgradeDataSO& upgrade, int level) {
    // The price passed is that of the level after the current one, so −1 arrives once the last
    // level is reached.
    item.Setup(
        upgrade.ID, upgrade.DisplayTitle, upgrade.SpriteIcon.get(), level, upgrade.GetPriceForLevelIndex(level + 1),
        [this](const std::string& id) { PurchaseCallback(id); }, balance);
  });
}

void UpgradeView::EnableUpgradeRoots() {
  if (!AlwaysShowUpgradeText && DidShowUpgradeText) return;
  if (!Controller) return;
  const int balance = Balance();
  ForEachShownItem([&](UpgradeItemView& item, UpgradeDataSO& upgrade, int level) {
    const int price = upgrade.GetPriceForLevelIndex(level + 1);
    // The −1 test keeps a finished upgrade from passing as affordable, since 0 >= −1 holds.
    if (price != -1 && balance >= price && item.UpgradeRoot) item.UpgradeRoot->SetActive(true);
  });
}

void UpgradeView::DisableUpgradeRoots() {
  // Walks the whole item list, including items beyond the upgrades, and needs no controller.
  for (const auto& item : ItemViewList)
    if (item && item->UpgradeRoot) item->UpgradeRoot->SetActive(false);
}

void UpgradeView::UpdateForCurrency() {
  if (!Canvas) {
    MissingService::Report(this, "Canvas", "the upgrade redraw");
    return;
  }
  if (!Canvas->enabled() || !Controller) return;
  const int balance = Balance();
  ForEachShownItem([&](UpgradeItemView& item, UpgradeDataSO& upgrade, int level) {
    item.UpdateData(level, upgrade.GetPriceForLevelIndex(level + 1), balance);
  });
}

void UpgradeView::PurchaseCallback(const std::string& id) {
  const std::string key = id;  // the item's own ID, which a redraw may reassign
  // `EnableUpgradeRoots` only switches hints on, so all go off first; otherwise an upgrade the
  // purchase made unaffordable would keep its hint.
  DisableUpgradeRoots();
  if (Controller) Controller->Purchase(key);
  // By now a successful purchase has set `DidShowUpgradeText`, so hints return only with
  // `AlwaysShowUpgradeText`. After a refused first purchase they come back.
  EnableUpgradeRoots();
}

void UpgradeView::OnUpgradePurchased(std::string, int, int) {
  // The flag is written and flushed only at the first purchase; later ones just redraw.
  if (!DidShowUpgradeText) {
    DidShowUpgradeText = true;
    Save();
  }
  // A redraw caused by the charge ran before the level rose, so the items are drawn again with the
  // new level and next price.
  SetupItems();
}

void UpgradeView::Save() {
  engine::Prefs::SetInt(PPKEY_DID_SHOW_UPGRADES, DidShowUpgradeText ? 1 : 0);
  engine::Prefs::Save();
}

void UpgradeView::Load() { DidShowUpgradeText = engine::Prefs::GetInt(PPKEY_DID_SHOW_UPGRADES, 0) == 1; }

void UpgradeView::ClearSave() {
  // Hints do not reappear at once; the next call of `EnableUpgradeRoots` brings them back.
  DidShowUpgradeText = false;
  Save();
}

ENGINE_REGISTER_TYPE(UpgradeView) {
  using C = UpgradeView;
  type.Base<engine::Behaviour>();
  type.Field("Controller", &C::Controller);
  type.Field("Canvas", &C::Canvas);
  type.Field("AlwaysShowUpgradeText", &C::AlwaysShowUpgradeText);
  type.Field("ItemViewList", &C::ItemViewList);
  type.Field("DidShowUpgradeText", &C::DidShowUpgradeText);
  type.Method("EnableUpgradeRoots", &C::EnableUpgradeRoots);
  type.Method("DisableUpgradeRoots", &C::DisableUpgradeRoots);
  type.Method("UpdateForCurrency", &C::UpdateForCurrency);
  type.Method("ClearSave", &C::ClearSave);
}
