// The release starters on a small machine of their own and in the shipped game: when each enters
// its states and asks for the banner, the delayed switch, the bindable actions and the rewarded
// handler that outlives nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/states/GameStates.h"
#include "core/states/StateMachine.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "shipped/painting_runner/tests/PaintingRunnerGame.h"
#include "shipped/release/ContinueScreen.h"
#include "shipped/release/GameStarters.h"

namespace {

/// A machine with two states, A (a menu marker) and B (a won marker), and a trace of its changes.
class ReleaseStartersTest : public engine::testing::EngineTest {
 protected:
  // The machine is initialized with its reset to an initial state switched off, and the listener
  // is added only afterwards, so the trace starts empty. Tests rely on this when they expect an
  // empty string before the first switch.
  ReleaseStartersTest() {
    engine::GameObject* root = Make("Machine");
    machine = root->AddComponent<StateMachine>();
    a = Make("A", root->transform())->AddComponent<GameStateMenu>();
    b = Make("B", root->transform())->AddComponent<GameStateLevelWon>();
    machine->States = {engine::Ref<State>(a), engine::Ref<State>(b)};
    machine->ResetToInitialStateInInitialize = false;
    machine->Initialize();
    machine->OnStateChanged.AddListener(
        [this](engine::Ref<State>, engine::Ref<State> now) {
          // Entries look like "A@5 B@5": the name of the entered state's object, then the frame of
          // the change, separated by one space. Tests depend on this form: the first character
          // tells the state, and a space means more than one change.
          changes += (changes.empty() ? "" : " ") + now->gameObject()->name() + "@" +
                     std::to_string(engine::Time::frameCount());
        },
        ListenerKey::Address(this));
  }
  StateMachine* machine = nullptr;
  State* a = nullptr;
  State* b = nullptr;
  std::string changes;
};

TEST_F(ReleaseStartersTest, StartGameEntersBothStatesOneFrameAfterItStartsThenShowsTheBanner) {
  auto* starter = Make("Starter")->AddComponent<StartGame>();
  starter->gameState = engine::Ref<State>(a);
  starter->gamePause = engine::Ref<State>(b);
  // The number of the frame the next Step runs, in which the starter starts. With a frame count of
  // 4 here, first is 5 and the expected trace is "A@6 B@6".
  const int first = engine::Time::frameCount() + 1;
  Step();  // starts
  EXPECT_EQ(changes, "");
  EXPECT_EQ(sdk().RequestsText(), "");
  Step();
  // Both changes carry the same frame number, and gameState must come before gamePause, so the
  // machine ends in B.
  EXPECT_EQ(changes, "A@" + std::to_string(first + 1) + " B@" + std::to_string(first + 1));
  EXPECT_EQ(sdk().RequestsText(), "ShowBanner(0)");
}

TEST_F(ReleaseStartersTest, PelorinGameStartEntersItsStateAndShowsTheBannerWhenItStarts) {
  Make("Starter")->AddComponent<PelorinGameStart>()->gameState = engine::Ref<State>(b);
  Step();
  // Unlike StartGame, there is no frame between starting and switching: the change carries the
  // number of the frame just stepped.
  EXPECT_EQ(changes, "B@" + std::to_string(engine::Time::frameCount()));
  EXPECT_EQ(sdk().RequestsText(), "ShowBanner(0)");
}

TEST_F(ReleaseStartersTest, SwitchStateTwiceWithinHalfASecondChangesTwiceHalfASecondAfterEach) {
  // The machine is put in A first and the trace cleared, so what is recorded next comes from the
  // delayed switch alone.
  machine->ChangeState(engine::Ref<State>(a));
  changes.clear();
  auto* cn = Make("CN")->AddComponent<PelorinGameManagerCN>();
  cn->gameState = engine::Ref<State>(b);
  Step();  // starts: the first wait begins
  StepSeconds(0.5f);
  EXPECT_EQ(changes.substr(0, 2), "B@");
  machine->ChangeState(engine::Ref<State>(a));
  changes.clear();
  // The two waits overlap and neither replaces the other. Counted from this call, the second call
  // comes at 0.2 s, nothing has happened by 0.4 s, the first switch is seen at 0.55 s and the
  // second at 0.75 s.
  cn->SwitchState();
  StepSeconds(0.2f);
  cn->SwitchState();
  StepSeconds(0.2f);
  EXPECT_EQ(changes, "");
  StepSeconds(0.15f);  // 0.55 s after the first call
  EXPECT_EQ(changes.substr(0, 2), "B@");
  // Going back to A with a cleared trace lets the second switch show up as its own entry into B.
  machine->ChangeState(engine::Ref<State>(a));
  changes.clear();
  StepSeconds(0.1f);
  EXPECT_EQ(changes, "");
  StepSeconds(0.1f);  // 0.55 s after the second call
  EXPECT_EQ(changes.substr(0, 2), "B@");
  StepSeconds(2);
  EXPECT_EQ(changes.find(' '), std::string::npos);  // nothing more
  EXPECT_EQ(sdk().RequestsText(), "");
}

TEST_F(ReleaseStartersTest, TheDelayedSwitchWaitsScaledTime) {
  auto* cn = Make("CN")->AddComponent<PelorinGameManagerCN>();
  cn->gameState = engine::Ref<State>(b);
  // Set before the first step, so the wait that begins when the component starts is frozen from
  // the outset. Two seconds of stepping then leave it unfinished, and 0.6 s at normal scale
  // complete it.
  engine::Time::set_timeScale(0);
  StepSeconds(2);
  EXPECT_EQ(changes, "");
  engine::Time::set_timeScale(1);
  StepSeconds(0.6f);
  EXPECT_EQ(changes.substr(0, 2), "B@");
}

// ready and code set up the sdk's rewarded ad and its answer. changes is the letter of the state
// expected to be entered, empty for none, and shown is the ad text the sdk should have recorded.
struct RewardCase {
  const char* name;
  bool ready;
  const char* code;
  const char* changes;
  const char* shown;
};

class ReleaseStartersRewardTest : public ReleaseStartersTest,
                                  public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ReleaseStartersRewardTest, WatchAdsChangesTheStateOnlyOnCodeOne) {
  const RewardCase& c = GetParam();
  sdk().rewardedReady = c.ready;
  sdk().rewardedCode = c.code;
  auto* effect = Make("Effect")->AddComponent<EffectChangeGameState>();
  effect->GameState = engine::Ref<State>(b);
  effect->WatchAdsExecute();
  EXPECT_EQ(changes, "");  // never inside the request
  // The answer arrives in a later frame than the request, so a few frames must pass before the
  // trace is read.
  StepFrames(3);
  EXPECT_EQ(changes.empty() ? "" : changes.substr(0, 1), std::string(c.changes));
  EXPECT_EQ(sdk().ShownText(), c.shown);
}

// NotReady keeps the code "1" on purpose: with no ad ready nothing is shown, and the earning code
// alone must not change the state.
INSTANTIATE_TEST_SUITE_P(Codes, ReleaseStartersRewardTest,
                         ::testing::Values(RewardCase{"Earned", true, "1", "B", "Rewarded"},
                                           RewardCase{"Skipped", true, "0", "", "Rewarded"},
                                           RewardCase{"Empty", true, "", "", "Rewarded"},
                                           RewardCase{"NotReady", false, "1", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReleaseStartersTest, ALateRewardAfterTheEffectIsGoneCallsNothing) {
  // The one second delay puts the destruction between the request and its answer. Stepping two
  // seconds goes past the moment the answer is due.
  sdk().rewardedDelay = 1.0;
  engine::GameObject* go = Make("Effect");
  auto* effect = go->AddComponent<EffectChangeGameState>();
  effect->GameState = engine::Ref<State>(b);
  effect->WatchAdsExecute();
  engine::Destroy(go);
  StepSeconds(2);
  EXPECT_EQ(changes, "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ReleaseStartersTest, HideBigNativeThenShowsTheBanner) {
  Make("Effect")->AddComponent<EffectChangeGameState>()->HideBigNative();
  EXPECT_EQ(sdk().RequestsText(), "HideBigNative ShowBanner(0)");
}

TEST_F(ReleaseStartersTest, ExecuteWithoutAStateSaysSoAndChangesNothing) {
  Make("Effect")->AddComponent<EffectChangeGameState>()->Execute();
  EXPECT_EQ(changes, "");
  EXPECT_EQ(Problems(), "EffectChangeGameState - 'Effect': GameState is not set\n");
}

TEST_F(ReleaseStartersTest, WaitShowBtnShowsItsControlThreeRealSecondsAfterEachEnable) {
  engine::GameObject* screen = Make("Screen");
  engine::GameObject* button = Make("Button", screen->transform());
  // Switched off before the component is added, so the first enable is the one inside the loop.
  screen->SetActive(false);
  screen->AddComponent<WaitShowBtn>()->btn02 = engine::Ref<engine::GameObject>(button);
  // With scaled time stopped, the button can appear only if the wait counts real time.
  engine::Time::set_timeScale(0);
  // The second visit begins with the button still switched on from the first, so it proves that
  // enabling hides the button again and restarts the wait. The checks at 2.9 s and 3.1 s enclose
  // the three seconds.
  for (int visit = 0; visit < 2; ++visit) {
    screen->SetActive(true);
    EXPECT_FALSE(button->activeSelf());
    StepSeconds(2.9f);
    EXPECT_FALSE(button->activeSelf()) << visit;
    StepSeconds(0.2f);
    EXPECT_TRUE(button->activeSelf()) << visit;
    screen->SetActive(false);
  }
}

// show picks the call: true runs ShowBannerAds, false runs ShowSlider(false). expected is whether
// the canvas is active afterwards.
struct SliderCase {
  const char* name;
  const char* scene;
  bool show;
  bool expected;
};

class ReleaseStartersSliderTest : public engine::testing::EngineTest,
                                  public ::testing::WithParamInterface<SliderCase> {};

TEST_P(ReleaseStartersSliderTest, ShowSliderActsOnlyInTheEvolutionScene) {
  const SliderCase& c = GetParam();
  const std::string sceneName = c.scene;
  // The same objects are built under either scene name, so the name is the only thing that can
  // make the outcome differ.
  engine::SceneManager::SetBuildList(
      {{sceneName,
        [] {
          engine::GameObject* view = engine::GameObject::Create("Ferrowake_Evolution_View");
          engine::GameObject* canvas = engine::GameObject::Create("Progress Canvas (initially inactive) (1)");
          canvas->transform()->SetParent(view->transform());
          canvas->SetActive(false);
          engine::GameObject::Create("Effect")->AddComponent<EffectChangeGameState>();
        },
        ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  auto* effect = engine::GameObject::Find("Effect")->GetComponent<EffectChangeGameState>();
  if (c.show)
    effect->ShowBannerAds();
  else
    effect->ShowSlider(false);
  // Reached as the first child of its view, which works whether the canvas is active or not.
  engine::GameObject* canvas =
      engine::GameObject::Find("Ferrowake_Evolution_View")->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(canvas->activeSelf(), c.expected);
  EXPECT_EQ(sdk().RequestsText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ReleaseStartersSliderTest,
    ::testing::Values(SliderCase{"EvolutionShows", "GameplayScene_Ferrowake_Glyphon", true, true},
                      SliderCase{"EvolutionHides", "GameplayScene_Ferrowake_Glyphon", false, false},
                      SliderCase{"OtherScene", "PaintingRunner", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

using ReleaseStartersGame = painting_testing::PaintingRunnerGame;

TEST_F(ReleaseStartersGame, TheGameStarterRunsTheLevelThenTheTitleFreezesItHalfASecondLater) {
  Boot();
  EXPECT_EQ(StateName(), "GS Gameplay");
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login ShowBanner(0)");
  // Taken right after boot, to show that the player advances before the pause and then stays at
  // exactly the same position.
  const float z = player()->transform()->position().z;
  // The two steps add up to 0.55 s, with checks on either side of the half second.
  StepSeconds(0.45f);
  EXPECT_EQ(StateName(), "GS Gameplay");
  StepSeconds(0.1f);
  EXPECT_EQ(StateName(), "GS Paused");
  const float frozen = player()->transform()->position().z;
  EXPECT_GT(frozen, z);
  StepSeconds(2);
  EXPECT_EQ(player()->transform()->position().z, frozen);
  EXPECT_TRUE(Shown("TitleCanvas"));
  EXPECT_FALSE(Shown("StartButton") && Shown("TryButton"));
}

}  // namespace
