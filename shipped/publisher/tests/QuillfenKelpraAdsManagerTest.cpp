// The publisher ads manager in a game scene: its reactions to state changes, rewarded results by
// intent, interstitial completion, pacing and the reward buttons.
#include <gtest/gtest.h>

#include "shipped/publisher/tests/PublisherSceneTest.h"

namespace {

using Intent = QuillfenKelpraAdsManager::VideoIntentType;
using core_testing::TraceText;
using engine::LogLevel;

class QuillfenKelpraAdsManagerTest : public publisher_testing::PublisherSceneTest {
 protected:
  QuillfenKelpraAdsManagerTest() { withTutorial = true; }
  /// Plays the first level to a loss or a win.
  void PlayTo(bool lose) {
    // A failed ASSERT in this helper returns from the helper only, so the calling test still runs
    // on from whatever state was reached.
    manager->GoToSetup();
    ASSERT_EQ(Current(), "Gameplay");
    lose ? manager->GameOver() : manager->GameWon();
    ASSERT_EQ(Current(), lose ? "GameOver" : "LevelWon");
  }
};

// With the gameplay manager held, a move from PostOver to Gameplay has to come from the ads
// manager. Rows two and three differ in the tutorial flag alone: the same due interstitial keeps
// the game in PostOver outside the tutorial and is passed over inside it.
TEST_F(QuillfenKelpraAdsManagerTest, PostOverGoesOnToSetupOnlyWhenNothingIsDue) {
  struct Case {
    const char* name;
    bool lose;
    bool tutorial;
    bool due;
    const char* after;
  };
  const Case cases[] = {
      {"loss, nothing due", true, false, false, "Gameplay"},
      {"loss, interstitial due: waits for it", true, false, true, "PostOver"},
      {"loss in the tutorial, interstitial due", true, true, true, "Gameplay"},
      {"win in the tutorial", false, true, false, "Gameplay"},
      {"win outside the tutorial: the gameplay manager's part", false, false, true, "PostOver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    // Comes after `Reload`, because the hold is written to the manager of the scene in use.
    HoldPostOver();
    PlayTo(c.lose);
    // Both flags are set after the level has ended and before PostOver is entered, so they are in
    // place when the ads manager reacts to the change.
    SetTutorial(c.tutorial);
    ads->ShouldShowInterstitial = c.due;
    logic->ChangeState<GameStatePostOver>();
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(Logged(LogLevel::Error), "");
  }
}

TEST_F(QuillfenKelpraAdsManagerTest, ContinueButtonEntersPostOverWithTheInterstitialDue) {
  Reload();
  HoldPostOver();
  PlayTo(true);
  ads->SetShowInterstitialAndGoToPostOver();
  EXPECT_TRUE(ads->ShouldShowInterstitial);
  EXPECT_EQ(Current(), "PostOver");
  // A few more frames show that the wait does not run out by itself; the completion callback is
  // what ends it.
  StepFrames(3);
  EXPECT_EQ(Current(), "PostOver");
}

// Each row picks an intent, delivers the video result and, if the game then waits in PostOver,
// completes the interstitial too. A watched force-next goes GameOver, PostOver, Gameplay and
// raises the level index from 0 to 1; a watched skip takes the same path but stays on level 0.
TEST_F(QuillfenKelpraAdsManagerTest, RewardedResultsActByIntentStateAndWatchedFlag) {
  struct Case {
    const char* name;
    Intent intent;
    bool lose;  // else still playing
    bool watched;
    const char* after;  // the interstitial is due: PostOver waits for it
    int levelAfter;     // after the interstitial, when PostOver waited for one
    bool errorLogged;
  };
  const Case cases[] = {
      {"force next, watched in the loss", Intent::GameOverForceNext, true, true, "PostOver", 1, false},
      {"force next, not watched", Intent::GameOverForceNext, true, false, "GameOver", 0, false},
      {"force next outside the loss", Intent::GameOverForceNext, false, true, "Gameplay", 0, false},
      {"skip, watched in the loss: replay", Intent::OldGameOverSkip, true, true, "PostOver", 0, false},
      {"skip, not watched: on without interstitial", Intent::OldGameOverSkip, true, false, "Gameplay", 0,
       false},
      {"skip outside the loss", Intent::OldGameOverSkip, false, true, "Gameplay", 0, true},
      {"no rings in the loss", Intent::NoRings, true, true, "GameOver", 0, true},
      {"double coins in the loss", Intent::GameWonDoubleCoins, true, true, "GameOver", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    HoldPostOver();
    manager->GoToSetup();
    // Without this call the game is still in Gameplay, which is what the "outside the loss" rows
    // need.
    if (c.lose) manager->GameOver();
    // Only an unwatched skip clears the due flag; the intent is kept for the next completion.
    ads->ShouldShowInterstitial = true;
    // Drops the lines of the setup, so that the first warning read below is the callback's own.
    log->Clear();
    ads->SetNextVideoIntent(c.intent);
    ads->OnRewardVideoCompletedCallback(c.watched);
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(ads->NextVideoIntentType, c.intent);
    EXPECT_EQ(ads->ShouldShowInterstitial, !(c.intent == Intent::OldGameOverSkip && c.lose && !c.watched));
    // Reached by the two watched rows that act in the loss; the level index is compared after this
    // step because the next level is only set up here.
    if (Current() == "PostOver") {
      ads->OnInterstitialCompleteCallback();
      EXPECT_EQ(Current(), "Gameplay");
    }
    EXPECT_EQ(levels->CurrentLevelIndex(), c.levelAfter);
    EXPECT_EQ(Logged(LogLevel::Error),
              c.errorLogged ? "QLF - OnRewardVideo Callback - Game not in state GameStateGameOver" : "");
    EXPECT_EQ(log->Texts(LogLevel::Warning).front(),
              std::string("QLF - OnRewardVideoCompletedCallback ") + (c.watched ? "True" : "False"));
  }
}

TEST_F(QuillfenKelpraAdsManagerTest, InterstitialCompletionSetsUpOnlyFromPostOver) {
  // Has to precede `Reload`; the fixture's default is 0, and the one behaviour is what writes
  // "B1.Setup" to the trace.
  behaviourCount = 1;
  Reload();
  HoldPostOver();
  int completions = 0;
  ads->OnInterstitialCompleteEvent.AddListener([&] { ++completions; }, ListenerKey::Address(this));
  PlayTo(true);
  ads->SetShowInterstitialAndGoToPostOver();
  // Empties the trace, so that the next read holds only what the completion causes.
  TraceText(true);
  ads->OnInterstitialCompleteCallback();
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(TraceText(true), "B1.Setup");
  EXPECT_EQ(Logged(LogLevel::Warning), "QLF - On Interstitial Complete");

  // The due flag survived the level: a late completion during play must not set up again.
  log->Clear();
  // The second completion still raises the event, hence two completions, but it finds Gameplay
  // instead of PostOver and only adds a warning.
  ads->OnInterstitialCompleteCallback();
  EXPECT_EQ(Current(), "Gameplay");
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(
      Logged(LogLevel::Warning),
      "QLF - On Interstitial Complete | QLF - On Interstitial Complete - not in GameStatePostOver, state "
      "left as it is");
  EXPECT_TRUE(ads->ShouldShowInterstitial);
}

// Tests the two limits one at a time by setting the other out of reach. With 3 games and 1000
// seconds, two checks count up to 2 and the third asks for the interstitial and resets the count
// to 0.
TEST_F(QuillfenKelpraAdsManagerTest, PacingMakesAnInterstitialDueByGamesOrBySeconds) {
  Reload();
  ads->EveryXGames = 3;
  ads->EveryXSeconds = 1000;
  ads->CheckInterstitial();
  ads->CheckInterstitial();
  EXPECT_EQ(ads->CurrentGames, 2);
  EXPECT_EQ(publisher().CallsText(), "");
  ads->CheckInterstitial();
  EXPECT_EQ(ads->CurrentGames, 0);
  EXPECT_EQ(publisher().CallsText(), "InterstitialDue");

  publisher().calls.clear();
  ads->EveryXGames = 100;
  ads->EveryXSeconds = 30;
  // With the limit at 30 seconds, 29 is too early; a further 1.5 makes 30.5 and the next check
  // asks. The game count is then far below 100, so time alone decides.
  StepSeconds(29);
  ads->CheckInterstitial();
  EXPECT_EQ(publisher().CallsText(), "");
  StepSeconds(1.5f);
  ads->CheckInterstitial();
  EXPECT_EQ(publisher().CallsText(), "InterstitialDue");
  EXPECT_FLOAT_EQ(ads->LastTimeShown, engine::Time::realtimeSinceStartup());
}

TEST_F(QuillfenKelpraAdsManagerTest, RewardButtonsFollowTheTutorialAndTheAvailability) {
  engine::Button* buttons[2] = {};
  // Assigned before `Reload`, since it runs while the scene is being built; `ads` already exists
  // by then because `Extend` creates it first.
  extend = [&] {
    for (int i = 0; i < 2; ++i) {
      buttons[i] = engine::GameObject::Create("Reward " + std::to_string(i))->AddComponent<engine::Button>();
      ads->RewardVideoButtonsList.push_back(engine::Ref<engine::Button>(buttons[i]));
    }
  };
  Reload();
  manager->GoToSetup();
  SetTutorial(true);
  manager->GameOver();
  EXPECT_FALSE(buttons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(buttons[1]->gameObject()->activeSelf());

  manager->GoToSetup();
  SetTutorial(false);
  manager->GameOver();
  EXPECT_TRUE(buttons[0]->gameObject()->activeSelf());
  EXPECT_TRUE(buttons[1]->gameObject()->activeSelf());

  // One button is switched off by hand, so a single step can show that lost availability disables
  // just the active one.
  buttons[1]->gameObject()->SetActive(false);
  publisher().rewardedVideoAvailable = false;
  Step();
  EXPECT_FALSE(ads->IsRewardVideoAvailableFlag);
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_TRUE(buttons[1]->interactable());  // inactive buttons are left as they are
  publisher().rewardedVideoAvailable = true;
  Step();
  EXPECT_TRUE(buttons[0]->interactable());
}

TEST_F(QuillfenKelpraAdsManagerTest, SdkRequestsAreRecordedAndLogNothing) {
  Reload();
  ads->ShowBanner();
  ads->HideBanner();
  ads->ShowInterstitial(true);
  ads->ShowRewardVideoWithGameOverForceNextIntent();
  ads->ShowRewardVideo();
  // The two reward calls leave one `ShowRewardVideo` entry between them, and the intent chosen by
  // the first is still set after the second.
  EXPECT_EQ(publisher().CallsText(),
            "ShowBanner | HideBanner | ShowInterstitial(ignoreConditions) | ShowRewardVideo");
  EXPECT_EQ(ads->NextVideoIntentType, Intent::GameOverForceNext);
  EXPECT_EQ(Problems(), "");
  // Follows the `Problems` check because it logs a warning itself; the argument 120 does not
  // appear in that line.
  ads->OnBannerDisplayedCallback(120);
  EXPECT_EQ(Logged(LogLevel::Warning), "QLF - OnBannerDisplayed");
}

}  // namespace
