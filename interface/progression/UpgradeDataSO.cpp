// Upgrade data: prices per level and the lookup by ID.
#include "interface/progression/UpgradeDataSO.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

// Answers price and level queries from an upgrade's list and finds upgrades by ID. Callers ask for
// the price of the current level + 1, so with three entries a player at index 2 asks for index 3
// and gets −1, the sign that nothing is left to buy.
int UpgradeDataSOFloat::GetPriceForLevelIndex(int levelIndex) {
  if (levelIndex < 0) return 0;
  if (levelIndex >= static_cast<int>(DataList.size())) return -1;
  return DataList[static_cast<std::size_t>(levelIndex)].Price;
}

// The size is cast before the subtraction, so an empty list gives −1 in signed arithmetic.
int UpgradeDataSOFloat::GetMaxLevelIndex() { return static_cast<int>(DataList.size()) - 1; }

engine::Ref<UpgradeDataSO> UpgradeDataManager::GetUpgradeDataByID(const std::string& id) const {
  // Empty slots are skipped, and of two upgrades sharing an ID only the earlier is found.
  for (const auto& d : UpgradeDataList)
    if (d && d->ID == id) return d;
  return {};
}

ENGINE_REGISTER_TYPE(UpgradeDataSO) {
  type.Base<engine::Asset>();
  type.Field("ID", &UpgradeDataSO::ID);
  type.Field("DisplayTitle", &UpgradeDataSO::DisplayTitle);
  type.Field("SpriteIcon", &UpgradeDataSO::SpriteIcon);
}
ENGINE_REGISTER_TYPE(UpgradeDataFloat) {
  type.Field("Price", &UpgradeDataFloat::Price);
  type.Field("Factor", &UpgradeDataFloat::Factor);
}
ENGINE_REGISTER_TYPE(UpgradeDataSOFloat) {
  type.Base<UpgradeDataSO>();
  type.Field("DataList", &UpgradeDataSOFloat::DataList);
}
ENGINE_REGISTER_TYPE(UpgradeDataManager) {
  type.Base<engine::Asset>();
  type.Field("UpgradeDataList", &UpgradeDataManager::UpgradeDataList);
}
