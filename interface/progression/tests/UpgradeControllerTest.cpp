// Upgrades: the item's drawing per next price, buying with the soft currency, what is saved and
// flushed, loading out-of-range levels, the factors, and the menu hints.
#include "interface/progression/UpgradeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/UpgradeView.h"
#include "interface/progression/tests/ProgressionTestKit.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;
using progression_kit::Journal;
using progression_kit::Logged;
using progression_kit::Num;

/// An item with every label, the button, the coin and the hint, on a new object.
UpgradeItemView* MakeItem(engine::GameObject* go) {
  // Each reference is set by hand on a child of `go`, so a test can read what was drawn straight
  // from the labels and objects.
  auto* item = go->AddComponent<UpgradeItemView>();
  auto child = [go](const char* name) { return engine::GameObject::Create(name, go->transform()); };
  item->PurchaseButton = engine::Ref<engine::Button>(child("Buy")->AddComponent<engine::Button>());
  item->DisplayTitleText = engine::Ref<engine::RichText>(child("Title")->AddComponent<engine::RichText>());
  item->NextIndexPriceText = engine::Ref<engine::RichText>(child("Price")->AddComponent<engine::RichText>());
  item->CurrentUpgradeIndexText =
      engine::Ref<engine::RichText>(child("Level")->AddComponent<engine::RichText>());
  item->PriceCoinObject = engine::Ref<engine::GameObject>(child("Coin"));
  item->UpgradeRoot = engine::Ref<engine::GameObject>(child("Hint"));
  // The hint starts off, so one seen on after loading was switched on by the view.
  item->UpgradeRoot->SetActive(false);
  return item;
}

/// "price|level|button|coin|hint" of an item ("on"/"off" for the last three).
std::string Drawn(const UpgradeItemView* item) {
  auto onOff = [](bool v) { return v ? "on" : "off"; };
  return item->NextIndexPriceText->text() + "|" + item->CurrentUpgradeIndexText->text() + "|" +
         onOff(item->PurchaseButton->interactable()) + "|" + onOff(item->PriceCoinObject->activeSelf()) +
         "|" + onOff(item->UpgradeRoot->activeSelf());
}

// `prices[i]` is what reaching level index i costs, so the entry at 0 is never the next price of a
// new player. Prices {0, 50, 120} give three levels with factors 1.0, 1.5 and 2.0, and the first
// purchase costs 50.
UpgradeDataSOFloat* MakeUpgrade(const std::string& id, std::vector<int> prices) {
  auto* u = engine::CreateAsset<UpgradeDataSOFloat>(id);
  u->ID = id;
  u->DisplayTitle = id + " up";
  for (std::size_t i = 0; i < prices.size(); ++i) {
    UpgradeDataFloat level;
    level.Price = prices[i];
    level.Factor = 1.0f + 0.5f * static_cast<float>(i);
    u->DataList.push_back(level);
  }
  return u;
}

// A test sets these members first and then calls `LoadShop`, which turns them into saved values
// and a scene. Changing them after that call has no effect on the running shop.
class UpgradeControllerTest : public core_testing::GameSceneTest {
 protected:
  /// Balance saved before load.
  int coins = 60;
  /// Saved levels before load, "ID" → level.
  std::vector<std::pair<std::string, int>> saved;
  /// Prices of "Speed" and "Magnet".
  std::vector<int> speedPrices{0, 50, 120};
  // With zeros throughout, every Magnet purchase is free, which separates the effects of buying
  // from those of a changed balance.
  std::vector<int> magnetPrices{0, 0, 0};
  /// Item views, besides the two shown upgrades.
  int extraItems = 0;
  bool withCanvas = true;
  bool withView = true;

  CurrencyController* currency = nullptr;
  UpgradeController* upgrades = nullptr;
  UpgradeView* view = nullptr;
  engine::Canvas* canvas = nullptr;
  // Filled anew by each load and not emptied by it. A test that loads twice must clear it first,
  // or `items[0]` would still be a view of the earlier scene.
  std::vector<UpgradeItemView*> items;

  // Saved values are written before `Load`, because the balance and the levels are taken from them
  // while the scene starts. `configure` builds the objects during the load, and what the start
  // itself traced or wrote is thrown away at the end, so a test sees only the results of its own
  // calls.
  void LoadShop() {
    behaviourCount = 0;
    traceEvents = false;
    engine::Prefs::SetInt("PPKey_Currency", coins);
    for (const auto& [id, level] : saved) engine::Prefs::SetInt("Upgrade_" + id, level);
    configure = [this] {
      currency = engine::GameObject::Create("Currency")->AddComponent<CurrencyController>();
      auto* data = engine::CreateAsset<UpgradeDataManager>("Upgrades");
      data->UpgradeDataList.push_back(engine::Ref<UpgradeDataSO>(MakeUpgrade("Speed", speedPrices)));
      data->UpgradeDataList.push_back(engine::Ref<UpgradeDataSO>(MakeUpgrade("Magnet", magnetPrices)));
      upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeController>();
      upgrades->Data = engine::Ref<UpgradeDataManager>(data);
      // Traced as ID, new level index and price of the level after it. The third value is -1 once
      // there is no further level.
      upgrades->OnUpgradePurchased.AddListener(
          [](std::string id, int level, int next) {
            Trace("Purchased(" + id + "," + std::to_string(level) + "," + std::to_string(next) + ")");
          },
          ListenerKey::Address(this, 1));
      // A second key under the same owner keeps this listener distinct from the one above.
      upgrades->OnRefresh.AddListener([] { Trace("Refresh"); }, ListenerKey::Address(this, 2));
      if (!withView) return;
      engine::GameObject* panel = engine::GameObject::Create("Panel");
      view = panel->AddComponent<UpgradeView>();
      if (withCanvas) {
        canvas = panel->AddComponent<engine::Canvas>();
        view->Canvas = engine::Ref<engine::Canvas>(canvas);
      }
      view->Controller = engine::Ref<UpgradeController>(upgrades);
      // Views are matched to upgrades by position: item 0 shows "Speed", item 1 "Magnet", and
      // items from 2 on have no data behind them.
      for (int i = 0; i < 2 + extraItems; ++i) {
        items.push_back(
            MakeItem(engine::GameObject::Create("Item " + std::to_string(i), panel->transform())));
        view->ItemViewList.push_back(engine::Ref<UpgradeItemView>(items.back()));
      }
    };
    Load();
    // Passing true also empties the trace, and reading the journal empties that too. Both results
    // are dropped here on purpose.
    TraceText(true);
    Journal(*rt);
  }
};

// The rows cover the three kinds of next price: -1 gives an empty price and MAX, 0 gives FREE
// without a coin, and a positive one is printed with the coin. The level label is the index plus
// one. A balance equal to the price is enough: 120 coins enable the button for 120, while 60 do
// not.
TEST_F(UpgradeControllerTest, ItemDrawingPerNextPrice) {
  LoadShop();
  struct Case {
    int level, nextPrice, coins;
    const char* drawn;
  } cases[] = {
      {2, -1, 1000, "|MAX|off|off|off"},      {0, 0, 0, "FREE|Level 1|on|off|off"},
      {0, 50, 60, "50|Level 1|on|on|off"},    {1, 120, 60, "120|Level 2|off|on|off"},
      {1, 120, 120, "120|Level 2|on|on|off"},
  };
  UpgradeItemView* item = items[0];
  // Loading with 60 coins has switched this hint on. It is turned off so that the last field shows
  // `UpdateData` does not switch it on by itself, even in the affordable rows.
  item->UpgradeRoot->SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    item->UpdateData(c.level, c.nextPrice, c.coins);
    EXPECT_EQ(Drawn(item), c.drawn);
  }
}

// Follows one purchase through currency, saved values, events and drawing: 60 coins less the price
// of 50 leave 10, and Speed moves from index 0 to 1.
TEST_F(UpgradeControllerTest, BuyingChargesRaisesTheLevelAndFlushesIt) {
  LoadShop();
  EXPECT_EQ(Drawn(items[0]), "50|Level 1|on|on|on");  // in the menu before any purchase: the hint shows
  items[0]->Purchase();
  EXPECT_EQ(currency->CurrentCurrency(), 10);
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Speed")->CurrentIndex, 1);
  // Three writes in this order, each with its own save: the balance, the level, then the view's
  // flag that the hint has served its purpose.
  EXPECT_EQ(Journal(*rt), "PPKey_Currency=10 save Upgrade_Speed=1 save PPKey_DidShowUpgradeText=1 save");
  // The refresh comes from the balance change, so it precedes the announcement of the purchase.
  EXPECT_EQ(TraceText(true), "Refresh Purchased(Speed,1,120)");
  EXPECT_EQ(Drawn(items[0]), "120|Level 2|off|on|off");
  EXPECT_EQ(upgrades->GetCurrentFactorForID("Speed"), 1.5f);
}

// With three prices the last index is 2. Buying from index 1 costs 120, so 500 becomes 380 and the
// announced next price is -1.
TEST_F(UpgradeControllerTest, TheLastLevelIsAnnouncedWithNoNextPrice) {
  coins = 500;
  saved = {{"Speed", 1}};
  LoadShop();
  items[0]->Purchase();
  EXPECT_EQ(currency->CurrentCurrency(), 380);
  EXPECT_EQ(TraceText(true), "Refresh Purchased(Speed,2,-1)");
  EXPECT_EQ(Drawn(items[0]), "|MAX|off|off|off");
  items[0]->Purchase();  // nothing left to buy
  EXPECT_EQ(currency->CurrentCurrency(), 380);
  EXPECT_EQ(TraceText(true), "");
}

// A refusal must leave no mark at all: balance, level, saved values and events stay as they were,
// and nothing is logged, even for an unknown ID.
TEST_F(UpgradeControllerTest, RefusedPurchasesChangeNothing) {
  struct Case {
    const char* name;
    int coins;
    int speedLevel;
    const char* id;
    const char* drawn;
  } cases[] = {
      {"unaffordable", 40, 0, "Speed", "50|Level 1|off|on|off"},
      // The last level shows no price, MAX, no coin, a disabled button and no hint.
      {"at the last level, whatever the balance", 100000, 2, "Speed", "|MAX|off|off|off"},
      {"an unknown ID", 1000, 0, "Jump", "50|Level 1|on|on|on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row needs a new scene, empty prefs and an empty item list. Otherwise the flag, levels
    // or views of the previous row would leak into this one.
    Restart();
    engine::Prefs::DeleteAll();
    items.clear();
    coins = c.coins;
    saved = {{"Speed", c.speedLevel}};
    LoadShop();
    // The controller is called directly, since no item view exists for "Jump".
    upgrades->Purchase(c.id);
    EXPECT_EQ(currency->CurrentCurrency(), c.coins);
    EXPECT_EQ(upgrades->GetRuntimeDataByID("Speed")->CurrentIndex, c.speedLevel);
    EXPECT_EQ(Journal(*rt), "");
    EXPECT_EQ(TraceText(true), "");
    EXPECT_EQ(Problems(), "");
    // The hint follows affordability at load: off with 40 coins against a price of 50, on with
    // 1000.
    EXPECT_EQ(Drawn(items[0]), c.drawn);
  }
}

// With a price of 0 the currency key is not written and no refresh is raised. The purchase still
// counts as the first one, so the flag is saved and the hint goes off, and the item shows its new
// level.
TEST_F(UpgradeControllerTest, AFreeLevelSpendsNothingAndCausesNoRedraw) {
  coins = 0;
  LoadShop();
  items[1]->Purchase();
  EXPECT_EQ(currency->CurrentCurrency(), 0);
  EXPECT_EQ(Journal(*rt), "Upgrade_Magnet=1 save PPKey_DidShowUpgradeText=1 save");
  EXPECT_EQ(TraceText(true), "Purchased(Magnet,1,0)");  // the balance did not change: no refresh
  EXPECT_EQ(Drawn(items[1]), "FREE|Level 2|on|off|off");
}

// Valid indices run from 0 to the number of levels less one. With three levels, 7 becomes 2 and -2
// becomes 0, with one warning for each in the order of the data.
TEST_F(UpgradeControllerTest, SavedLevelsOutsideTheListAreClampedWithAWarning) {
  saved = {{"Speed", 7}, {"Magnet", -2}};
  LoadShop();
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Speed")->CurrentIndex, 2);
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Magnet")->CurrentIndex, 0);
  EXPECT_EQ(Logged(*log, engine::LogLevel::Warning),
            "UpgradeController - saved level 7 of \"Speed\" is outside 0 to 2; 2 is used | "
            "UpgradeController - saved level -2 of \"Magnet\" is outside 0 to 2; 0 is used");
}

// Index 2 has factor 1.0 + 0.5 * 2 = 2.0. An unknown ID gives a factor of 0 and a null record, so
// callers have to tell 0 from a real factor. A price asked below the list is 0, and one past its
// end is -1, the same value that means no next level.
TEST_F(UpgradeControllerTest, FactorsAndLookups) {
  saved = {{"Speed", 2}};
  LoadShop();
  EXPECT_EQ(upgrades->GetCurrentFactorForID("Speed"), 2.0f);
  EXPECT_EQ(upgrades->GetCurrentFactorForID("Magnet"), 1.0f);
  EXPECT_EQ(upgrades->GetCurrentFactorForID("Jump"), 0.0f);
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Jump"), nullptr);
  EXPECT_EQ(upgrades->Data->GetUpgradeDataByID("Magnet")->GetPriceForLevelIndex(-1), 0);
  EXPECT_EQ(upgrades->Data->GetUpgradeDataByID("Magnet")->GetPriceForLevelIndex(3), -1);
}

// Both zeros are written under a single save. The levels in memory keep 2 and 1, so factors read
// in the same session do not change.
TEST_F(UpgradeControllerTest, ClearSaveWritesZerosAndLeavesTheLevelsInMemory) {
  saved = {{"Speed", 2}, {"Magnet", 1}};
  LoadShop();
  upgrades->ClearSave();
  EXPECT_EQ(Journal(*rt), "Upgrade_Speed=0 Upgrade_Magnet=0 save");
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Speed")->CurrentIndex, 2);
  EXPECT_EQ(upgrades->GetRuntimeDataByID("Magnet")->CurrentIndex, 1);
}

// Shares the shop fixture and only gives the view's tests a suite name of their own.
class UpgradeViewTest : public UpgradeControllerTest {};

TEST_F(UpgradeViewTest, HintsShowUntilTheFirstPurchaseAndComeBackAfterClearSave) {
  coins = 1000;
  LoadShop();
  auto hints = [this] {
    return std::string(items[0]->UpgradeRoot->activeSelf() ? "1" : "0") +
           (items[1]->UpgradeRoot->activeSelf() ? "1" : "0");
  };
  EXPECT_EQ(hints(), "11");  // started in the menu, both affordable
  manager->GoToSetup();      // leaving the menu hides them
  EXPECT_EQ(hints(), "00");
  manager->OnMenuEntered.Invoke(false);
  EXPECT_EQ(hints(), "11");
  items[0]->Purchase();  // hints off, buy, hints on again: no longer after the first purchase
  EXPECT_EQ(hints(), "00");
  view->EnableUpgradeRoots();
  EXPECT_EQ(hints(), "00");
  // Drops the writes of the purchase, so the next check sees those of `ClearSave` alone.
  Journal(*rt);
  view->ClearSave();
  EXPECT_EQ(Journal(*rt), "PPKey_DidShowUpgradeText=0 save");
  // Clearing also resets the flag in memory. Both upgrades are still affordable with 950 coins, so
  // both hints return without a reload.
  view->EnableUpgradeRoots();
  EXPECT_EQ(hints(), "11");

  // This switch overrides the flag: a purchase no longer puts the hints away.
  view->AlwaysShowUpgradeText = true;
  items[1]->Purchase();
  EXPECT_EQ(hints(), "11");
}

// With 60 coins and a next price of 120 the view has no reason to show this hint, yet one already
// on must survive the call.
TEST_F(UpgradeViewTest, EnablingHintsNeverSwitchesOneOff) {
  coins = 60;
  saved = {{"Speed", 1}};  // next price 120: not affordable
  LoadShop();
  items[0]->UpgradeRoot->SetActive(true);
  view->EnableUpgradeRoots();
  EXPECT_TRUE(items[0]->UpgradeRoot->activeSelf());
}

// Only a stored 1 counts as shown. A 2 reads as not shown, so the flag is a comparison with 1 and
// not a test for nonzero.
TEST_F(UpgradeViewTest, TheFlagIsReadOnlyAsOne) {
  for (int stored : {0, 1, 2}) {
    SCOPED_TRACE(stored);
    Restart();
    engine::Prefs::DeleteAll();
    items.clear();
    engine::Prefs::SetInt("PPKey_DidShowUpgradeText", stored);
    LoadShop();
    EXPECT_EQ(view->DidShowUpgradeText, stored == 1);
  }
}

// While the canvas is off, the drop to 10 leaves the old drawing. The next change with the canvas
// on redraws the button as off, but the hint stays on because a redraw does not touch it.
TEST_F(UpgradeViewTest, BalanceChangesRedrawOnlyWhileThePanelIsEnabled) {
  coins = 60;
  LoadShop();
  canvas->set_enabled(false);
  currency->set_CurrentCurrency(10);
  EXPECT_EQ(Drawn(items[0]), "50|Level 1|on|on|on");
  canvas->set_enabled(true);
  currency->set_CurrentCurrency(20);
  EXPECT_EQ(Drawn(items[0]), "50|Level 1|off|on|on");
}

TEST_F(UpgradeViewTest, ItemsBeyondTheDataAreLeftAloneWithAWarning) {
  extraItems = 1;
  LoadShop();
  EXPECT_EQ(items[2]->NextIndexPriceText->text(), "");
  // A second redraw: the extra item stays blank, and the single message expected below shows that
  // the warning is not repeated.
  currency->set_CurrentCurrency(500);
  EXPECT_EQ(items[2]->NextIndexPriceText->text(), "");
  EXPECT_EQ(Logged(*log, engine::LogLevel::Warning),
            "UpgradeView - 3 item views for 2 upgrades; the items beyond them are left alone");
}

TEST_F(UpgradeViewTest, AViewWithoutCanvasOrControllerLogsOnceAndRedrawsNothing) {
  withCanvas = false;
  LoadShop();
  currency->set_CurrentCurrency(10);
  currency->set_CurrentCurrency(20);
  // Still the drawing made at load with 60 coins, although the balance has changed twice.
  EXPECT_EQ(Drawn(items[0]), "50|Level 1|on|on|on");
  EXPECT_EQ(Logged(*log, engine::LogLevel::Error), "No Canvas in the scene; the upgrade redraw skipped");

  Restart();

  engine::Prefs::DeleteAll();
  items.clear();
  withCanvas = true;
  configure = nullptr;
  LoadShop();
  // Discards what was logged so far, so that only the messages of the lonely view are compared.
  log->Clear();
  // The scene does hold a controller, but this view's own reference is not set, and that alone
  // makes it skip its panel. `EnableUpgradeRoots` adds no second message.
  auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<UpgradeView>();
  Step();
  lonely->EnableUpgradeRoots();
  EXPECT_EQ(Logged(*log, engine::LogLevel::Error),
            "No UpgradeController in the scene; the upgrade panel skipped");
}

}  // namespace
