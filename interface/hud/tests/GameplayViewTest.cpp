// GameplayView and SetRandomUINumberView in a game scene: groups of objects follow the game
// state only when it crosses into or out of their states; the label draws from its range.
#include "interface/hud/GameplayView.h"

#include <gtest/gtest.h>

#include <string>

#include "core/testing/GameSceneTest.h"
#include "engine/ui/RichText.h"
#include "interface/hud/SetRandomUINumberView.h"

namespace {

using core_testing::GameSceneTest;

class GameplayViewTest : public GameSceneTest {
 protected:
  GameplayView* view = nullptr;
  engine::GameObject* menuOrPaused = nullptr;  // shown in {menu, paused}
  engine::GameObject* playing = nullptr;       // shown in {gameplay}

  void LoadWithView(const std::string& initial = "GameStateMenu") {
    initialState = initial;
    traceEvents = false;
    configure = [this] {
      view = engine::GameObject::Create("View")->AddComponent<GameplayView>();
      menuOrPaused = engine::GameObject::Create("MenuPanel");
      playing = engine::GameObject::Create("PlayPanel");
      UIObjectPerStateData a;
      a.StateList = {engine::Ref<State>(menu), engine::Ref<State>(paused)};
      a.GoList = {engine::Ref<engine::GameObject>(menuOrPaused)};
      UIObjectPerStateData b;
      b.StateList = {engine::Ref<State>(gameplay)};
      b.GoList = {engine::Ref<engine::GameObject>(playing)};
      view->UIObjectsPerStateList = {a, b};
    };
    Load();
  }
  std::string Shown() const {
    return std::string(menuOrPaused->activeSelf() ? "menu" : "-") + "/" +
           (playing->activeSelf() ? "play" : "-");
  }
};

TEST_F(GameplayViewTest, GroupsChangeOnlyWhenTheGameCrossesIntoOrOutOfTheirStates) {
  LoadWithView();
  EXPECT_EQ(Current(), "Menu");
  EXPECT_EQ(Shown(), "menu/-");  // applied at start as from no state

  logic->ChangeState<GameStatePaused>();  // menu → paused: inside the group, nothing changes
  EXPECT_EQ(Shown(), "menu/-");
  menuOrPaused->SetActive(false);  // switched by other code while inside
  logic->ChangeState<GameStateMenu>();
  EXPECT_EQ(Shown(), "-/-");  // still inside: left as other code set it

  menuOrPaused->SetActive(true);
  logic->ChangeState<GameStateSetup>();  // menu → set-up (then gameplay): hidden, play shown
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(Shown(), "-/play");
  logic->ChangeState<GameStatePaused>();
  EXPECT_EQ(Shown(), "menu/-");
  logic->ChangeState<GameStateGameplay>();  // paused → play: hidden again
  EXPECT_EQ(Shown(), "-/play");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplayViewTest, WithoutAnInitialStateEveryGroupStartsHidden) {
  LoadWithView("");
  EXPECT_EQ(Shown(), "-/-");
  logic->ChangeState<GameStateMenu>();
  EXPECT_EQ(Shown(), "menu/-");
}

TEST_F(GameplayViewTest, WithoutAGameMachineTheViewReportsAndAppliesNoState) {
  engine::SceneManager::SetBuildList({{"Bare", [] {}, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  engine::GameObject* panel = Make("Panel");
  auto* bare = Make("View")->AddComponent<GameplayView>();
  UIObjectPerStateData group;
  group.GoList = {engine::Ref<engine::GameObject>(panel)};
  bare->UIObjectsPerStateList = {group};
  Step();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Problems(),
            "No GameplayManager in the scene; GameplayView.Start skipped\n"
            "No GameLogic in the scene; GameplayView.Start skipped\n");
}

class SetRandomUINumberViewTest : public engine::testing::EngineTest {};

TEST_F(SetRandomUINumberViewTest, EachSetupShowsANumberOfTheRange) {
  engine::GameObject* go = Make("Number");
  auto* text = go->AddComponent<engine::RichText>();
  auto* view = go->AddComponent<SetRandomUINumberView>();
  view->NumberText = engine::Ref<engine::RichText>(text);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    view->Setup();
    const int n = std::stoi(text->text());
    ASSERT_GE(n, 12);
    ASSERT_LE(n, 99);
    sawLow = sawLow || n == 12;
    sawHigh = sawHigh || n == 99;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);

  const std::pair<Vector2Int, const char*> cases[] = {
      {{5, 6}, "5"}, {{7, 7}, "7"}, {{9, 3}, "9"}, {{-4, -3}, "-4"}};
  for (const auto& [range, shown] : cases) {
    view->NumberRange = range;
    view->Setup();
    EXPECT_EQ(text->text(), shown);
  }
  view->Unsetup(false);
  EXPECT_EQ(text->text(), "-4");
}

}  // namespace
