// The skin shop: the shop records, the grid of skin buttons, buying with the soft currency,
// selecting, saving, and granting skins as rewards.
#pragma once

#include <string>
#include <vector>

#include "components/audio/AudioSFXData.h"
#include "core/events/SafeEvent.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

/// One skin of the shop; saved data refers to it by its index in the list.
class SkinData : public engine::Record {
 public:
  /// Also the ID of its look asset.
  std::string ID;
  /// Owned from the start.
  bool IsPrepurchased = false;
  /// Bought or granted; restored from the store at load.
  bool IsPurchased = false;
  /// In soft currency.
  int Price = 1;
  /// On the button and in the reward picker.
  engine::Ref<engine::Sprite> PreviewSprite;

  bool IsOwned() const { return IsPrepurchased || IsPurchased; }
};

/// The shop list.
class SkinPurchaseDataManagerSO : public engine::Asset {
 public:
  std::vector<SkinData> SkinDataList;
  /// The first record with this ID, or null.
  SkinData* GetSkinDataForID(const std::string& id);
};

/// One skin button of the grid; its click is wired in data to `Click`.
class SkinButtonUI : public engine::Behaviour {
 public:
  /// Skin index shown.
  int MyIndex = 0;
  /// Shown while selected.
  engine::Ref<engine::GameObject> SelectedRoot;
  /// Shown while owned and not selected.
  engine::Ref<engine::GameObject> PurchasedRoot;
  /// Shown while not owned.
  engine::Ref<engine::GameObject> UnpurchasedRoot;
  engine::Ref<engine::Image> PreviewImage;
  engine::Ref<engine::Text> PriceText;
  engine::Color PriceTextPurchaseableColor{1, 1, 1, 1};
  engine::Color PriceTextNonPurchaseableColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::Button> PurchaseButton;

  /// Shows skin `index`: preview, price, then `UpdateDisplay`.
  void Setup(int index, const SkinData& skinData);
  /// Selected, owned or not owned.
  void UpdateDisplay();
  /// Price colour of a skin not owned by affordability, then `UpdateDisplay`.
  void RefreshPurchaseable(int currentCoins);
  /// Owned: select it (with the click sound); not owned: try to buy it.
  void Click();
};

/// One per scene, never created on demand.
class SkinRuntimePurchaseManager : public engine::Behaviour {
 public:
  /// Key of the selected index (int).
  static inline const std::string PPKeySelectedIndex = "SkinSelectedIndex";
  /// Key of the purchased indices (text, ascending, joined by "_").
  static inline const std::string PPKeyPurchasedIndices = "SkinPurchasedIndices";

  engine::Ref<SkinPurchaseDataManagerSO> SkinPurchaseDataManager;
  /// Show owned skins only, packed together.
  bool ShowOnlyOwnedSkins = false;
  /// One coming-soon tile after the last skin.
  bool UseComingSoonPrefab = true;
  /// The shop screen; hidden at start.
  engine::Ref<engine::Canvas> SkinCanvas;
  /// Parent of the columns.
  engine::Ref<engine::RectTransform> RootScrollTransform;
  /// One column of buttons.
  engine::Ref<engine::RectTransform> VerticalGroupPrefab;
  /// Tiles per column; 0 puts every tile in one column (a negative count is read as 0).
  int VerticalItemCount = 2;
  engine::Ref<SkinButtonUI> SkinButtonUIPrefab;
  engine::Ref<engine::GameObject> SkinButtonUIDummyComingSoonPrefab;
  AudioSFXData SFXClick;
  AudioSFXData SFXPurchaseSuccess;
  AudioSFXData SFXPurchaseFail;
  /// Selected skin; −1 before loading.
  int SelectedIndex = -1;
  /// The new selected index, after it was saved and applied.
  SafeEvent<int> OnSelectedIndexChanged;
  /// Button i shows skin i.
  std::vector<engine::Ref<SkinButtonUI>> SkinButtonUIList;
  /// The columns, in creation order.
  std::vector<engine::Ref<engine::RectTransform>> SkinButtonParentTransformList;

  /// The cached manager while it lives, else the first one found in the scene (empty when none).
  static engine::Ref<SkinRuntimePurchaseManager> Instance();

  /// False and 0 for an index outside the list.
  bool IsSkinDataAtIndexOwned(int index) const;
  int GetPriceOfSkinDataAtIndex(int index) const;
  /// Redraws for the balance, then shows the shop.
  void ShowUI();
  void HideUI();
  /// Buys skin `index` when the balance covers it (success sound, saved, selected), else the fail sound.
  void ExternalAttemptToPurchaseAtIndex(int index);
  /// Selects skin `index` (ownership is not checked), saves and applies it; an index outside the
  /// list selects skin 0 with a warning.
  void ExternalSetSelectedIndex(int index, bool shouldAddFXToSelection);
  /// Grants the first skin with this ID (no currency, no selection, no redraw) and saves it.
  void ExternalPurchaseOverrideID(const std::string& id);
  /// At least one skin is not owned.
  bool HasAvailableRewards() const;
  /// Restores the purchases and the selection (which applies the selected look).
  void LoadData();
  /// Writes the selection and/or the purchased indices (no flush).
  void SaveData(bool saveSelected, bool savePurchased);
  /// Deletes both keys, flushes and clears every purchase in memory.
  void ResetSaveData();
  /// `RefreshCurrencyDisplay(currentCurrency, false)`.
  void OnCurrentCurrencyChanged(int currentCurrency);
  /// While shown (or forced): affordability of every button, and the owned-only packing.
  void RefreshCurrencyDisplay(int currentCurrency, bool force);

  /// The indices named by a saved "SkinPurchasedIndices" text, in text order: each part between
  /// "_" read as a decimal index of a list of `skinCount` skins; every other part is skipped and,
  /// quoted, appended to `skipped` (when given). Never throws.
  static std::vector<int> ParsePurchasedIndices(const std::string& text, int skinCount, std::string* skipped);

  /// Builds the grid hidden, loads, and follows the balance.
  void Start() override;
  void OnDestroy() override;

 private:
  int SkinCount() const;
  SkinButtonUI* ButtonAt(int index) const;
  /// The current balance, or 0 (reported once) without a currency.
  int Balance(const char* operation);
  void BuildGrid();
  int ColumnSize();
  bool _warnedColumnSize = false;
};
