// The player's levels in the permanent upgrades: bought with the soft currency, saved per
// upgrade, and read by game code as factors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "interface/progression/UpgradeDataSO.h"

/// The run-time level of one upgrade.
class UpgradeRuntimeData : public engine::Record {
 public:
  std::string ID;
  /// Level index reached, in [0, the upgrade's last level].
  int CurrentIndex = 0;
};

/// Holds the run-time levels (one record per upgrade, in data order) and buys the next level.
class UpgradeController : public engine::Behaviour {
 public:
  /// Key prefix of the saved level of each upgrade.
  static inline const std::string PPKEY_PREFIX = "Upgrade_";

  engine::Ref<UpgradeDataManager> Data;
  /// Built afresh when the controller wakes.
  std::vector<UpgradeRuntimeData> RuntimeDataList;
  /// The views should redraw; raised once at start and at each balance change.
  SafeEvent<> OnRefresh;
  /// (ID, new level index, price of the level after it or −1), after a purchase was charged and saved.
  SafeEvent<std::string, int, int> OnUpgradePurchased;

  /// The first run-time record with this ID, or null.
  UpgradeRuntimeData* GetRuntimeDataByID(const std::string& id);
  const UpgradeRuntimeData* GetRuntimeDataByID(const std::string& id) const;
  /// The factor of the upgrade's current level; 0 when no float upgrade has the ID.
  float GetCurrentFactorForID(const std::string& id) const;
  /// Buys the next level when it exists and the balance covers it; refusals are silent.
  void Purchase(std::string id);
  /// Writes level 0 for every upgrade and flushes; the levels in memory stay as they are.
  void ClearSave();
  /// Raises `OnRefresh`.
  void OnCurrencyChanged(int currency);

  /// Builds the run-time records from the saved levels.
  void Awake() override;
  /// Follows the balance and raises `OnRefresh` once.
  void Start() override;
  void OnDestroy() override;
};
