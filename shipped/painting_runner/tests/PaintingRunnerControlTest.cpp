// The painting runner's controller: end type and template by level, lane width and camera by
// stack size, the continue rule at an obstacle, and the interstitial in real time.
#include "core/singletons/CameraManager.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "shipped/painting_runner/PelorinGenericStraightRunnerMovementController.h"
#include "shipped/painting_runner/tests/PaintingRunnerScene.h"

namespace painting_testing {
namespace {

// Checks the level rules through static functions that need no scene, then the running controller
// through the fixture. Each fixture test calls Load() before Play(), because Play() looks up the
// "GS Setup" object in the loaded scene. The results are read back from the mover, the camera, the
// stack, the current state and the recorded SDK requests.
TEST(PaintingRunnerLevels, TemplateAndEndTypeOverTheLevelSequence) {
  // Levels 0 to 5 won, 10 lost and replayed, then 15 after a win; three templates.
  struct Case {
    int level;
    bool canChange;
    int templateIndex;
    bool throwing;
  };
  const Case cases[] = {{0, true, 0, true},    {1, true, 0, true},   {4, true, 0, true},
                        {5, true, 1, false},   {9, true, 1, false},  {10, false, 2, false},
                        {10, false, 2, false}, {14, true, 2, false}, {15, true, 0, true},
                        {19, true, 0, true}};
  bool throwing = false;  // whatever the scene held: level 0 has the throwing end
  for (const Case& c : cases) {
    // Each result is passed in as the previous end type, so the order of the rows matters: level
    // 10 cannot change and keeps the false left by level 9.
    throwing = PelorinLogicController::EndTypeForLevel(c.level, c.canChange, throwing);
    EXPECT_EQ(throwing, c.throwing) << "level " << c.level;
    // The expected index follows blocks of five levels, wrapped by the three templates: 14 / 5 =
    // 2, while 15 / 5 = 3 wraps to 0.
    EXPECT_EQ(PelorinLogicController::TemplateIndexForLevel(c.level, 3), c.templateIndex)
        << "level " << c.level;
  }
  EXPECT_EQ(PelorinLogicController::TemplateIndexForLevel(3, 0), -1);
}

TEST(PaintingRunnerLevels, PaletteIndexToKind) {
  // Indices 12 and -1 must both fall back to Blue; -1 is also what PelorinPickup::FixedColorIndex
  // returns for a negative z.
  const std::pair<int, ColorTypeEnum> cases[] = {{0, ColorTypeEnum::Blue},   {1, ColorTypeEnum::Blue},
                                                 {6, ColorTypeEnum::Orange}, {11, ColorTypeEnum::Purple},
                                                 {12, ColorTypeEnum::Blue},  {-1, ColorTypeEnum::Blue}};
  for (auto [index, kind] : cases)
    EXPECT_EQ(PelorinLogicController::GetColorEnumFromIndex(index), kind) << index;
}

class PaintingRunnerControl : public PaintingRunnerScene {};

TEST_F(PaintingRunnerControl, StackSizeSetsLaneRangeAndCamera) {
  struct Case {
    int count;
    engine::Vector2 range;
    engine::Vector3 camera;
  };
  // Every five brushes raise the camera by 1 and pull it back by 2.25, so 15 brushes give y 5 + 3
  // = 8 and z -8 - 6.75 = -14.75. The lane range stops narrowing at 10 brushes.
  const Case cases[] = {{0, {-4.2f, 4.2f}, {0, 5, -8}},
                        {5, {-3.6f, 3.8f}, {0, 6, -10.25f}},
                        {10, {-3.0f, 3.4f}, {0, 7, -12.5f}},
                        {15, {-3.0f, 3.4f}, {0, 8, -14.75f}}};
  Load();
  Play();
  for (const Case& c : cases) {
    logic()->UpdateXRange(c.count);
    logic()->UpdateCameraZoom(c.count);
    StepSeconds(0.6f);
    auto* mover = player()->_movementController.get();
    EXPECT_NEAR(mover->XRange().x, c.range.x, 1e-4) << c.count;
    EXPECT_NEAR(mover->XRange().y, c.range.y, 1e-4) << c.count;
    engine::Vector3 cam = CameraManager::Instance()->CameraTransform->localPosition();
    EXPECT_NEAR(cam.y, c.camera.y, 1e-4) << c.count;
    EXPECT_NEAR(cam.z, c.camera.z, 1e-4) << c.count;
  }
}

TEST_F(PaintingRunnerControl, ObstacleOnTheLastBrushOpensTheContinueScreenAndKeepsIt) {
  Load();
  Play();
  // The obstacle has to meet the last brush, so a single brush is a precondition here.
  ASSERT_EQ(stack()->GetSegmentAmount(), 1);
  std::vector<int> counts;
  stack()->OnSegmentChangeNumber.AddListener([&](int n) { counts.push_back(n); },
                                             ListenerKey::Address(this, 1));
  engine::GameObject* obstacle =
      engine::Instantiate(engine::FindTemplate("painting_runner/Obstacle"), engine::Vector3(0, 0, 3),
                          engine::Quaternion::identity());
  engine::Ref<engine::GameObject> obstacleRef(obstacle);
  ASSERT_TRUE(StepUntil([&] { return !obstacleRef; }, 3));
  EXPECT_EQ(stack()->GetSegmentAmount(), 1);
  // Only the loss is announced: the brush that is put back raises no second event, so listeners
  // last heard 0 while the stack holds 1.
  EXPECT_EQ(counts, std::vector<int>{0});
  EXPECT_EQ(StateName(), "GS Paused");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PaintingRunnerControl, InterstitialComesAfterOneAndAHalfSecondsOfRealTimeWhilePaused) {
  Load();
  Play();
  sdk().requests.clear();
  logic()->GameWon();
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative");
  // With scaled time stopped, only a delay counted in real time can end: 1.4 s is still short of
  // it, 1.6 s is past it.
  engine::Time::set_timeScale(0);
  StepSeconds(1.4f);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative");
  StepSeconds(0.2f);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowBigNative ShowInterstitial");
}

TEST_F(PaintingRunnerControl, EmptyTemplateListIsOneErrorAndNoPlayer) {
  Load();
  // The list must be emptied before Play(), since entering Setup is what makes the player.
  logic()->_playerTemplateList.clear();
  Play();
  EXPECT_EQ(player(), nullptr);
  EXPECT_EQ(Problems(),
            "PelorinLogicController - 'PaintingRunner': no player template for level 0 (the template list is "
            "empty or its entry is missing); no player is made\n");
  // Further frames have to run with a null player.
  StepSeconds(1);
}

}  // namespace
}  // namespace painting_testing
