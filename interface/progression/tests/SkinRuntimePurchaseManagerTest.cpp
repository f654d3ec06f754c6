// The skin shop: the grid it builds, loading saved purchases and selections, buying, clicking,
// granting, the owned-only packing and the reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/EngineTest.h"
#include "interface/progression/tests/ProgressionTestKit.h"
#include "interface/progression/tests/SkinTestScene.h"

namespace {

using engine::testing::TraceText;
using progression_kit::Journal;
using progression_kit::Logged;
using skin_testing::Played;
using skin_testing::SkinShop;

class SkinRuntimePurchaseManagerTest : public engine::testing::EngineTest {
 protected:
  /// Builds `s`, lets the shop start, and clears the trace, journal and sounds of all that.
  void Open(SkinShop& s) {
    rt->prefs().ClearJournal();
    s.Build();
    Step();
    TraceText(true);
    Journal(*rt);
    Played();
  }
};

TEST_F(SkinRuntimePurchaseManagerTest, BuildsColumnsOfButtonsAndTheTile) {
  struct Case {
    const char* name;
    int skins, perColumn;
    bool tile;
    const char* grid;
    const char* warning;
  } cases[] = {
      {"five skins, two per column", 5, 2, true, "{0,1} {2,3} {4,tile}", ""},
      {"four skins put the tile in a column of its own", 4, 2, true, "{0,1} {2,3} {tile}", ""},
      {"count 0: one column for all", 5, 0, true, "{0,1,2,3,4,tile}", ""},
      {"no tile", 5, 2, false, "{0,1} {2,3} {4}", ""},
      {"a negative count is read as 0", 3, -1, true, "{0,1,2,tile}",
       "SkinRuntimePurchaseManager - VerticalItemCount -1 is negative; it counts as 0 (one column)"},
      {"no skins: the tile alone", 0, 2, true, "{tile}",
       "SkinRuntimePurchaseManager - skin index 0 asked for, but the shop has no skins; nothing is selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    SkinShop s;
    s.prices.assign(static_cast<std::size_t>(c.skins), 10);
    s.perColumn = c.perColumn;
    s.comingSoon = c.tile;
    Open(s);
    EXPECT_EQ(s.Grid(), c.grid);
    EXPECT_FALSE(s.canvas->enabled());  // built hidden
    EXPECT_EQ(Logged(*log, engine::LogLevel::Warning), c.warning);
  }
}

TEST_F(SkinRuntimePurchaseManagerTest, LoadingRestoresPurchasesAndSelection) {
  struct Case {
    const char* name;
    const char* purchased;  // null: nothing saved
    int selected;           // −100: nothing saved
    const char* owned;
    int wantSelected;
    const char* dressed;
    const char* written;
    const char* warning;
  } cases[] = {
      {"first run: skin 0 selected and dressed", nullptr, -100, "-----", 0, "Dress(s0)",
       "SkinSelectedIndex=0", ""},
      {"an empty list", "", 2, "-----", 2, "Dress(s2)", "SkinSelectedIndex=2", ""},
      {"indices joined by _, one past the list skipped", "1_4_7", 4, "-P--P", 4, "Dress(s4)",
       "SkinSelectedIndex=4",
       "SkinRuntimePurchaseManager - SkinPurchasedIndices \"1_4_7\": skipped \"7\", not an index of the 5 "
       "skins"},
      {"a part that is not a number is skipped", "1_x_4", 1, "-P--P", 1, "Dress(s1)", "SkinSelectedIndex=1",
       "SkinRuntimePurchaseManager - SkinPurchasedIndices \"1_x_4\": skipped \"x\", not an index of the 5 "
       "skins"},
      {"only an index past the list", "99", 0, "-----", 0, "Dress(s0)", "SkinSelectedIndex=0",
       "SkinRuntimePurchaseManager - SkinPurchasedIndices \"99\": skipped \"99\", not an index of the 5 "
       "skins"},
      {"selected 9 of 5 selects skin 0", "", 9, "-----", 0, "Dress(s0)", "SkinSelectedIndex=0",
       "SkinRuntimePurchaseManager - skin index 9 is outside the 5 skins; skin 0 is selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    SkinShop s;
    s.savedPurchased = c.purchased;
    s.savedSelected = c.selected;
    s.Build();
    Journal(*rt);
    Step();
    EXPECT_EQ(s.Owned(), c.owned);
    EXPECT_EQ(s.shop->SelectedIndex, c.wantSelected);
    EXPECT_EQ(TraceText(true), c.dressed);
    EXPECT_EQ(Journal(*rt), c.written);
    EXPECT_EQ(Played(), "");  // no click sound at load
    EXPECT_EQ(Logged(*log, engine::LogLevel::Warning), c.warning);
  }
}

TEST_F(SkinRuntimePurchaseManagerTest, FirstRunButtonsShowTheirStates) {
  SkinShop s;
  s.prepurchased = {2};
  s.savedPurchased = "3";
  Open(s);
  s.shop->ShowUI();  // loading redraws only the selected button; showing the shop redraws them all
  EXPECT_EQ(s.Buttons(), "S-OO-");
  EXPECT_EQ(s.shop->SkinButtonUIList[1]->PriceText->text(), "20");
}

TEST_F(SkinRuntimePurchaseManagerTest, BuyingChargesSelectsSavesAndFlushes) {
  struct Case {
    const char* name;
    const char* purchased;
    const char* written;
  } cases[] = {
      {"the first purchase", nullptr,
       "PPKey_Currency=50 save SkinPurchasedIndices=3 SkinSelectedIndex=3 save"},
      {"a purchase joins the list in order", "1",
       "PPKey_Currency=50 save SkinPurchasedIndices=1_3 SkinSelectedIndex=3 save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    SkinShop s;
    s.prices = {10, 20, 30, 100, 50};
    s.coins = 150;
    s.savedPurchased = c.purchased;
    Open(s);
    s.shop->SkinButtonUIList[3]->Click();
    EXPECT_EQ(s.currency->CurrentCurrency(), 50);
    EXPECT_EQ(s.shop->SelectedIndex, 3);
    EXPECT_EQ(Journal(*rt), c.written);
    EXPECT_EQ(Played(), "success");  // once, and no click sound
    EXPECT_EQ(TraceText(true), "Dress(s3)");
    EXPECT_EQ(s.Buttons().substr(3, 1), "S");
  }
}

TEST_F(SkinRuntimePurchaseManagerTest, ClicksOnUnaffordableSelectedAndOwnedSkins) {
  SkinShop s;
  s.coins = 15;
  s.prepurchased = {0};
  s.savedPurchased = "2";
  Open(s);
  s.shop->SkinButtonUIList[1]->Click();  // 20 with 15: refused
  EXPECT_EQ(Played(), "fail");
  EXPECT_EQ(s.currency->CurrentCurrency(), 15);
  EXPECT_EQ(s.Owned(), "p-P--");
  EXPECT_EQ(Journal(*rt), "");
  s.shop->SkinButtonUIList[0]->Click();  // the selected one: the click sound only
  EXPECT_EQ(Played(), "click");
  EXPECT_EQ(Journal(*rt), "");
  EXPECT_EQ(TraceText(true), "");
  s.shop->SkinButtonUIList[2]->Click();  // owned: selected with the click sound, saved unflushed
  EXPECT_EQ(Played(), "click");
  EXPECT_EQ(Journal(*rt), "SkinSelectedIndex=2");
  EXPECT_EQ(TraceText(true), "Dress(s2)");
  EXPECT_EQ(s.Buttons(), "O-S--");
}

TEST_F(SkinRuntimePurchaseManagerTest, SelectionDoesNotCheckOwnership) {
  SkinShop s;
  Open(s);
  s.shop->ExternalSetSelectedIndex(4, false);
  EXPECT_EQ(s.shop->SelectedIndex, 4);
  EXPECT_EQ(TraceText(true), "Dress(s4)");
  EXPECT_EQ(Played(), "");
}

TEST_F(SkinRuntimePurchaseManagerTest, GrantingByIDWritesTheListFlushedAndNothingElse) {
  SkinShop s;
  s.savedPurchased = "1";
  Open(s);
  s.shop->ExternalPurchaseOverrideID("s3");
  EXPECT_EQ(Journal(*rt), "SkinPurchasedIndices=1_3 save");
  s.shop->ExternalPurchaseOverrideID("s1");  // already owned: the same list again
  EXPECT_EQ(Journal(*rt), "SkinPurchasedIndices=1_3 save");
  s.shop->ExternalPurchaseOverrideID("zz");  // not in the list
  EXPECT_EQ(Journal(*rt), "");
  EXPECT_EQ(s.shop->SelectedIndex, 0);
  EXPECT_EQ(s.currency->CurrentCurrency(), 0);
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(SkinRuntimePurchaseManagerTest, RewardsAreAvailableWhileASkinIsNotOwned) {
  struct Case {
    std::vector<int> prepurchased;
    const char* purchased;
    bool available;
  } cases[] = {{{}, nullptr, true},
               {{0, 1, 2}, "3", true},
               {{0, 1, 2}, "3_4", false},
               {{0, 1, 2, 3, 4}, nullptr, false}};
  for (const Case& c : cases) {
    Restart();
    engine::Prefs::DeleteAll();
    SkinShop s;
    s.prepurchased = c.prepurchased;
    s.savedPurchased = c.purchased;
    Open(s);
    EXPECT_EQ(s.shop->HasAvailableRewards(), c.available) << (c.purchased ? c.purchased : "");
  }
}

TEST_F(SkinRuntimePurchaseManagerTest, OwnedOnlyPacksTheOwnedButtonsIntoTheFirstColumns) {
  struct Case {
    const char* purchased;
    const char* grid;
  } cases[] = {
      {"1_3_4", "{~0,1,3} {~2,4} ~{~5}"},
      {"0_1_3_4", "{0,1} {~2,3,4} {~5}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purchased);
    Restart();
    engine::Prefs::DeleteAll();
    SkinShop s;
    s.prices.assign(6, 10);
    s.onlyOwned = true;
    s.comingSoon = false;
    s.savedPurchased = c.purchased;
    Open(s);
    s.shop->ShowUI();
    EXPECT_TRUE(s.canvas->enabled());
    EXPECT_EQ(s.Grid(), c.grid);
  }
}

TEST_F(SkinRuntimePurchaseManagerTest, PriceColoursFollowTheBalanceOnlyWhileShown) {
  SkinShop s;
  s.coins = 25;
  Open(s);
  auto colours = [&s] {
    std::string out;
    for (const auto& b : s.shop->SkinButtonUIList)
      out += b->PriceText->color() == b->PriceTextPurchaseableColor ? 'y' : 'n';
    return out;
  };
  EXPECT_EQ(colours(), "yyyyy");  // hidden at start: nothing drawn for the balance yet
  s.shop->ShowUI();
  EXPECT_EQ(colours(), "yynnn");
  s.currency->set_CurrentCurrency(40);
  EXPECT_EQ(colours(), "yyyyn");
  s.shop->HideUI();
  s.currency->set_CurrentCurrency(0);
  EXPECT_EQ(colours(), "yyyyn");
}

TEST_F(SkinRuntimePurchaseManagerTest, ResetDeletesBothKeysFlushesAndClearsPurchases) {
  SkinShop s;
  s.savedPurchased = "1_2";
  s.savedSelected = 2;
  s.prepurchased = {4};
  Open(s);
  s.shop->ShowUI();
  s.shop->ResetSaveData();
  EXPECT_EQ(Journal(*rt), "-SkinSelectedIndex -SkinPurchasedIndices save");
  EXPECT_EQ(s.Owned(), "----p");
  EXPECT_EQ(s.shop->SelectedIndex, 2);  // the selection and the buttons stay until the next load
  EXPECT_EQ(s.Buttons(), "-OS-O");
}

TEST_F(SkinRuntimePurchaseManagerTest, BuyingAnIndexOutsideTheListDoesNothing) {
  SkinShop s;
  s.coins = 1000;
  Open(s);
  s.shop->ExternalAttemptToPurchaseAtIndex(7);
  EXPECT_EQ(s.currency->CurrentCurrency(), 1000);
  EXPECT_EQ(Journal(*rt), "");
  EXPECT_EQ(Played(), "");
  EXPECT_EQ(Logged(*log, engine::LogLevel::Warning),
            "SkinRuntimePurchaseManager - no skin at index 7; nothing is bought");
}

}  // namespace
