// The evolution runner played from the boot scene through the scripted channel SDK: the guide and
// the offers at the start, a win with its end screen and a loss with its grey-out, each with its
// ads, and the loss rules of the player's Stop (accepted, refused, repeated, in the run-out,
// without "Level UI").
#include <gtest/gtest.h>

#include <string>

#include "components/camera_fx/PostProcessGrayscale.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/State.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/ScriptedChannelSdk.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shipped/evolution_runner/FerrowakeMainController.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"

namespace {

class EvolutionRunnerScene : public engine::testing::EngineTest {
 protected:
  /// Boots from the boot scene at build index 0 until the game scene at index 1 has run its first frame.
  void Load() {
    engine::SceneManager::SetBuildList({{"Boot", {}, "scenes/painting_runner/Boot.json"},
                                        {"GameplayScene_Ferrowake_Glyphon",
                                         {},
                                         "scenes/evolution_runner/GameplayScene_Ferrowake_Glyphon.json"}});
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 30 && !InGame(); ++i) Step();
    ASSERT_TRUE(InGame());
    Step();
  }
  bool InGame() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == "GameplayScene_Ferrowake_Glyphon" && GameLogic::Instance();
  }
  /// Waits for the starter, which sets the first level up half a second after the scene starts, and one
  /// frame more: a set-up from the menu ignores a press held in its first frame.
  void Play() {
    ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1)) << StateName();
    Step();
  }
  /// Any object of the game scene by name, inactive ones included (the first in creation order).
  engine::GameObject* Obj(const std::string& name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->AllObjects())
      if (go->name() == name) return go;
    return nullptr;
  }
  bool Shown(const std::string& name) {
    engine::GameObject* go = Obj(name);
    return go && go->activeInHierarchy();
  }
  /// Clicks a control that is on screen.
  void Click(const std::string& name) {
    ASSERT_TRUE(Shown(name)) << name << " is not on screen";
    Obj(name)->GetComponent<engine::Button>()->Press();
    Step();
  }
  std::string SpriteOn(const std::string& name) {
    engine::Sprite* sprite = Obj(name)->GetComponent<engine::Image>()->sprite();
    return sprite ? sprite->name() : "-";
  }
  float Saturation() {
    engine::Material* m = engine::FindObjectOfType<PostProcessGrayscale>(true)->effectMaterial();
    return m ? m->GetFloat("_Saturation") : -1.0f;
  }
  std::string StateName() {
    auto s = GameLogic::Instance()->CurrentState;
    return s ? s->gameObject()->name() : "-";
  }
  FerrowakePlayerController* player() {
    return engine::FindObjectOfType<FerrowakeMainController>()->_playerInstance.get();
  }
  template <class F>
  bool StepUntil(F done, float seconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  /// A short sideways drag that starts the run and leaves the player on the middle lane.
  void StartRun() {
    input().Drag(engine::Vector2(50, 60), engine::Vector2(51, 60), 2);
    StepFrames(4);
  }
  engine::GameObject* LevelUI() { return engine::GameObject::Find("Level UI"); }
};

TEST_F(EvolutionRunnerScene, TheFirstLevelRunsToItsWin) {
  Load();
  Play();
  ASSERT_EQ(StateName(), "GS Gameplay");
  auto* builder = engine::FindObjectOfType<Orvask2LevelController>();
  EXPECT_EQ(builder->InstanceList.size(), 9u);
  ASSERT_NE(player(), nullptr);
  EXPECT_FALSE(player()->CanMove);
  StepFrames(30);
  EXPECT_FLOAT_EQ(player()->TCurrent, 0.0f);
  StartRun();
  EXPECT_TRUE(player()->CanMove);
  sdk().requests.clear();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; })) << StateName();
  auto evo = FerrowakePlayerEvolutionController::Instance();
  ASSERT_TRUE(evo);
  // Four plus-one pickups and a good gate on the middle lane: 9 pickups, stage 1 with 4.
  EXPECT_EQ(evo->CurrentEvolutionStageIndex(), 1);
  EXPECT_EQ(evo->CurrentEvolutionPickupCount(), 4);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(LevelUI(), nullptr);
  // The end screen shows stage 1's pictures, and the progress canvas goes.
  EXPECT_TRUE(Shown("WinScreen"));
  EXPECT_TRUE(Shown("StageCanvas"));
  EXPECT_FALSE(Shown("FinalCanvas"));
  EXPECT_EQ(SpriteOn("End"), "End Egg");
  EXPECT_EQ(SpriteOn("More"), "More Frog");
  EXPECT_FALSE(Shown("Progress Canvas (initially inactive) (1)"));
  EXPECT_EQ(Problems(), "");
  // Next sets the second level up with the level UI and the progress canvas back.
  Click("NextButton");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1)) << StateName();
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 1);
  EXPECT_FALSE(Shown("WinScreen"));
  EXPECT_TRUE(Shown("Level UI"));
  EXPECT_TRUE(Shown("Progress Canvas (initially inactive) (1)"));
  EXPECT_EQ(FerrowakePlayerEvolutionController::Instance()->CurrentEvolutionStageIndex(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(EvolutionRunnerScene, TheBootShowsTheGuideAndTheProgressComesWithItsTap) {
  Load();
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login ShowBanner(0)");
  Play();
  EXPECT_TRUE(Shown("GuideCanvas"));
  EXPECT_FALSE(Shown("FreeOffer"));
  EXPECT_FALSE(Shown("RewardedOffer"));
  EXPECT_TRUE(Shown("Level UI"));
  EXPECT_FALSE(Shown("Progress Canvas (initially inactive) (1)"));
  Click("GuideButton");
  EXPECT_FALSE(Shown("GuideCanvas"));
  EXPECT_TRUE(Shown("Progress Canvas (initially inactive) (1)"));
  EXPECT_EQ(Problems(), "");
}

struct OfferCase {
  const char* name;
  int levelIndex;
  const char* offer;
  const char* code;
  int stage;
  int count;
  bool offerStays;
};

class EvolutionRunnerSceneOffer : public EvolutionRunnerScene,
                                  public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EvolutionRunnerSceneOffer, TheOfferOfTheShownLevelGrantsItsStages) {
  const OfferCase& c = GetParam();
  engine::Prefs::SetInt("PPKey_CurrentLevel", c.levelIndex);
  sdk().rewardedCode = c.code;
  Load();
  Play();
  EXPECT_FALSE(Shown("GuideCanvas"));
  Click(std::string(c.offer) + "Button");
  StepFrames(3);
  auto evo = FerrowakePlayerEvolutionController::Instance();
  ASSERT_TRUE(evo);
  EXPECT_EQ(evo->CurrentEvolutionStageIndex(), c.stage);
  EXPECT_EQ(evo->CurrentEvolutionPickupCount(), c.count);
  EXPECT_EQ(Shown(c.offer), c.offerStays);
  EXPECT_EQ(Problems(), "");
}

// Three stages of 5: one +10 reaches the last stage; the second +10 fills its bar to 5.
INSTANTIATE_TEST_SUITE_P(Levels, EvolutionRunnerSceneOffer,
                         ::testing::Values(OfferCase{"FreeAtLevel3", 2, "FreeOffer", "1", 2, 0, false},
                                           OfferCase{"FreeAtLevel6", 5, "FreeOffer", "1", 2, 0, false},
                                           OfferCase{"WatchedAtLevel5", 4, "RewardedOffer", "1", 2, 5, false},
                                           OfferCase{"SkippedAtLevel5", 4, "RewardedOffer", "0", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvolutionRunnerScene, ALossGreysTheScreenAndRetryReplaysTheLevelInColour) {
  Load();
  Play();
  StartRun();
  // The grey-out runs only from a loss to the next set-up.
  auto* gray = engine::FindObjectOfType<PostProcessGrayscale>(true);
  EXPECT_FALSE(gray->enabled());
  sdk().requests.clear();
  player()->Stop();
  EXPECT_EQ(StateName(), "GS GameOver");
  EXPECT_TRUE(gray->enabled());
  EXPECT_TRUE(Shown("LossScreen"));
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  StepSeconds(0.5f);
  EXPECT_GT(Saturation(), 0.0f);
  EXPECT_LT(Saturation(), 1.0f);
  StepSeconds(0.6f);
  EXPECT_EQ(Saturation(), 0.0f);
  Click("RetryButton");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1)) << StateName();
  EXPECT_EQ(Saturation(), 1.0f);
  EXPECT_FALSE(gray->enabled());
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 0);
  EXPECT_FALSE(Shown("LossScreen"));
  EXPECT_TRUE(Shown("Level UI"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(EvolutionRunnerScene, RunningIntoAnObstacleLosesTheLevel) {
  Load();
  Play();
  // A drag of one screen width steers two units right, onto the lane whose obstacle stands at z 12.
  const float w = static_cast<float>(engine::Screen::width());
  input().Drag(engine::Vector2(0, 60), engine::Vector2(w, 60), 10);
  sdk().requests.clear();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS GameOver"; }, 3)) << StateName();
  EXPECT_FLOAT_EQ(player()->XCurrent, 2.0f);
  EXPECT_LT(player()->transform()->position().z, 12.0f);
  EXPECT_FALSE(player()->CanUpdate);
  EXPECT_TRUE(Shown("LossScreen"));
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(Problems(), "");
}

TEST_F(EvolutionRunnerScene, StopLosesTheLevelOnceAndAsksForTheAds) {
  Load();
  Play();
  StartRun();
  sdk().requests.clear();
  player()->Stop();
  EXPECT_EQ(StateName(), "GS GameOver");
  EXPECT_FALSE(player()->CanUpdate);
  EXPECT_EQ(LevelUI(), nullptr);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  // A second obstacle after the loss only halts the player.
  sdk().requests.clear();
  int overs = 0;
  player()->OnGameOver.AddListener([&] { ++overs; });
  player()->Stop();
  EXPECT_EQ(overs, 0);
  EXPECT_EQ(sdk().RequestsText(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(EvolutionRunnerScene, ARefusedLossLetsThePlayerRunOn) {
  Load();
  Play();
  StartRun();
  GameplayManager::Instance()->OverridePreventLose = true;
  sdk().requests.clear();
  int overs = 0;
  player()->OnGameOver.AddListener([&] { ++overs; });
  player()->Stop();
  EXPECT_EQ(StateName(), "GS Gameplay");
  EXPECT_TRUE(player()->CanMove);
  EXPECT_TRUE(player()->CanUpdate);
  EXPECT_EQ(overs, 0);
  EXPECT_NE(LevelUI(), nullptr);
  EXPECT_EQ(sdk().RequestsText(), "");
  EXPECT_EQ(Problems(), "GameOver() - OverridePreventLose is true\n");
  const float t = player()->TCurrent;
  StepFrames(10);
  EXPECT_GT(player()->TCurrent, t);
}

TEST_F(EvolutionRunnerScene, WithoutLevelUITheLossWarnsOnceAndStillAsksForTheAds) {
  Load();
  Play();
  StartRun();
  LevelUI()->SetActive(false);
  sdk().requests.clear();
  player()->Stop();
  EXPECT_EQ(StateName(), "GS GameOver");
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(Problems(), "FerrowakePlayerController - no active object named \"Level UI\" to hide\n");
}

TEST_F(EvolutionRunnerScene, AnObstacleInTheRunOutStillEndsInTheWin) {
  Load();
  Play();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return player()->IsMovingForwardAfterFinishLine; }));
  sdk().requests.clear();
  player()->Stop();
  const engine::Vector3 at = player()->transform()->position();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; }, 5));
  EXPECT_EQ(player()->transform()->position(), at);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(Problems(), "");
}

TEST_F(EvolutionRunnerScene, ALevelWithItsOwnTrackThenOneOnTheScenesTrack) {
  engine::Prefs::SetInt("PPKey_CurrentLevel", 2);
  Load();
  Play();
  auto* builder = engine::FindObjectOfType<Orvask2LevelController>();
  ASSERT_TRUE(builder->LevelInstance);
  EXPECT_EQ(builder->MeshGenerator->gameObject()->name(), "CurveTrack(Clone)");
  player()->Stop();
  engine::GameObject::Find("GS PostOver")->GetComponent<State>()->ChangeToThisState();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 2);
  // A replay keeps the template; the next level is on the scene's own track.
  LevelManager::Instance()->set_CurrentLevelIndex(3);
  player()->Stop();
  engine::GameObject::Find("GS PostOver")->GetComponent<State>()->ChangeToThisState();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  EXPECT_FALSE(builder->LevelInstance);
  EXPECT_EQ(builder->MeshGenerator->gameObject()->name(), "Track");
}

}  // namespace
