// One upgrade in the menu: icon, title, the next level's price and the level label, the buy
// button and the hint.
#pragma once

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RichText;
class Sprite;
}  // namespace engine

/// Draws one upgrade; its button's click is wired in data to `Purchase`.
class UpgradeItemView : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> PurchaseButton;
  engine::Ref<engine::Image> IconImage;
  engine::Ref<engine::RichText> DisplayTitleText;
  engine::Ref<engine::RichText> NextIndexPriceText;
  engine::Ref<engine::RichText> CurrentUpgradeIndexText;
  /// Coin icon beside the price; shown only for a price above 0.
  engine::Ref<engine::GameObject> PriceCoinObject;
  /// The hint on an affordable upgrade.
  engine::Ref<engine::GameObject> UpgradeRoot;
  /// Price label of a free level.
  std::string FreePriceText = "FREE";
  /// Level label at the last level.
  std::string MaxLevelText = "MAX";
  /// Prefix of the level label (followed by the level index + 1).
  std::string LevelPrefixText = "Level ";
  /// The upgrade shown.
  std::string ID;

  /// Stores the callback and the ID, sets title and icon, then `UpdateData`.
  void Setup(const std::string& id, const std::string& displayTitle, engine::Sprite* icon, int currentIndex,
             int nextIndexPrice, std::function<void(const std::string&)> purchaseCallback,
             int currentCurrency);
  /// Redraws the labels, the button and the coin for the next price (−1: none, 0: free).
  void UpdateData(int currentIndex, int nextIndexPrice, int currentCurrency);
  /// Calls the callback with `ID` when one is set.
  void Purchase();

 private:
  std::function<void(const std::string&)> _purchaseCallback;
};
