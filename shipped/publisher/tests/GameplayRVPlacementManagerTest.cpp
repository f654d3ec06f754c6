// The rewarded skip button: when it shows, what cancels it, its wiggle, the video it asks for,
// and the saved watch time with its skip period.
#include <gtest/gtest.h>

#include "engine/device/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "shipped/publisher/tests/PublisherSceneTest.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using Intent = QuillfenKelpraAdsManager::VideoIntentType;

// StartLevel loads a fresh scene, enters a level and starts the button's wait. The tests then step
// time, end the level, press the button or report a video result, and read back the button's
// visibility and angle, the recorded SDK calls, the log and the saved preference. The skip period
// is measured on calendar time, which is set through DateTime's test clock and not by stepping.
// Its tests need no level and work on the button right after Reload.
class GameplayRVPlacementManagerTest : public publisher_testing::PublisherSceneTest {
 protected:
  GameplayRVPlacementManagerTest() {
    withSkipButton = true;
    withTutorial = true;
  }
  /// A level in play with the button set up and its wait started.
  void StartLevel() {
    Reload();
    manager->GoToSetup();
    skip->Setup();
    skip->OnGameSetupBeforeCarving();
  }
};

TEST_F(GameplayRVPlacementManagerTest, ButtonShowsAfterTwentySecondsUnlessTheLevelEnds) {
  struct Case {
    const char* name;
    bool showWithoutVideo;
    bool videoAvailable;
    int endLevel;  // 0 none, 1 loss, 2 win, at 10 s
    bool shownAt20;
  };
  const Case cases[] = {
      {"video available", false, true, 0, true},
      {"no video, shown anyway", true, false, 0, true},
      {"no video, waits for one", false, false, 0, false},
      {"lost at 10 s", true, true, 1, false},
      {"won at 10 s", true, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    // Set after StartLevel, because the reload inside it builds the scene with a new button.
    skip->OverrideShowButtonEventIfNoVideo = c.showWithoutVideo;
    publisher().rewardedVideoAvailable = c.videoAvailable;
    EXPECT_FALSE(SkipShown());
    StepSeconds(10);
    if (c.endLevel == 1) manager->GameOver();
    if (c.endLevel == 2) manager->GameWon();
    // Together with the 10 s before, this stops at 19.9 s, where the button must still be hidden;
    // the next 0.2 s carries it to 20.1 s, past the limit.
    StepSeconds(9.9f);
    EXPECT_FALSE(SkipShown());
    StepSeconds(0.2f);
    EXPECT_EQ(SkipShown(), c.shownAt20);
    if (!c.videoAvailable && !c.showWithoutVideo) {
      // Once the wait has run out without a video, the button keeps looking for one. It shows a
      // frame after a video becomes available, with no second wait of 20 s.
      publisher().rewardedVideoAvailable = true;
      Step();
      EXPECT_TRUE(SkipShown());
    }
  }
}

TEST_F(GameplayRVPlacementManagerTest, WaitCountsScaledTimeAndSkipsTheTutorial) {
  StartLevel();
  engine::Time::set_timeScale(0.5f);
  // At half speed these 21 s count as 10.5 s. The next 20 s bring the total to 20.5 s, enough to
  // show the button.
  StepSeconds(21);
  EXPECT_FALSE(SkipShown());
  StepSeconds(20);
  EXPECT_TRUE(SkipShown());
  // Full speed again, so the 25 s below count in full. At half speed they would be 12.5 s, and the
  // button would be hidden for lack of time whatever the tutorial did.
  engine::Time::set_timeScale(1);

  skip->Hide();
  SetTutorial(true);
  skip->OnGameSetupBeforeCarving();
  StepSeconds(25);
  EXPECT_FALSE(SkipShown());
}

TEST_F(GameplayRVPlacementManagerTest, WiggleTurnsByTheCurveAndReturnsToIdentity) {
  struct Case {
    const char* name;
    engine::AnimationCurvePtr curve;
    // The curve's value times the full turn of 30 degrees: a constant 0.5 gives 15, and the
    // default curve gives 0.
    float angleMidWiggle;
  };
  const Case cases[] = {
      {"default curve: no turn", engine::AnimationCurve::Create(), 0},
      {"constant curve: full amplitude", engine::AnimationCurve::Constant(0, 1, 1), 30},
      {"half curve", engine::AnimationCurve::Constant(0, 1, 0.5f), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    skip->ShakeCurve = c.curve;
    skip->Show();
    // Show begins with a 2 s wait, followed by a 2 s wiggle, and so on in turn. The checks fall at
    // 1.5 s (waiting), 3 s (wiggling), 4.5 s (waiting) and 6.5 s (wiggling again).
    StepSeconds(1.5f);
    EXPECT_NEAR(SkipAngle(), 0, 1e-3);
    StepSeconds(1.5f);  // 1 s into the 2 s wiggle
    EXPECT_NEAR(SkipAngle(), c.angleMidWiggle, 1e-2);
    StepSeconds(1.5f);  // wiggle over, waiting again
    EXPECT_NEAR(SkipAngle(), 0, 1e-3);
    StepSeconds(2);  // 0.5 s into the next wiggle
    EXPECT_NEAR(SkipAngle(), c.angleMidWiggle, 1e-2);
    // Hidden in the middle of a wiggle, so the zero angle checked next can only come from Hide
    // restoring the rotation.
    skip->Hide();
    EXPECT_NEAR(SkipAngle(), 0, 1e-3);
  }
}

TEST_F(GameplayRVPlacementManagerTest, ClickAsksForOneNoRingsVideoEvenAfterASecondSetup) {
  StartLevel();
  skip->Setup();  // called again: the listeners must not double
  // Starts from a different intent, so the NoRings found after the press must have been set by the
  // click.
  ads->NextVideoIntentType = Intent::GameWonDoubleCoins;
  skipButton->Press();
  EXPECT_EQ(publisher().CallsText(), "ShowRewardVideo");
  EXPECT_EQ(ads->NextVideoIntentType, Intent::NoRings);
  // The click is logged at error level, so this text belongs to a good run.
  EXPECT_EQ(Logged(LogLevel::Error), "Skip Button Clicked - Showing Reward Video");
  EXPECT_EQ(ads->OnRewardVideoCompletedEvent.GetListenerCount(), 2);  // the manager's own and the button's
  EXPECT_EQ(manager->OnGameStateChanged.GetListenerCount(), 2);
}

TEST_F(GameplayRVPlacementManagerTest, OnlyAWatchedNoRingsVideoHidesTheButtonAndSavesTheTime) {
  struct Case {
    const char* name;
    Intent intent;
    bool watched;
    bool hidden;
    const char* error;
  };
  const Case cases[] = {
      // The ads manager reports a NoRings result as outside its own intents; the button acts on it.
      {"watched", Intent::NoRings, true, true,
       "QLF - OnRewardVideo Callback - Game not in state GameStateGameOver | "
       "Qlf - skip button - video watched until end = True"},
      {"not watched", Intent::NoRings, false, false,
       "QLF - OnRewardVideo Callback - Game not in state GameStateGameOver | "
       "Qlf - skip button - video watched until end = False"},
      {"another intent", Intent::GameWonDoubleCoins, true, false,
       "QLF - OnRewardVideo Callback - Game not in state GameStateGameOver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    skip->Show();
    // Drops what loading and showing logged, leaving just the messages of the callback for the
    // exact comparison.
    log->Clear();
    DateTime::SetClockForTest(DateTime(2024, 3, 3, 14, 5, 9));
    // The callback carries only the watched flag, so the intent has to be in place before it is
    // called.
    ads->SetNextVideoIntent(c.intent);
    ads->OnRewardVideoCompletedCallback(c.watched);
    EXPECT_EQ(SkipShown(), !c.hidden);
    EXPECT_EQ(Logged(LogLevel::Error), c.error);
    // The first row saves a time and the second expects none, so the test also relies on
    // StartLevel beginning without the saved key.
    EXPECT_EQ(engine::Prefs::GetString("LastWatchedSkipTime"), c.hidden ? "2024_03_03_14_05_09" : "");
  }
}

TEST_F(GameplayRVPlacementManagerTest, SavedWatchTimeReadsBackAndBoundsTheSkipPeriod) {
  const DateTime watch(2024, 3, 3, 14, 5, 9);
  struct Case {
    const char* name;
    const char* saved;  // nullptr: nothing saved
    // How far the clock stands from the watch. With a period of 60 s, 60 still counts as inside
    // and 61 does not; a time before the watch counts as outside.
    double secondsAfter;
    bool disabled;
  };
  const Case cases[] = {
      {"1 s after", "2024_03_03_14_05_09", 1, true},
      {"60 s after", "2024_03_03_14_05_09", 60, true},
      {"61 s after", "2024_03_03_14_05_09", 61, false},
      {"clock set back before the watch", "2024_03_03_14_05_09", -30, false},
      {"never watched", nullptr, 1, false},
      {"malformed text", "2024-03-03 14:05:09", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    // Has to be saved before Setup, which reads the text into LastWatchDateTime.
    if (c.saved) engine::Prefs::SetString("LastWatchedSkipTime", c.saved);
    skip->UseSkipPeriod = true;
    skip->SkipPeriod = 60;
    log->Clear();
    skip->Setup();
    // Nothing saved counts as well formed: it gives the 1970 date without a warning, while
    // malformed text gives the same date with one.
    const bool wellFormed = !c.saved || std::string(c.saved) == "2024_03_03_14_05_09";
    EXPECT_EQ(skip->LastWatchDateTime,
              c.saved && wellFormed ? watch : GameplayRVPlacementManager::DateTime1970());
    EXPECT_EQ(log->Count(LogLevel::Warning), wellFormed ? 0u : 1u);
    DateTime::SetClockForTest(watch.AddSeconds(c.secondsAfter));
    EXPECT_EQ(skip->AreObstaclesDisabledByLastWatch(), c.disabled);
  }
}

TEST_F(GameplayRVPlacementManagerTest, SaveThenResetForgetsTheWatch) {
  Reload();
  skip->UseSkipPeriod = true;
  skip->SkipPeriod = 1e9f;
  // Half past midnight checks that the hour is written on a 24-hour scale with leading zeros, as
  // "00_30_00".
  DateTime::SetClockForTest(DateTime(2024, 1, 1, 0, 30, 0));
  skip->SaveLastWatchedSkipTime();
  EXPECT_EQ(skip->LastWatchedDateTimeString, "2024_01_01_00_30_00");
  EXPECT_TRUE(skip->AreObstaclesDisabledByLastWatch());
  skip->ResetTimeLastWatched();
  EXPECT_FALSE(engine::Prefs::HasKey("LastWatchedSkipTime"));
  EXPECT_EQ(skip->LastWatchedDateTimeString, "1970_01_01_00_00_00");
  // Counted from the 1970 date that the reset left, an hour is long over by the 2024 clock.
  skip->SkipPeriod = 3600;
  EXPECT_FALSE(skip->AreObstaclesDisabledByLastWatch());
  skip->UseSkipPeriod = false;
  // The new save puts the watch at the current clock time, well inside the hour, so the false
  // below can only come from UseSkipPeriod being off.
  skip->SaveLastWatchedSkipTime();
  EXPECT_FALSE(skip->AreObstaclesDisabledByLastWatch());  // the period applies only when used
}

}  // namespace
