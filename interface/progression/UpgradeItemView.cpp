// One upgrade item of the menu.
#include "interface/progression/UpgradeItemView.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

// Draws one upgrade and passes its buy click on. `Setup` comes first, storing the callback and ID
// and drawing everything; `UpdateData` then repeats only the part that changes with level and
// balance. The view decides nothing about the purchase itself: `Purchase` just hands the ID to the
// callback.
void UpgradeItemView::Setup(const std::string& id, const std::string& displayTitle, engine::Sprite* icon,
                            int currentIndex, int nextIndexPrice,
                            std::function<void(const std::string&)> purchaseCallback, int currentCurrency) {
  _purchaseCallback = std::move(purchaseCallback);
  ID = id;
  if (DisplayTitleText) DisplayTitleText->set_text(displayTitle);
  if (IconImage) IconImage->set_sprite(icon);
  UpdateData(currentIndex, nextIndexPrice, currentCurrency);
}

void UpgradeItemView::UpdateData(int currentIndex, int nextIndexPrice, int currentCurrency) {
  std::string price;
  // Index 0 reads "Level 1" with the default prefix; the wider type keeps the + 1 from overflowing
  // at the largest int.
  std::string level = LevelPrefixText + std::to_string(static_cast<long long>(currentIndex) + 1);
  bool interactable = true;
  bool coin = false;
  // −1 needs its own case before the balance test, since a balance of 0 would count as covering
  // it. The price label is left empty.
  if (nextIndexPrice == -1) {
    level = MaxLevelText;
    interactable = false;
  } else if (nextIndexPrice == 0) {
    // A free level keeps its button enabled whatever the balance, and shows no coin.
    price = FreePriceText;
  } else {
    price = std::to_string(nextIndexPrice);
    interactable = currentCurrency >= nextIndexPrice;
    coin = true;
  }
  if (NextIndexPriceText) NextIndexPriceText->set_text(price);
  if (CurrentUpgradeIndexText) CurrentUpgradeIndexText->set_text(level);
  if (PurchaseButton) PurchaseButton->set_interactable(interactable);
  if (PriceCoinObject) PriceCoinObject->SetActive(coin);
}

void UpgradeItemView::Purchase() {
  // A click before `Setup` does nothing; calling an empty `std::function` would throw.
  if (_purchaseCallback) _purchaseCallback(ID);
}

ENGINE_REGISTER_TYPE(UpgradeItemView) {
  using C = UpgradeItemView;
  type.Base<engine::Behaviour>();
  type.Field("PurchaseButton", &C::PurchaseButton);
  type.Field("IconImage", &C::IconImage);
  type.Field("DisplayTitleText", &C::DisplayTitleText);
  type.Field("NextIndexPriceText", &C::NextIndexPriceText);
  type.Field("CurrentUpgradeIndexText", &C::CurrentUpgradeIndexText);
  type.Field("PriceCoinObject", &C::PriceCoinObject);
  type.Field("UpgradeRoot", &C::UpgradeRoot);
  type.Field("FreePriceText", &C::FreePriceText);
  type.Field("MaxLevelText", &C::MaxLevelText);
  type.Field("LevelPrefixText", &C::LevelPrefixText);
  type.Field("ID", &C::ID);
  type.Method("Purchase", &C::Purchase);
}
