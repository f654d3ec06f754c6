// VibrationBridge: its switches read once at start, the player's haptics switch, and the bridge
// without its singleton.
#include "interface/progression/VibrationBridge.h"

#include <gtest/gtest.h>

#include "interface/progression/tests/FeedbackTestSupport.h"

namespace {

using feedback_testing::FeedbackSceneTest;
using feedback_testing::Haptics;
using feedback_testing::Played;

class VibrationBridgeTest : public FeedbackSceneTest {};

// One row per switch setting, with the haptics expected from the same fixed sequence of events.
// Switching one off removes its word and leaves the others in order.
struct SwitchCase {
  const char* name;
  bool onLifeLost, onGameOver, onGameWon;  // at start
  const char* haptics;                     // a life lost, a loss, a replay and a win
};

const SwitchCase kSwitchCases[] = {
    {"all on", true, true, true, "Warning Failure Success"},
    {"life lost off", false, true, true, "Failure Success"},
    {"game over off", true, false, true, "Warning Success"},
    {"game won off", true, true, false, "Warning Failure"},
    {"all off", false, false, false, ""},
};

TEST_F(VibrationBridgeTest, SwitchesAreReadOnceAtStart) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    // The row is captured by value, so the stored function does not depend on the loop variable.
    configureFeedback = [this, c] {
      vibrationBridge->VibrateOnLifeLost = c.onLifeLost;
      vibrationBridge->VibrateOnGameOver = c.onGameOver;
      vibrationBridge->VibrateOnGameWon = c.onGameWon;
    };
    LoadFeedback();
    // Switched the other way after the start: no effect.
    vibrationBridge->VibrateOnLifeLost = !c.onLifeLost;
    vibrationBridge->VibrateOnGameOver = !c.onGameOver;
    vibrationBridge->VibrateOnGameWon = !c.onGameWon;
    lives->LoseALife();
    manager->GameOver();
    // The replay brings the game back from the loss so that a win can follow in the same scene.
    // Two frames are stepped before the win is raised.
    manager->DoResetLevelKeepScore();
    StepFrames(2);
    manager->GameWon();
    EXPECT_EQ(Haptics(), c.haptics);
    EXPECT_EQ(Problems(), "");
  }
}

// The numbers stand in the order of the events: LightImpact shows as 4, HeavyImpact as 6 and
// Selection as 0.
TEST_F(VibrationBridgeTest, PresetsAreTheBridgesChoice) {
  configureFeedback = [this] {
    vibrationBridge->LifeLostHapticType = HapticPreset::LightImpact;
    vibrationBridge->GameOverHapticType = HapticPreset::HeavyImpact;
    vibrationBridge->GameWonHapticType = HapticPreset::Selection;
  };
  LoadFeedback();
  lives->LoseALife();
  manager->GameOver();
  manager->DoResetLevelKeepScore();
  StepFrames(2);
  manager->GameWon();
  EXPECT_EQ(Haptics(), "4 6 0");
}

// Three lives are lost, and the third ends the game: it plays "over" in place of another
// "lifeLost".
TEST_F(VibrationBridgeTest, PlayerSwitchedOffHapticsNothingVibrates) {
  LoadFeedback();
  vibration->SetCanUseVibration(false);
  lives->LoseALife();
  lives->LoseALife();
  lives->LoseALife();
  EXPECT_EQ(Haptics(), "");
  EXPECT_EQ(Played(), "lifeLost lifeLost over");  // sounds are not concerned
}

// Two events would have vibrated, yet the missing singleton is reported only once. The sounds play
// as usual.
TEST_F(VibrationBridgeTest, WithoutHapticsSingletonReportsOnceAndDoesNothing) {
  withVibration = false;
  LoadFeedback();
  lives->LoseALife();
  manager->GameWon();
  EXPECT_EQ(Haptics(), "");
  EXPECT_EQ(Played(), "lifeLost won");
  EXPECT_EQ(Problems(), "No VibrationManager in the scene; every haptic of the bridge skipped\n");
}

}  // namespace
