// The upgrade panel of the menu: lays the upgrades out as items and, until the first purchase,
// marks every affordable one with a hint.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/UpgradeController.h"
#include "interface/progression/UpgradeItemView.h"

namespace engine {
class Canvas;
}

/// Item i shows upgrade i of the controller's data (matched by position).
class UpgradeView : public engine::Behaviour {
 public:
  /// Preferences key of the first-purchase flag (int 0 or 1).
  static inline const std::string PPKEY_DID_SHOW_UPGRADES = "PPKey_DidShowUpgradeText";

  engine::Ref<UpgradeController> Controller;
  /// The panel; balance changes redraw the items only while it is enabled.
  engine::Ref<engine::Canvas> Canvas;
  /// Keep showing hints after the first purchase.
  bool AlwaysShowUpgradeText = false;
  std::vector<engine::Ref<UpgradeItemView>> ItemViewList;
  /// The player has bought an upgrade once.
  bool DidShowUpgradeText = false;

  /// Switches on the hint of each affordable upgrade (never off), unless hints are over.
  void EnableUpgradeRoots();
  /// Switches every hint off.
  void DisableUpgradeRoots();
  /// Redraws every item with its level, next price and the balance, while the panel is enabled.
  void UpdateForCurrency();
  /// Given to every item: hints off, buy, hints on again.
  void PurchaseCallback(const std::string& id);
  /// Marks the first purchase (saved) and sets every item up again.
  void OnUpgradePurchased(std::string id, int currentIndex, int nextIndexPrice);
  /// Writes the flag and flushes.
  void Save();
  /// Reads the flag (true only for 1).
  void Load();
  /// Flag false, written and flushed.
  void ClearSave();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupItems();
  /// The items that have an upgrade to show (a warning, once, for those beyond the data list).
  int ShownItemCount();
  /// Calls `visit(item, upgrade, level)` for every shown item that has both its view and its data.
  void ForEachShownItem(const std::function<void(UpgradeItemView&, UpgradeDataSO&, int)>& visit);
  void OnMenuEntered(bool setupInMenu);
  bool _warnedExtraItems = false;
};
