// The evolution runner played from its scene data: one level run to its win by scripted drags,
// and the loss rules of the player's Stop (accepted, refused, repeated, without "Level UI").
#include <gtest/gtest.h>

#include <string>

#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/State.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/ScriptedChannelSdk.h"
#include "engine/testing/EngineTest.h"
#include "shipped/evolution_runner/FerrowakeMainController.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"

namespace {

class EvolutionRunnerScene : public engine::testing::EngineTest {
 protected:
  void Load() {
    engine::SceneManager::SetBuildList({{"GameplayScene_Ferrowake_Glyphon",
                                         {},
                                         "scenes/evolution_runner/GameplayScene_Ferrowake_Glyphon.json"}});
    engine::SceneManager::LoadSceneImmediate(0);
    Step();
  }
  void Play() {
    engine::GameObject::Find("GS Setup")->GetComponent<State>()->ChangeToThisState();
    Step();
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
