// The score over whole levels: a fresh start, points, display steps of destroyed collectables,
// the win bonus per life left, "Perfect!" only after a flawless win outside the tutorial, the
// score kept into the next level and reset by a plain replay.
#include "interface/progression/ScoreBridge.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/testing/GameSceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "interface/progression/LivesBridge.h"
#include "interface/progression/LivesController.h"
#include "interface/progression/OnDisableRefreshScore.h"
#include "interface/progression/ScoreManager.h"
#include "interface/progression/ScoreView.h"
#include "interface/progression/tests/ProgressionTestSupport.h"
#include "interface/texts/FloatingText.h"
#include "interface/texts/FloatingTextUI.h"

namespace {

using namespace progression_testing;

/// A pop-up template: a disabled `FloatingText` of 0.25 s with a plain label.
engine::GameObject* WordTemplate() {
  engine::GameObject* root = engine::CreateTemplate("Word");
  engine::RectTransform::Ensure(root);
  auto* label = engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
  auto* popUp = root->AddComponent<FloatingText>();
  popUp->MyCanvas = engine::Ref<engine::Canvas>(root->AddComponent<engine::Canvas>());
  popUp->set_enabled(false);
  popUp->Duration = 0.25f;
  // Points at the template's own label; Perfects later reads the text from the labels of the
  // pop-ups under the middle root.
  popUp->Text = engine::Ref<engine::Text>(label);
  return root;
}

/// A game scene with lives, score, bridge, view and the pop-up service; the trace holds the set-up
/// flags, the level's end and the current and display scores.
class ScoreBridgeTest : public core_testing::GameSceneTest {
 public:
  // These pointers are filled by the configure callback during Load, so they are null until Build
  // has run; lives stays null when withLives is off.
  ScoreManager* score = nullptr;
  ScoreBridge* bridge = nullptr;
  LivesController* lives = nullptr;
  // Parent of the pop-ups shown in the middle of the screen; Perfects counts its children.
  engine::Transform* middle = nullptr;
  // The switches are read while the scene is configured, so a test has to set them before it calls
  // Build.
  bool withLives = true;
  /// With a tutorial manager: whether the first level is played as the tutorial.
  bool playTutorial = false;
  bool bonusLevels = false;

  void Build() {
    traceEvents = false;
    behaviourCount = 0;
    configure = [this] {
      // The manager exists only in tests that ask for it with withTutorial, hence the null check.
      if (tutorial) tutorial->UseTutorial = playTutorial;
      levels->UseBonusLevels = bonusLevels;
      score = engine::GameObject::Create("Score")->AddComponent<ScoreManager>();
      bridge = engine::GameObject::Create("ScoreBridge")->AddComponent<ScoreBridge>();
      if (withLives) {
        lives = engine::GameObject::Create("Lives")->AddComponent<LivesController>();
        engine::GameObject::Create("LivesBridge")->AddComponent<LivesBridge>();
      }
      engine::GameObject::Create("ScoreView")->AddComponent<ScoreView>();
      engine::GameObject* root = engine::GameObject::Create("Middle");
      middle = engine::RectTransform::Ensure(root);
      auto* service = engine::GameObject::Create("FloatingTextUI")->AddComponent<FloatingTextUI>();
      service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(WordTemplate());
      service->FloatingTextScreenMiddleRoot =
          engine::Ref<engine::RectTransform>(middle->GetComponent<engine::RectTransform>());
    };
    Load();
    // Listeners are added after Load and before GoToSetup, so the first set-up is in the trace
    // while events from loading are not.
    manager->OnSetupGameplayDone.AddListener(
        [](bool a, bool b) {
          Trace(std::string("Setup(") + core_testing::B(a) + "," + core_testing::B(b) + ")");
        },
        Key(10));
    manager->OnGameWon.AddListener([](int) { Trace("Won"); }, Key(11));
    manager->OnGameOver.AddListener([](int) { Trace("Over"); }, Key(12));
    score->OnCurrentScoreChanged.AddListener([](int v) { Trace("Cur(" + std::to_string(v) + ")"); }, Key(13));
    score->OnDisplayScoreChanged.AddListener([](int v) { Trace("Disp(" + std::to_string(v) + ")"); },
                                             Key(14));
  }
  /// Destroys one collectable carrying the display step.
  void Collect() {
    // Immediate destruction disables the component within this call, so the display step is in the
    // trace without running a frame.
    engine::GameObject* go = Make("Gem");
    go->AddComponent<OnDisableRefreshScore>();
    engine::DestroyImmediate(go);
  }
  /// Count of "Perfect!" pop-ups so far.
  int Perfects() const {
    // Looks only at the children present now, so the tests call it straight after a win, before
    // more frames run. It relies on every child having a text label below it.
    int n = 0;
    for (int i = 0; i < middle->childCount(); ++i)
      if (middle->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>()->text() == "Perfect!")
        ++n;
    return n;
  }
  /// From the end of a level through PostOver into the next set-up.
  void NextSetup() {
    // A win or a loss alone does not start the next level; the state change does, and the frames
    // let it reach the new set-up.
    logic->ChangeState<GameStatePostOver>();
    StepFrames(3);
  }
};

// One run through a win with a lost life, a flawless win and a loss, each building on the score
// left by the one before.
TEST_F(ScoreBridgeTest, CourseOfLevels) {
  withTutorial = true;
  Build();
  manager->GoToSetup();
  EXPECT_EQ(TraceText(true), "Cur(0) Disp(0) Setup(false,false)");
  score->AddToCurrentScore(30);
  Collect();
  Collect();
  lives->LoseALife();
  // The 30 points change the current score alone. The display score follows by one per destroyed
  // collectable, so it trails at 2.
  EXPECT_EQ(TraceText(true), "Cur(30) Disp(1) Disp(2)");
  manager->GameWon();
  // With 2 of 3 lives left the bonus is 200: 30 + 200 = 230. The display score jumps to the total
  // instead of stepping, and both changes come before the Won entry.
  EXPECT_EQ(TraceText(true), "Cur(230) Disp(230) Won");
  EXPECT_EQ(Perfects(), 0);

  NextSetup();
  EXPECT_TRUE(manager->IsInGameplay());
  // No Cur(0) appears, so the score is carried over the level change.
  EXPECT_EQ(TraceText(true), "Setup(true,true)");
  EXPECT_EQ(lives->CurrentLives, 3);
  manager->GameWon();
  // Lives are back at 3, so the bonus is 300: 230 + 300 = 530. Together with the first win this
  // shows 100 per life and no fixed part by default.
  EXPECT_EQ(TraceText(true), "Cur(530) Disp(530) Won");
  EXPECT_EQ(Perfects(), 1);

  NextSetup();
  TraceText(true);
  score->AddToCurrentScore(7);
  manager->GameOver();
  // A loss gives no bonus: 530 + 7 = 537, and the display score still catches up at once.
  EXPECT_EQ(TraceText(true), "Cur(537) Disp(537) Over");
  NextSetup();
  EXPECT_EQ(TraceText(true), "Cur(0) Disp(0) Setup(false,false)");
  // The start after a loss clears the current and display scores but leaves the best score alone.
  EXPECT_EQ(score->MaxScore, 537);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ScoreBridgeTest, KeepScoreReplayKeepsTheScore) {
  Build();
  manager->GoToSetup();
  score->AddToCurrentScore(12);
  TraceText(true);
  manager->DoResetLevelKeepScore();
  StepFrames(3);
  // The first flag is false because no level was won, the second true because the score is kept;
  // no score event is raised on the way.
  EXPECT_EQ(TraceText(true), "Setup(false,true)");
  EXPECT_EQ(score->CurrentScore, 12);
}

// No life is lost here either, so the missing tutorial manager alone holds the pop-up back.
TEST_F(ScoreBridgeTest, NoPerfectWithoutTutorialManager) {
  Build();
  manager->GoToSetup();
  manager->GameWon();
  EXPECT_EQ(Perfects(), 0);
}

TEST_F(ScoreBridgeTest, NoPerfectWhileTheTutorialPlays) {
  withTutorial = true;
  playTutorial = true;
  Build();
  manager->GoToSetup();
  // Without this check the test could pass for the wrong reason, with the tutorial never having
  // started.
  ASSERT_TRUE(tutorial->IsPlayingTutorial);
  manager->GameWon();
  EXPECT_EQ(Perfects(), 0);
}

// With no lives controller the part per life adds nothing, so 0 + 50 = 50, and the win counts as
// flawless.
TEST_F(ScoreBridgeTest, WinWithoutLivesAddsOnlyTheFixedPartAndPerfectFollows) {
  withTutorial = true;
  withLives = false;
  Build();
  bridge->ScoreOnLevelCompleteTotal = 50;
  manager->GoToSetup();
  TraceText(true);
  manager->GameWon();
  EXPECT_EQ(TraceText(true), "Cur(50) Disp(50) Won");
  EXPECT_EQ(Perfects(), 1);
}

TEST_F(ScoreBridgeTest, WinWithoutBonusStillShowsTheScore) {
  Build();
  bridge->CanGiveScoreOnWin = false;
  manager->GoToSetup();
  score->AddToCurrentScore(9);
  TraceText(true);
  manager->GameWon();
  // The missing Cur entry shows that no bonus was added; the display score still jumps from 0 to
  // 9.
  EXPECT_EQ(TraceText(true), "Disp(9) Won");
}

// Three lives times INT_MAX, plus INT_MAX, plus 5 is far beyond an int, so the sum has to be held
// at INT_MAX rather than wrap to a negative score.
TEST_F(ScoreBridgeTest, WinBonusSaturates) {
  Build();
  bridge->ScoreOnLevelCompletePerLife = INT_MAX;
  bridge->ScoreOnLevelCompleteTotal = INT_MAX;
  manager->GoToSetup();
  score->AddToCurrentScore(5);
  manager->GameWon();
  EXPECT_EQ(score->CurrentScore, INT_MAX);
}

TEST_F(ScoreBridgeTest, BonusLevelStepIsFiveButStopsAtTheScore) {
  bonusLevels = true;
  Build();
  manager->GoToSetup();
  levels->set_CurrentLevelIndex(4);  // the fifth level: a bonus level
  ASSERT_TRUE(levels->IsBonusLevel()) << "level index " << levels->CurrentLevelIndex();
  score->AddToCurrentScore(10);
  // Leaves a gap of 2, smaller than the step: 8 + 5 = 13 would pass the score, so the display
  // stops at 10.
  score->SetDisplayScore(8);
  TraceText(true);
  Collect();
  EXPECT_EQ(TraceText(true), "Disp(10)");
  // The factor itself remains 5; the limit applies to the display score and not to the size of the
  // step.
  EXPECT_EQ(bridge->CurrentLevelScoreFactor(), 5);
}

}  // namespace
