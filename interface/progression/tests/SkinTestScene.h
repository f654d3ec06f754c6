// A skin shop scene for tests: the soft currency, a sound manager, the look manager with a
// tracing dressing component, and the shop with its column, button and tile templates.
#pragma once

#include <string>
#include <vector>

#include "components/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/SkinRuntimeManager.h"
#include "interface/progression/SkinRuntimePurchaseManager.h"

namespace skin_testing {

/// Traces every dressing as "Dress(ID)" ("Dress(ID,destroy)" from the manager's destruction).
class TraceSkinInfo : public SkinInfoBaseMono {
 public:
  void SetCurrentSkinDataToScene(SkinDataBaseSO* skinData, bool isFromDestroy) override {
    engine::testing::Trace("Dress(" + (skinData ? skinData->ID : std::string("null")) +
                           (isFromDestroy ? ",destroy" : "") + ")");
  }
  void CacheSkinToSkinDataSO(SkinDataBaseSO* sd) override { engine::testing::Trace("Cache(" + sd->ID + ")"); }
};

/// What a shop scene holds; fill the options, then `Build()` inside a test's active scene.
struct SkinShop {
  // ---- options ----
  /// Skins "s0", "s1", … with these prices.
  std::vector<int> prices{10, 20, 30, 40, 50};
  /// Indices owned from the start.
  std::vector<int> prepurchased;
  int coins = 0;
  int perColumn = 2;
  bool comingSoon = true;
  bool onlyOwned = false;
  /// Saved keys before the shop loads (nothing saved when unset).
  const char* savedPurchased = nullptr;
  int savedSelected = -100;  // −100: nothing saved
  bool withLooks = true;

  // ---- the scene ----
  CurrencyController* currency = nullptr;
  SkinRuntimeManager* looks = nullptr;
  TraceSkinInfo* info = nullptr;
  SkinRuntimePurchaseManager* shop = nullptr;
  SkinPurchaseDataManagerSO* data = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* root = nullptr;

  void Build() {
    if (savedPurchased) engine::Prefs::SetString("SkinPurchasedIndices", savedPurchased);
    if (savedSelected != -100) engine::Prefs::SetInt("SkinSelectedIndex", savedSelected);
    engine::Prefs::SetInt("PPKey_Currency", coins);

    engine::GameObject* audio = engine::GameObject::Create("Audio");
    audio->SetActive(false);
    auto* manager = audio->AddComponent<AudioManager>();
    auto* effects =
        engine::GameObject::Create("Effects", audio->transform())->AddComponent<engine::AudioSource>();
    effects->set_playOnAwake(false);
    manager->AudioSourceEffects = engine::Ref<engine::AudioSource>(effects);
    audio->SetActive(true);

    currency = engine::GameObject::Create("Currency")->AddComponent<CurrencyController>();

    data = engine::CreateAsset<SkinPurchaseDataManagerSO>("Shop");
    auto* lookList = engine::CreateAsset<SkinDataManagerSO>("Looks");
    for (std::size_t i = 0; i < prices.size(); ++i) {
      SkinData skin;
      skin.ID = "s" + std::to_string(i);
      skin.Price = prices[i];
      for (int p : prepurchased) skin.IsPrepurchased = skin.IsPrepurchased || p == static_cast<int>(i);
      data->SkinDataList.push_back(skin);
      auto* look = engine::CreateAsset<SkinDataBaseSO>(skin.ID);
      look->ID = skin.ID;
      lookList->SkinDataList.emplace_back(look);
    }
    if (withLooks) {
      engine::GameObject* go = engine::GameObject::Create("Looks");
      go->SetActive(false);
      looks = go->AddComponent<SkinRuntimeManager>();
      info = go->AddComponent<TraceSkinInfo>();
      looks->SkinInfo = engine::Ref<SkinInfoBaseMono>(info);
      looks->SkinDataManager = engine::Ref<SkinDataManagerSO>(lookList);
      go->SetActive(true);
    }

    engine::GameObject* screen = engine::GameObject::Create("Shop");
    canvas = screen->AddComponent<engine::Canvas>();
    root = engine::GameObject::Create("Scroll", screen->transform())->AddComponent<engine::RectTransform>();
    shop = screen->AddComponent<SkinRuntimePurchaseManager>();
    shop->SkinPurchaseDataManager = engine::Ref<SkinPurchaseDataManagerSO>(data);
    shop->SkinCanvas = engine::Ref<engine::Canvas>(canvas);
    shop->RootScrollTransform = engine::Ref<engine::RectTransform>(root);
    shop->VerticalItemCount = perColumn;
    shop->UseComingSoonPrefab = comingSoon;
    shop->ShowOnlyOwnedSkins = onlyOwned;
    shop->SFXClick.Clip = engine::Ref<engine::AudioClip>(engine::AudioClip::Create("click", 100, 1, 1000));
    shop->SFXPurchaseSuccess.Clip =
        engine::Ref<engine::AudioClip>(engine::AudioClip::Create("success", 100, 1, 1000));
    shop->SFXPurchaseFail.Clip =
        engine::Ref<engine::AudioClip>(engine::AudioClip::Create("fail", 100, 1, 1000));

    engine::GameObject* column = engine::CreateTemplate("Column");
    shop->VerticalGroupPrefab =
        engine::Ref<engine::RectTransform>(column->AddComponent<engine::RectTransform>());
    engine::GameObject* button = engine::CreateTemplate("Button");
    button->AddComponent<engine::RectTransform>();
    auto* ui = button->AddComponent<SkinButtonUI>();
    auto child = [button](const char* name) { return engine::GameObject::Create(name, button->transform()); };
    ui->SelectedRoot = engine::Ref<engine::GameObject>(child("Selected"));
    ui->PurchasedRoot = engine::Ref<engine::GameObject>(child("Owned"));
    ui->UnpurchasedRoot = engine::Ref<engine::GameObject>(child("Locked"));
    ui->PriceText = engine::Ref<engine::Text>(child("Price")->AddComponent<engine::Text>());
    ui->PurchaseButton = engine::Ref<engine::Button>(child("Press")->AddComponent<engine::Button>());
    shop->SkinButtonUIPrefab = engine::Ref<SkinButtonUI>(ui);
    shop->SkinButtonUIDummyComingSoonPrefab = engine::Ref<engine::GameObject>(engine::CreateTemplate("Tile"));
  }

  /// Button states, one letter per skin: S selected, O owned, - not owned (as the roots show them).
  std::string Buttons() const {
    std::string out;
    for (const auto& b : shop->SkinButtonUIList)
      out += b->SelectedRoot->activeSelf()      ? 'S'
             : b->PurchasedRoot->activeSelf()   ? 'O'
             : b->UnpurchasedRoot->activeSelf() ? '-'
                                                : '?';
    return out;
  }
  /// Owned flags of the records, one letter per skin: P bought, p prepurchased, - neither.
  std::string Owned() const {
    std::string out;
    for (const SkinData& s : data->SkinDataList) out += s.IsPurchased ? 'P' : s.IsPrepurchased ? 'p' : '-';
    return out;
  }
  /// The columns and what each holds: "{0,1} {2,3} {4,tile}"; a hidden column or button is prefixed by "~".
  std::string Grid() const {
    std::string out;
    for (const auto& column : shop->SkinButtonParentTransformList) {
      if (!out.empty()) out += ' ';
      if (!column->gameObject()->activeSelf()) out += '~';
      out += '{';
      for (int i = 0; i < column->childCount(); ++i) {
        engine::Transform* c = column->GetChild(i);
        if (i > 0) out += ',';
        if (!c->gameObject()->activeSelf()) out += '~';
        auto* b = c->gameObject()->GetComponent<SkinButtonUI>();
        out += b ? std::to_string(b->MyIndex) : std::string("tile");
      }
      out += '}';
    }
    return out;
  }
};

/// The sounds played since the last call, space-separated clip names.
inline std::string Played() { return engine::testing::TakePlayedClips(); }

}  // namespace skin_testing
