// The painting runner played from its scene data: lane levels from their texts, scripted drags
// through pickups and an obstacle, a win at each end type, the channel SDK's requests as one trace.
#include "shipped/painting_runner/tests/PaintingRunnerScene.h"

namespace painting_testing {
namespace {

class PaintingRunnerRoad : public PaintingRunnerScene {
 protected:
  /// Steers onto the right lane (one lane is 108 pixels with the scene's steering factor).
  void SteerRight() {
    input().Drag(engine::Vector2(540, 900), engine::Vector2(648, 900), 6);
    StepFrames(10);
  }
};

TEST_F(PaintingRunnerRoad, ThrowingEndThenMultiplierEnd) {
  engine::Prefs::SetInt("PPKey_CurrentLevel", 4);
  Load();
  Play();
  ASSERT_EQ(StateName(), "GS Gameplay");
  EXPECT_TRUE(logic()->UseThrowingEnd);
  EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  SteerRight();
  // Level 4 plays the second lane text: three pickups on the right lane, then the obstacle there takes the
  // two brushes it touches.
  ASSERT_TRUE(StepUntil(
      [&] { return player()->CurrentGameState() != PelorinPlayerMainController::GameStateType::Running; }));
  EXPECT_EQ(stack()->GetSegmentAmount(), 2);
  ASSERT_TRUE(StepUntil(
      [&] { return player()->CurrentGameState() == PelorinPlayerMainController::GameStateType::ThrowEnd; }));
  sdk().requests.clear();
  input().Press(engine::Vector2(540, 960));
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; }, 5));
  input().Release();
  StepSeconds(2);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative ShowInterstitial");

  sdk().requests.clear();
  Enter("GS PostOver");
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS Gameplay"; }, 1));
  EXPECT_EQ(LevelManager::Instance()->CurrentLevelIndex(), 5);
  EXPECT_FALSE(logic()->UseThrowingEnd);
  SteerRight();
  ASSERT_TRUE(StepUntil([&] { return StateName() == "GS LevelWon"; }))
      << StateName() << " " << Kinds() << " z " << player()->transform()->position().z;
  StepSeconds(2);
  EXPECT_EQ(sdk().RequestsText(), "");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace painting_testing
