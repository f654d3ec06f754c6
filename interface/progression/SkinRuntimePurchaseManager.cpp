// The skin shop: grid building, buying, selecting, granting, saving and loading.
#include "interface/progression/SkinRuntimePurchaseManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/SkinRuntimeManager.h"
#include "interface/views/MissingService.h"

// ---- records ----

SkinData* SkinPurchaseDataManagerSO::GetSkinDataForID(const std::string& id) {
  // Iterates by reference because the caller gets a pointer into the list itself and changes the
  // record through it. The pointer holds only until the list is resized.
  for (SkinData& skin : SkinDataList)
    if (skin.ID == id) return &skin;
  return nullptr;
}

// ---- the button ----

void SkinButtonUI::Setup(int index, const SkinData& skinData) {
  // The index has to be stored before UpdateDisplay runs, which compares it with the shop's
  // selection.
  MyIndex = index;
  if (PreviewImage) PreviewImage->set_sprite(skinData.PreviewSprite.get());
  if (PriceText) PriceText->set_text(std::to_string(skinData.Price));
  UpdateDisplay();
}

void SkinButtonUI::UpdateDisplay() {
  engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance();
  // Selected takes precedence over owned, so exactly one of the three states holds. Without a shop
  // both flags are false and the button shows as unpurchased.
  const bool selected = shop && MyIndex == shop->SelectedIndex;
  const bool owned = !selected && shop && shop->IsSkinDataAtIndexOwned(MyIndex);
  if (SelectedRoot) SelectedRoot->SetActive(selected);
  if (PurchasedRoot) PurchasedRoot->SetActive(owned);
  if (UnpurchasedRoot) UnpurchasedRoot->SetActive(!selected && !owned);
}

void SkinButtonUI::RefreshPurchaseable(int currentCoins) {
  engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance();
  // Owned skins keep their price colour, as the price no longer matters. The comparison matches
  // the one made when buying: at a price of 100, a balance of 99 gets the non-purchaseable colour
  // and 100 the purchaseable one.
  if (shop && !shop->IsSkinDataAtIndexOwned(MyIndex) && PriceText)
    PriceText->set_color(currentCoins < shop->GetPriceOfSkinDataAtIndex(MyIndex)
                             ? PriceTextNonPurchaseableColor
                             : PriceTextPurchaseableColor);
  UpdateDisplay();
}

void SkinButtonUI::Click() {
  engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance();
  if (!shop) {
    MissingService::Report(this, "SkinRuntimePurchaseManager", "the skin button");
    return;
  }
  // One button serves both purposes: an owned skin is selected with a click sound, any other goes
  // to the purchase, which selects it on success.
  if (shop->IsSkinDataAtIndexOwned(MyIndex))
    shop->ExternalSetSelectedIndex(MyIndex, true);
  else
    shop->ExternalAttemptToPurchaseAtIndex(MyIndex);
}

// ---- the shop ----

engine::Ref<SkinRuntimePurchaseManager> SkinRuntimePurchaseManager::Instance() {
  return SceneSingleton<SkinRuntimePurchaseManager>::Find();
}

int SkinRuntimePurchaseManager::SkinCount() const {
  // Answers 0 without a data asset. An index that passes a check against this count therefore also
  // proves that SkinPurchaseDataManager is set, and the list accesses in this class rely on that.
  return SkinPurchaseDataManager ? static_cast<int>(SkinPurchaseDataManager->SkinDataList.size()) : 0;
}

SkinButtonUI* SkinRuntimePurchaseManager::ButtonAt(int index) const {
  // Checked against the buttons, not the skins: when the grid could not be built there are skins
  // without buttons. The result can be null, so callers test it.
  if (index < 0 || index >= static_cast<int>(SkinButtonUIList.size())) return nullptr;
  return SkinButtonUIList[static_cast<std::size_t>(index)].get();
}

bool SkinRuntimePurchaseManager::IsSkinDataAtIndexOwned(int index) const {
  // An index outside the list counts as not owned, so callers need no range check of their own.
  if (index < 0 || index >= SkinCount()) return false;
  return SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].IsOwned();
}

int SkinRuntimePurchaseManager::GetPriceOfSkinDataAtIndex(int index) const {
  if (index < 0 || index >= SkinCount()) return 0;
  return SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].Price;
}

// A missing currency controller is reported under the name of the operation that needed it, and
// the balance then counts as 0.
int SkinRuntimePurchaseManager::Balance(const char* operation) {
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (currency) return currency->CurrentCurrency();
  MissingService::Report(this, "CurrencyController", operation);
  return 0;
}

int SkinRuntimePurchaseManager::ColumnSize() {
  // Zero is a valid setting that means a single column without limit. Negative values are treated
  // the same way, with one warning per component because this runs on every refresh of an
  // owned-only shop.
  if (VerticalItemCount >= 0) return VerticalItemCount;
  if (!_warnedColumnSize) {
    _warnedColumnSize = true;
    engine::Log::Warning("SkinRuntimePurchaseManager - VerticalItemCount " +
                             std::to_string(VerticalItemCount) + " is negative; it counts as 0 (one column)",
                         this);
  }
  return 0;
}

void SkinRuntimePurchaseManager::Start() {
  // The order matters: the grid has to exist before LoadData, whose selection redraws buttons
  // through ButtonAt. The other buttons were drawn before the purchases were read and catch up
  // when ShowUI forces a refresh.
  HideUI();
  BuildGrid();
  LoadData();
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(this, "CurrencyController", "the skin prices");
    return;
  }
  currency->OnCurrencyChanged.AddListener(this, &SkinRuntimePurchaseManager::OnCurrentCurrencyChanged);
  RefreshCurrencyDisplay(currency->CurrentCurrency(), false);
}

void SkinRuntimePurchaseManager::OnDestroy() {
  // Takes back the subscription made in Start, so the currency controller keeps no listener to a
  // destroyed shop.
  if (engine::Ref<CurrencyController> currency = CurrencyController::Instance())
    currency->OnCurrencyChanged.RemoveListener(this, &SkinRuntimePurchaseManager::OnCurrentCurrencyChanged);
}

void SkinRuntimePurchaseManager::BuildGrid() {
  if (!RootScrollTransform || !VerticalGroupPrefab || !SkinButtonUIPrefab) {
    MissingService::Report(this,
                           !RootScrollTransform   ? "RootScrollTransform"
                           : !VerticalGroupPrefab ? "VerticalGroupPrefab"
                                                  : "SkinButtonUIPrefab",
                           "the skin grid");
    return;
  }
  const int n = SkinCount();
  const int perColumn = ColumnSize();
  // The coming-soon tile takes the position after the last skin, so the loop runs one step further
  // for it. With no skins and no such tile, last is -1 and nothing is built.
  const int last = UseComingSoonPrefab ? n : n - 1;
  engine::RectTransform* column = nullptr;
  for (int index = 0; index <= last; ++index) {
    // A new column opens at every multiple of the column size; size 0 is tested first because the
    // remainder by zero is undefined. With 3 per column, 7 skins and the extra tile, columns open
    // at 0, 3 and 6, and the tile at index 7 joins the third. Index 0 opens a column in both
    // cases, so column is set before its first use.
    if (perColumn == 0 ? index == 0 : index % perColumn == 0) {
      column = engine::Instantiate(VerticalGroupPrefab.get(), RootScrollTransform.get(), false);
      SkinButtonParentTransformList.emplace_back(column);
    }
    if (index < n) {
      SkinButtonUI* button = engine::Instantiate(SkinButtonUIPrefab.get(), column, false);
      // Buttons are appended in skin order, which is what lets ButtonAt take a skin index.
      SkinButtonUIList.emplace_back(button);
      button->Setup(index, SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)]);
    } else if (SkinButtonUIDummyComingSoonPrefab) {
      // The tile is left out of SkinButtonUIList, so refreshes and index lookups never meet an
      // entry without a skin behind it.
      engine::Instantiate(SkinButtonUIDummyComingSoonPrefab.get(), column, false);
    } else {
      MissingService::Report(this, "SkinButtonUIDummyComingSoonPrefab", "the coming-soon tile");
    }
  }
}

void SkinRuntimePurchaseManager::ShowUI() {
  // Forced because the canvas is still disabled at this point and a plain refresh would return
  // early. Refreshing before enabling means the shop appears with current prices and ownership.
  RefreshCurrencyDisplay(Balance("the skin prices"), true);
  if (SkinCanvas) SkinCanvas->set_enabled(true);
}

void SkinRuntimePurchaseManager::HideUI() {
  if (SkinCanvas) SkinCanvas->set_enabled(false);
}

// Buys and then selects the skin. Ownership is not looked at here, so the caller has to make sure
// the skin is not owned yet, as Click does.
void SkinRuntimePurchaseManager::ExternalAttemptToPurchaseAtIndex(int index) {
  if (index < 0 || index >= SkinCount()) {
    engine::Log::Warning(
        "SkinRuntimePurchaseManager - no skin at index " + std::to_string(index) + "; nothing is bought",
        this);
    return;
  }
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(this, "CurrencyController", "the skin purchase");
    return;
  }
  const int price = SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].Price;
  // A balance equal to the price is enough and leaves 0. A refused purchase changes nothing except
  // for playing the fail sound.
  if (currency->CurrentCurrency() < price) {
    SFXPurchaseFail.Play();
    return;
  }
  currency->set_CurrentCurrency(currency->CurrentCurrency() - price);
  SFXPurchaseSuccess.Play();
  // Marked before saving, since SaveData builds the stored list from these flags, and before
  // selecting, so listeners to the selection already find the skin owned.
  SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].IsPurchased = true;
  SaveData(false, true);
  // False keeps the click sound from playing over the purchase sound when the selection moves to
  // the new skin.
  ExternalSetSelectedIndex(index, false);
  // The balance was flushed when it was charged; flushing the purchase too keeps what was paid for.
  engine::Prefs::Save();
}

void SkinRuntimePurchaseManager::ExternalSetSelectedIndex(int index, bool shouldAddFXToSelection) {
  const int n = SkinCount();
  // A stored index can outlive the list it was made for: 7 with only 5 skins falls back to skin 0.
  // With no skins even 0 would be out of range, so the method leaves before touching anything.
  if (index < 0 || index >= n) {
    if (n == 0) {
      engine::Log::Warning("SkinRuntimePurchaseManager - skin index " + std::to_string(index) +
                               " asked for, but the shop has no skins; nothing is selected",
                           this);
      return;
    }
    engine::Log::Warning("SkinRuntimePurchaseManager - skin index " + std::to_string(index) +
                             " is outside the " + std::to_string(n) + " skins; skin 0 is selected",
                         this);
    index = 0;
  }
  // Choosing the current skin again redraws, saves and announces nothing.
  if (index == SelectedIndex) {
    SFXClick.Play();
    return;
  }
  const int old = SelectedIndex;
  // Has to change before either redraw, because UpdateDisplay reads it: the old button would
  // otherwise still draw itself as selected. The value -1 stands for no earlier selection and has
  // no button to redraw.
  SelectedIndex = index;
  if (old != -1)
    if (SkinButtonUI* b = ButtonAt(old)) b->UpdateDisplay();
  if (SkinButtonUI* b = ButtonAt(index)) b->UpdateDisplay();
  if (shouldAddFXToSelection) SFXClick.Play();
  // Writes the index without calling Prefs::Save; the purchase path does that itself after the
  // selection.
  SaveData(true, false);
  const std::string id = SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].ID;
  if (engine::Ref<SkinRuntimeManager> looks = SkinRuntimeManager::Instance())
    looks->SetSkinID(id);
  else
    MissingService::Report(this, "SkinRuntimeManager", "the skin look");
  // Raised last, so listeners find the index stored, the buttons redrawn and the look change
  // already requested.
  OnSelectedIndexChanged.Invoke(index);
}

void SkinRuntimePurchaseManager::ExternalPurchaseOverrideID(const std::string& id) {
  // Grants a skin by ID without charging or selecting it. An unknown ID, or a shop without a data
  // asset, ends the call without a message.
  SkinData* skin = SkinPurchaseDataManager ? SkinPurchaseDataManager->GetSkinDataForID(id) : nullptr;
  if (!skin) return;
  skin->IsPurchased = true;
  SaveData(false, true);
  engine::Prefs::Save();  // a granted reward is kept even when the game dies before its next save
}

bool SkinRuntimePurchaseManager::HasAvailableRewards() const {
  // Any skin not yet owned counts as an available reward, whatever its price; an empty shop has
  // none.
  for (int i = 0; i < SkinCount(); ++i)
    if (!IsSkinDataAtIndexOwned(i)) return true;
  return false;
}

void SkinRuntimePurchaseManager::LoadData() {
  const std::string saved = engine::Prefs::GetString(PPKeyPurchasedIndices, "");
  const int n = SkinCount();
  // Empty text clears the purchase mark of every skin, while other text only sets marks for the
  // indices it lists.
  if (saved.empty()) {
    for (int i = 0; i < n; ++i)
      SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(i)].IsPurchased = false;
  } else {
    std::string skipped;
    // The parser returns only indices below n, so the list access needs no further check.
    for (int index : ParsePurchasedIndices(saved, n, &skipped))
      SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(index)].IsPurchased = true;
    if (!skipped.empty())
      engine::Log::Warning("SkinRuntimePurchaseManager - " + PPKeyPurchasedIndices + " \"" + saved +
                               "\": skipped " + skipped + ", not an index of the " + std::to_string(n) +
                               " skins",
                           this);
  }
  // Comes after the marks, so the redraw and the listeners see the loaded ownership. Without a
  // stored value skin 0 is chosen, and an index that no longer fits is corrected by the call
  // itself.
  ExternalSetSelectedIndex(engine::Prefs::GetInt(PPKeySelectedIndex, 0), false);
}

// Splits at underscores and keeps the parts that are valid skin indices. With 5 skins, "0_2_9"
// gives 0 and 2, and skipped receives "9" in quotes. Order and duplicates are kept, which is
// harmless to LoadData as it only sets flags.
std::vector<int> SkinRuntimePurchaseManager::ParsePurchasedIndices(const std::string& text, int skinCount,
                                                                   std::string* skipped) {
  std::vector<int> indices;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('_', start);
    // The last part has no underscore after it and runs to the end of the text; start then moves
    // past the size, which ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string_view part = std::string_view(text).substr(start, end - start);
    const std::optional<int> index = engine::ParseInt(part);
    if (index && *index >= 0 && *index < skinCount)
      indices.push_back(*index);
    else if (skipped)
      *skipped += (skipped->empty() ? "\"" : ", \"") + std::string(part) + "\"";
    start = end + 1;
  }
  return indices;
}

void SkinRuntimePurchaseManager::SaveData(bool saveSelected, bool savePurchased) {
  // The two flags are independent, so a change of selection does not rewrite the purchases, nor a
  // purchase the selection. Flushing is left to the caller.
  if (saveSelected) engine::Prefs::SetInt(PPKeySelectedIndex, SelectedIndex);
  if (!savePurchased) return;
  std::string indices;
  // Purchased skins 0 and 2 are stored as "0_2". These are list positions, not IDs: inserting or
  // reordering skins would hand stored purchases to other skins, so new ones belong at the end.
  // Only IsPurchased is written, not IsPrepurchased.
  for (int i = 0; i < SkinCount(); ++i)
    if (SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(i)].IsPurchased)
      indices += (indices.empty() ? "" : "_") + std::to_string(i);
  engine::Prefs::SetString(PPKeyPurchasedIndices, indices);
}

void SkinRuntimePurchaseManager::ResetSaveData() {
  engine::Prefs::DeleteKey(PPKeySelectedIndex);
  engine::Prefs::DeleteKey(PPKeyPurchasedIndices);
  engine::Prefs::Save();
  // The records hold their own copy of the purchases, which the next SaveData would write back, so
  // the flags are cleared along with the keys.
  for (int i = 0; i < SkinCount(); ++i)
    SkinPurchaseDataManager->SkinDataList[static_cast<std::size_t>(i)].IsPurchased = false;
}

void SkinRuntimePurchaseManager::OnCurrentCurrencyChanged(int currentCurrency) {
  RefreshCurrencyDisplay(currentCurrency, false);
}

void SkinRuntimePurchaseManager::RefreshCurrencyDisplay(int currentCurrency, bool force) {
  // A hidden shop skips the work on each balance change; ShowUI makes up for it with a forced
  // refresh.
  if (!force && !(SkinCanvas && SkinCanvas->enabled())) return;
  for (const auto& button : SkinButtonUIList)
    if (button) button->RefreshPurchaseable(currentCurrency);
  // From here on the owned buttons are packed into the leading columns, so unowned ones leave no
  // gaps.
  if (!ShowOnlyOwnedSkins) return;
  const int perColumn = ColumnSize();
  const int columns = static_cast<int>(SkinButtonParentTransformList.size());
  int owned = 0;
  for (int i = 0; i < static_cast<int>(SkinButtonUIList.size()); ++i) {
    SkinButtonUI* button = ButtonAt(i);
    if (!button) continue;
    const bool isOwned = IsSkinDataAtIndexOwned(i);
    button->gameObject()->SetActive(isOwned);
    if (!isOwned) continue;
    // The number of owned buttons so far is this button's slot. With 3 per column and skins 0, 2,
    // 5 and 6 owned, the slots 0 to 3 give columns 0, 0, 0 and 1.
    const int c = perColumn == 0 ? 0 : owned / perColumn;
    // Counted before the column check, so a button whose column is gone still uses up its slot and
    // the later ones keep their places.
    ++owned;
    if (c >= columns || !SkinButtonParentTransformList[static_cast<std::size_t>(c)]) continue;
    engine::RectTransform* column = SkinButtonParentTransformList[static_cast<std::size_t>(c)].get();
    button->transform()->SetParent(column, false);
    // An earlier pass with fewer owned skins may have hidden this column.
    column->gameObject()->SetActive(true);
  }
  // Hides the columns beyond the packed ones: 4 owned at 3 per column starts at column 2. Column 0
  // is never hidden, even when nothing is owned.
  for (int c = perColumn == 0 ? 1 : owned / perColumn + 1; c < columns; ++c)
    if (engine::RectTransform* column = SkinButtonParentTransformList[static_cast<std::size_t>(c)].get())
      column->gameObject()->SetActive(false);
}

// ---- registration ----

ENGINE_REGISTER_TYPE(SkinData) {
  // A plain record held by value in the data asset's list, so it names no base type.
  type.Field("ID", &SkinData::ID);
  type.Field("IsPrepurchased", &SkinData::IsPrepurchased);
  type.Field("IsPurchased", &SkinData::IsPurchased);
  type.Field("Price", &SkinData::Price);
  type.Field("PreviewSprite", &SkinData::PreviewSprite);
}
ENGINE_REGISTER_TYPE(SkinPurchaseDataManagerSO) {
  type.Base<engine::Asset>();
  type.Field("SkinDataList", &SkinPurchaseDataManagerSO::SkinDataList);
}
ENGINE_REGISTER_TYPE(SkinButtonUI) {
  using C = SkinButtonUI;
  type.Base<engine::Behaviour>();
  // MyIndex is registered like the design fields, but Setup overwrites it for each button the grid
  // creates.
  type.Field("MyIndex", &C::MyIndex);
  type.Field("SelectedRoot", &C::SelectedRoot);
  type.Field("PurchasedRoot", &C::PurchasedRoot);
  type.Field("UnpurchasedRoot", &C::UnpurchasedRoot);
  type.Field("PreviewImage", &C::PreviewImage);
  type.Field("PriceText", &C::PriceText);
  type.Field("PriceTextPurchaseableColor", &C::PriceTextPurchaseableColor);
  type.Field("PriceTextNonPurchaseableColor", &C::PriceTextNonPurchaseableColor);
  type.Field("PurchaseButton", &C::PurchaseButton);
  type.Method("Click", &C::Click);
  type.Method("UpdateDisplay", &C::UpdateDisplay);
}
ENGINE_REGISTER_TYPE(SkinRuntimePurchaseManager) {
  using C = SkinRuntimePurchaseManager;
  type.Base<engine::Behaviour>();
  type.Field("SkinPurchaseDataManager", &C::SkinPurchaseDataManager);
  type.Field("ShowOnlyOwnedSkins", &C::ShowOnlyOwnedSkins);
  type.Field("UseComingSoonPrefab", &C::UseComingSoonPrefab);
  type.Field("SkinCanvas", &C::SkinCanvas);
  type.Field("RootScrollTransform", &C::RootScrollTransform);
  type.Field("VerticalGroupPrefab", &C::VerticalGroupPrefab);
  type.Field("VerticalItemCount", &C::VerticalItemCount);
  type.Field("SkinButtonUIPrefab", &C::SkinButtonUIPrefab);
  type.Field("SkinButtonUIDummyComingSoonPrefab", &C::SkinButtonUIDummyComingSoonPrefab);
  type.Field("SFXClick", &C::SFXClick);
  type.Field("SFXPurchaseSuccess", &C::SFXPurchaseSuccess);
  type.Field("SFXPurchaseFail", &C::SFXPurchaseFail);
  // The selection and the two lists are filled at run time, yet they are registered beside the
  // design fields.
  type.Field("SelectedIndex", &C::SelectedIndex);
  type.Field("SkinButtonUIList", &C::SkinButtonUIList);
  type.Field("SkinButtonParentTransformList", &C::SkinButtonParentTransformList);
  // ExternalSetSelectedIndex is not registered by name; Click, the purchase and LoadData call it
  // directly.
  type.Method("ShowUI", &C::ShowUI);
  type.Method("HideUI", &C::HideUI);
  type.Method("ExternalAttemptToPurchaseAtIndex", &C::ExternalAttemptToPurchaseAtIndex);
  type.Method("ExternalPurchaseOverrideID", &C::ExternalPurchaseOverrideID);
  type.Method("ResetSaveData", &C::ResetSaveData);
  type.Method("LoadData", &C::LoadData);
}
