// What an upgrade offers: its ID, title, icon and levels with their prices (and, in the float
// form, their effect factors); the list of upgrades in display order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Sprite;
}

/// One upgrade. Level 0 is where every player starts; its price is never charged.
class UpgradeDataSO : public engine::Asset {
 public:
  /// Key of the upgrade: its saved level lives under "Upgrade_" + ID.
  std::string ID;
  std::string DisplayTitle;
  engine::Ref<engine::Sprite> SpriteIcon;

  /// The price of reaching `levelIndex`; −1 when that level does not exist.
  virtual int GetPriceForLevelIndex(int levelIndex) = 0;
  /// The last level index (−1 for an upgrade without levels).
  virtual int GetMaxLevelIndex() = 0;
};

/// One level of a float upgrade.
class UpgradeDataFloat : public engine::Record {
 public:
  /// Soft currency charged to reach this level.
  int Price = 0;
  /// Effect read by game code at this level.
  float Factor = 0.0f;
};

/// An upgrade whose levels carry a float factor; entry i describes level i.
class UpgradeDataSOFloat : public UpgradeDataSO {
 public:
  std::vector<UpgradeDataFloat> DataList;

  /// 0 below level 0, −1 at or past the list's end, else the entry's price.
  int GetPriceForLevelIndex(int levelIndex) override;
  /// The list's length − 1.
  int GetMaxLevelIndex() override;
};

/// The upgrades in display order; views and run-time records are matched to it by position.
class UpgradeDataManager : public engine::Asset {
 public:
  std::vector<engine::Ref<UpgradeDataSO>> UpgradeDataList;
  /// The first upgrade whose ID equals `id`, or empty.
  engine::Ref<UpgradeDataSO> GetUpgradeDataByID(const std::string& id) const;
};
