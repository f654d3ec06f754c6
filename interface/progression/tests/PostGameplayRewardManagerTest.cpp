// The skin picker as state traces over won and lost levels: when it shows, the game waiting in
// the post-over state, the tiles dealt and turned, and the game handed back in every other case.
#include "interface/progression/PostGameplayRewardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "interface/progression/tests/ProgressionTestKit.h"
#include "interface/progression/tests/SkinTestScene.h"

namespace {

using engine::testing::TraceText;
using progression_kit::Journal;
using progression_kit::Logged;
using skin_testing::SkinShop;

class PostGameplayRewardManagerTest : public core_testing::GameSceneTest {
 protected:
  SkinShop shop;
  bool withShop = true;
  int tiles = 3;
  PostGameplayRewardManager* picker = nullptr;
  engine::Canvas* pickerCanvas = nullptr;
  engine::Button* skip = nullptr;
  engine::Button* next = nullptr;
  engine::GameObject* hud = nullptr;
  // LoadPicker appends to this list and does not empty it. A test that loads more than once has to
  // clear it first, or the front entries point into the previous scene.
  std::vector<RewardButtonView*> tileViews;

  /// Loads the game scene with the shop and the picker (configured by `setUp`), in the menu.
  void LoadPicker(int firstLevel, int each, const std::function<void()>& setUp = {}) {
    behaviourCount = 0;
    traceEvents = false;
    // The level numbers are copied, but shop, withShop and tiles are read through this when the
    // scene is built, so a test must set them before it calls LoadPicker.
    configure = [this, firstLevel, each, setUp] {
      if (withShop) shop.Build();
      engine::GameObject* screen = engine::GameObject::Create("Picker");
      pickerCanvas = screen->AddComponent<engine::Canvas>();
      picker = screen->AddComponent<PostGameplayRewardManager>();
      picker->RewardChoiceCanvas = engine::Ref<engine::Canvas>(pickerCanvas);
      picker->FirstLevelIndexToWin = firstLevel;
      picker->EachXLevelsWon = each;
      skip = engine::GameObject::Create("Skip", screen->transform())->AddComponent<engine::Button>();
      next = engine::GameObject::Create("Continue", screen->transform())->AddComponent<engine::Button>();
      picker->SkipButton = engine::Ref<engine::Button>(skip);
      picker->ContinueButton = engine::Ref<engine::Button>(next);
      hud = engine::GameObject::Create("Hud");
      picker->ObjectsToDeactivateWhileShownList.emplace_back(hud);
      for (int i = 0; i < tiles; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Tile " + std::to_string(i), screen->transform());
        auto* tile = go->AddComponent<RewardButtonView>();
        tile->Button = engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
        tile->HiddenImage = engine::Ref<engine::Image>(
            engine::GameObject::Create("Back", go->transform())->AddComponent<engine::Image>());
        tile->RevealedImage = engine::Ref<engine::Image>(
            engine::GameObject::Create("Face", go->transform())->AddComponent<engine::Image>());
        tileViews.push_back(tile);
        picker->RewardButtonsList.emplace_back(tile);
      }
      if (setUp) setUp();
    };
    Load();
    Step();
    TraceText(true);
  }

  /// Ends the level at the current index (won or lost) and enters the post-over state; when the
  /// picker shows, it is skipped. "<index><W|L>:picker" or ":next".
  std::string Over(bool win) {
    // The index is read before the level ends, because by the time the text is put together a won
    // game may already stand at the next level.
    const int index = levels->CurrentLevelIndex();
    if (win)
      manager->GameWon();
    else
      manager->GameOver();
    logic->ChangeState<GameStatePostOver>();
    std::string out = std::to_string(index) + (win ? "W" : "L");
    // While the picker is open the game has to wait in the post-over state; if it has moved on,
    // the state's name is added to the text and the comparison fails. Skipping is then what sends
    // the game on, whereas in the other branch nothing is pressed and the game must go on by
    // itself.
    if (pickerCanvas->enabled()) {
      out += Current() == "PostOver" ? ":picker" : ":picker-but-" + Current();
      skip->Press();
    } else {
      out += ":next";
    }
    StepFrames(2);  // nothing else moves the game on from here
    return out;
  }

  /// The outcomes of `plays` ("W" or "L" each) from the present level, then the state and level.
  std::string Play(const std::string& plays) {
    std::string out;
    // Each outcome starts from where the last one left the game, so the plays work only if every
    // post-over ends in a running level. A win raises the level by one and a loss keeps it: "WWWL"
    // from 3 ends at 6.
    for (char c : plays) out += (out.empty() ? "" : " ") + Over(c == 'W');
    return out + " -> " + Current() + "@" + std::to_string(levels->CurrentLevelIndex());
  }
};

TEST_F(PostGameplayRewardManagerTest, ShowsAfterTheQualifyingWinsAndOtherwiseGoesOn) {
  struct Case {
    const char* name;
    // The picker shows after a win at level first and then at every each-th level: with 3 and 2,
    // level 5 qualifies since 5 - 3 = 2 is a multiple of 2, and level 4 does not. With a spacing
    // of 0 or less only level first itself counts.
    int start, first, each;
    std::vector<int> prepurchased;
    bool withShop;
    const char* plays;
    const char* trace;
    const char* errors;
  } cases[] = {
      {"first index 3, every 2",
       3,
       3,
       2,
       {},
       true,
       "WWWL",
       "3W:picker 4W:next 5W:picker 6L:next -> Gameplay@6",
       ""},
      {"before the first index nothing shows",
       0,
       3,
       2,
       {},
       true,
       "WWW",
       "0W:next 1W:next 2W:next -> Gameplay@3",
       ""},
      {"the defaults: levels 0, 2, 4",
       0,
       0,
       2,
       {},
       true,
       "WWWWW",
       "0W:picker 1W:next 2W:picker 3W:next 4W:picker -> Gameplay@5",
       ""},
      {"spacing 0 shows only after the first index",
       3,
       3,
       0,
       {},
       true,
       "WWW",
       "3W:picker 4W:next 5W:next -> Gameplay@6",
       ""},
      {"a negative spacing counts like 0", 2, 2, -1, {}, true, "WW", "2W:picker 3W:next -> Gameplay@4", ""},
      {"all owned: the error at every post-over, wins and losses",
       0,
       0,
       1,
       {0, 1, 2, 3, 4},
       true,
       "WL",
       "0W:next 1L:next -> Gameplay@1",
       "No awards available, skipping reward screen | No awards available, skipping reward screen"},
      {"no shop: one error, and the game goes on",
       0,
       0,
       1,
       {},
       false,
       "WWL",
       "0W:next 1W:next 2L:next -> Gameplay@2",
       "No SkinRuntimePurchaseManager in the scene; the reward screen skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    tileViews.clear();
    // A fresh shop drops the pointers and purchases of the case before. It has to come before
    // prepurchased is set, since the assignment overwrites that field too.
    shop = SkinShop();
    shop.prepurchased = c.prepurchased;
    withShop = c.withShop;
    savedIndex = c.start;
    LoadPicker(c.first, c.each);
    // Loading alone must have switched this off. The picker decides when the post-over state ends,
    // and an automatic step onwards would close that state under the open screen.
    EXPECT_FALSE(manager->ShouldAutoGoToNextState);
    manager->GoToSetup();
    EXPECT_EQ(Play(c.plays), c.trace);
    EXPECT_EQ(Logged(*log, engine::LogLevel::Error), c.errors);
  }
}

TEST_F(PostGameplayRewardManagerTest, TwoUnownedSkinsUnderThreeTiles) {
  // Five skins minus these three leave s1 and s3, one fewer than there are tiles, so one of them
  // has to be dealt twice.
  shop.prepurchased = {0, 2, 4};
  LoadPicker(0, 2);
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  ASSERT_TRUE(pickerCanvas->enabled());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_TRUE(skip->gameObject()->activeSelf());
  EXPECT_FALSE(next->gameObject()->activeSelf());
  // Both unowned skins, then one of them again once the pool ran dry (seeded draw).
  ASSERT_EQ(picker->AwardIDList.size(), 3u);
  EXPECT_NE(picker->AwardIDList[0], picker->AwardIDList[1]);
  EXPECT_TRUE(picker->AwardIDList[2] == picker->AwardIDList[0] ||
              picker->AwardIDList[2] == picker->AwardIDList[1]);
  for (const std::string& id : picker->AwardIDList) EXPECT_TRUE(id == "s1" || id == "s3") << id;
  // The result is dropped on purpose: reading the journal empties it, so the next read holds only
  // what the click wrote.
  Journal(*rt);

  tileViews[1]->Click();
  const std::string granted = picker->AwardIDList[1];
  EXPECT_EQ(picker->LastAwardIndex, 1);
  // The grant is stored and saved at once, within the click. Leaving the game before pressing
  // continue does not lose the skin.
  EXPECT_EQ(Journal(*rt), "SkinPurchasedIndices=" + std::string(granted == "s1" ? "1" : "3") + " save");
  // One letter for each tile in order, U for a visible face and D for a hidden one; "DUD" means
  // that only the middle tile is turned.
  auto faces = [this] {
    std::string out;
    for (RewardButtonView* t : tileViews) out += t->RevealedImage->enabled() ? 'U' : 'D';
    return out;
  };
  EXPECT_EQ(faces(), "DUD");
  EXPECT_FALSE(skip->gameObject()->activeSelf());
  // The two buttons swap places with the first turned tile: before it the player can only skip,
  // after it only continue.
  EXPECT_TRUE(next->gameObject()->activeSelf());
  EXPECT_EQ(shop.shop->SelectedIndex, 0);  // granting changes no selection
  EXPECT_EQ(TraceText(true), "");          // nor the look, without ApplyRewardedSkin
  tileViews[0]->Click();                   // the others can no longer be turned
  EXPECT_EQ(faces(), "DUD");
  EXPECT_EQ(picker->LastAwardIndex, 1);
  EXPECT_EQ(Current(), "PostOver");

  // Continue undoes what showing did, hiding the canvas and bringing the hud back, and only this
  // press takes the game out of the post-over state and on to level 1.
  next->Press();
  EXPECT_FALSE(pickerCanvas->enabled());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(levels->CurrentLevelIndex(), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PostGameplayRewardManagerTest, ARewardedSkinDressesTheSceneWithoutChangingTheSelection) {
  // Only s4 is left unowned, so every tile hides it and the outcome does not depend on the draw.
  shop.prepurchased = {0, 1, 2, 3};
  LoadPicker(0, 2, [this] { picker->ApplyRewardedSkin = true; });
  manager->GoToSetup();
  manager->GameWon();
  logic->ChangeState<GameStatePostOver>();
  // Traces from loading and from the win are thrown away here, so the Dress entry below must come
  // from the click.
  TraceText(true);
  tileViews[2]->Click();
  EXPECT_EQ(TraceText(true), "Dress(s4)");
  EXPECT_EQ(shop.shop->SelectedIndex, 0);
  EXPECT_EQ(shop.Owned(), "ppppP");
}

TEST_F(PostGameplayRewardManagerTest, ATileWithoutAnAwardIsIgnored) {
  LoadPicker(0, 2);
  // The screen is opened directly, without a win. Three tiles give three awards with indices 0 to
  // 2, so 5 is out of range: no award is recorded, the index stays at -1 and the skip button
  // remains, leaving the player able to choose.
  picker->ShowUI();
  picker->OnRewardButtonClicked(5);
  EXPECT_EQ(picker->LastAwardIndex, -1);
  EXPECT_TRUE(skip->gameObject()->activeSelf());
  EXPECT_EQ(Logged(*log, engine::LogLevel::Warning),
            "PostGameplayRewardManager - tile 5 hides no award; the click is ignored");
}

}  // namespace
