// The publisher bridges against the recording SDK stand-in: the consent boot, consent keys,
// cross-promotion by state, session and progression messages on the settable clock, the
// GameAnalytics reports at unset, event tracking and the SDK shells.
#include "shipped/publisher/PublisherBridges.h"

#include <gtest/gtest.h>

#include "engine/device/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "shipped/publisher/tests/PublisherSceneTest.h"

namespace {

using engine::DateTime;
using engine::LogLevel;

// The tests put bridges into a scene, act through the gameplay manager, the ads manager or the
// bridge itself, and compare the SDK calls that follow as one ordered text. Calls empties the
// record as it reads, so a comparison covers what happened since the previous one, and leaving out
// a read shifts its calls into the next. Bridges added through extend belong to the scene as it is
// built, while those added after Reload start on the next Step. The log is compared as well where
// a bridge reports a problem.
class PublisherBridgesTest : public publisher_testing::PublisherSceneTest {
 protected:
  template <class T>
  T* Add(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  std::string Calls() {
    std::string s = publisher().CallsText();
    publisher().calls.clear();
    return s;
  }
};

TEST_F(PublisherBridgesTest, ConsentBootLoadsTheGameSceneWithoutWaitingForConsent) {
  engine::SceneManager::SetBuildList(
      {{"Boot", [] { engine::GameObject::Create("Consent")->AddComponent<QuillfenUlmetConsentController>(); },
        ""},
       {"Game", [] { engine::GameObject::Create("Game object"); }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  auto* consent = engine::FindObjectOfType<QuillfenUlmetConsentController>();
  ASSERT_NE(consent, nullptr);
  // Loading scene 0 runs the Boot builder alone. The change to Game has to come from the consent
  // controller during these frames, and no answer about consent is given.
  StepFrames(5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_NE(engine::GameObject::Find("Game object"), nullptr);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PublisherBridgesTest, ConsentBannerAFrameAfterStartAndTheResetKeys) {
  Reload();
  // Both keys start at 1, so the zeros after the reset are a real change.
  engine::Prefs::SetInt(QuillfenKelpraGDPR::PPKey_ConsentAds, 1);
  engine::Prefs::SetInt(QuillfenKelpraGDPR::PPKey_ConsentAnalytics, 1);
  Add<QuillfenKelpraGDPR>("GDPR");
  Step();  // starts
  EXPECT_EQ(Logged(LogLevel::Warning), "");
  Step();
  EXPECT_EQ(Logged(LogLevel::Warning), "QLF - Menu - Showing GDPR Banner");
  EXPECT_EQ(Calls(), "ShowGDPRBanner");
  QuillfenKelpraGDPR::Instance()->ResetGDPRConsent();
  // The default of 7 tells a key stored as 0 from a deleted one, which would read back as 7.
  EXPECT_EQ(engine::Prefs::GetInt("Kelpra.GDPRConsent.Ads", 7), 0);
  EXPECT_EQ(engine::Prefs::GetInt("Kelpra.GDPRConsent.Analytics", 7), 0);
}

TEST_F(PublisherBridgesTest, CrossPromotionShowsInTheMenuAndAfterALoss) {
  Reload();
  Add<QuillfenKelpraCrossPromo>("CrossPromo");
  Step();
  EXPECT_EQ(Calls(), "ShowCrossPromo");  // the menu is current when it starts
  // From here to the end of the test, Step names this struct and hides the fixture's Step
  // function, so frames have to be stepped above this line.
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* calls;
  };
  // GoToSetup passes through set-up into gameplay, and the bridge hides the promotion at both,
  // hence two calls in the first row. The loss and the menu each show it, with no hide between
  // them.
  const Step steps[] = {
      {"set-up and gameplay", [&] { manager->GoToSetup(); }, "HideCrossPromo | HideCrossPromo"},
      {"loss", [&] { manager->GameOver(); }, "ShowCrossPromo"},
      {"menu", [&] { manager->GoToMenu(); }, "ShowCrossPromo"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(Calls(), s.calls);
  }
  log->Clear();
  QuillfenKelpraCrossPromo::Instance()->OnShowCrossPromoFailure();
  EXPECT_EQ(Logged(LogLevel::Warning), "QLF - Show Cross Promo - Failure");
}

TEST_F(PublisherBridgesTest, TirsaSessionsAndProgressionOnTheSettableClock) {
  Reload();
  auto* tirsa = Add<QuillfenTirsaBridge>("Tirsa");
  Step();
  EXPECT_EQ(Calls(), "Tirsa.FirstLaunch");
  EXPECT_EQ(engine::Prefs::GetInt("TirsaLaunched"), 1);

  // Set before the session starts, because the session takes its times from this clock.
  DateTime::SetClockForTest(DateTime(2024, 5, 1, 10, 0, 0));
  manager->GoToSetup();
  // The first session is written as the second and waited no time (kept as the dashboards know it).
  EXPECT_EQ(Calls(), "Tirsa.Event(Session:2:Started 0) | Tirsa.Progression(ProgressionStatus.Start Level 1)");
  manager->GameWon();
  EXPECT_EQ(Calls(), "Tirsa.Progression(ProgressionStatus.Complete Level 1)");
  manager->GoToMenu();
  // The level ended while the clock stood at 10:00:00, so the wait until the next session is 90 s,
  // reported in minutes as 1.5.
  DateTime::SetClockForTest(DateTime(2024, 5, 1, 10, 1, 30));
  manager->GoToSetup();
  manager->GameOver();
  EXPECT_EQ(Calls(),
            "Tirsa.Event(Session:3:Started 1.5) | Tirsa.Progression(ProgressionStatus.Start Level 1) | "
            "Tirsa.Progression(ProgressionStatus.Fail Level 1)");
  // The session began at 10:01:30, so 15 s have been played. Play time is reported in seconds,
  // unlike the wait between sessions.
  DateTime::SetClockForTest(DateTime(2024, 5, 1, 10, 1, 45));
  tirsa->OnApplicationPause(false);
  tirsa->OnApplicationPause(true);
  EXPECT_EQ(Calls(), "Tirsa.Event(Session:3:Played 15)");

  // From the 100th session on nothing is measured.
  tirsa->_sessionIndex = 99;
  tirsa->OnSessionStart();
  tirsa->OnApplicationPause(true);
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(tirsa->_sessionIndex, 100);

  // The launch is told once, ever.
  Load();
  // The new bridge finds TirsaLaunched from the first one, so the key has to survive the load;
  // without it, FirstLaunch would be sent again.
  Add<QuillfenTirsaBridge>("Tirsa again");
  Step();
  EXPECT_EQ(Calls(), "");
  // ClearPlayerPrefs works on the preferences alone, so a temporary bridge outside the scene will
  // do.
  QuillfenTirsaBridge().ClearPlayerPrefs();
  EXPECT_FALSE(engine::Prefs::HasKey("TirsaLaunched"));
  EXPECT_EQ(Logged(LogLevel::Error), "");
}

TEST_F(PublisherBridgesTest, GameAnalyticsReportsAtUnsetByOutcome) {
  struct Case {
    const char* name;
    std::function<void(GameplayManager*, GameLogic*)> end;
    const char* calls;
  };
  const Case cases[] = {
      {"won, then PostOver",
       [](GameplayManager* m, GameLogic* l) {
         m->GameWon();
         l->ChangeState<GameStatePostOver>();
       },
       "GA.WinLevel(0)"},
      {"lost, then PostOver",
       [](GameplayManager* m, GameLogic* l) {
         m->GameOver();
         l->ChangeState<GameStatePostOver>();
       },
       "GA.LoseLevel(0)"},
      {"quit to the menu", [](GameplayManager* m, GameLogic*) { m->GoToMenu(); }, ""},
      // Kept: a level left from the pause (to PostOver) counts as lost.
      {"left from the pause",
       [](GameplayManager*, GameLogic* l) {
         l->ChangeState<GameStatePaused>();
         l->ChangeState<GameStatePostOver>();
       },
       "GA.LoseLevel(0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameAnalyticsBridge* ga = nullptr;
    extend = [&] {
      ga = Add<GameAnalyticsBridge>("GA");
      // The peer is assigned while the scene is built, before the generic bridge starts. Without a
      // peer at that point it logs an error and reports nothing.
      Add<GenericGameAnalyticsBridge>("Generic")->GameAnalyticsBridge = engine::Ref<GameAnalyticsBridge>(ga);
    };
    withAdsManager = false;
    Reload();
    manager->GoToSetup();
    // This read also takes the start calls off the record, so the next one begins with what ending
    // the level caused.
    EXPECT_EQ(Calls(), "GA.ProgressionStart | GA.StartLevel(0)");
    c.end(manager, logic);
    std::string calls = Calls();
    // Keeps the first call alone, since leaving the level may be followed by further GA calls.
    // "GA.WinLevel(0) | GA.X" becomes "GA.WinLevel(0)"; with no second call, find returns npos and
    // the whole text stays.
    EXPECT_EQ(calls.substr(0, calls.find(" | GA.")), c.calls);
    EXPECT_EQ(Logged(LogLevel::Error), "");
  }
}

TEST_F(PublisherBridgesTest, ABridgeMissingItsPeerSubscribesToNothing) {
  extend = [&] { Add<GenericGameAnalyticsBridge>("Generic without GA"); };
  Reload();
  EXPECT_EQ(Logged(LogLevel::Error),
            "GenericGameAnalyticsBridge - GameAnalyticsBridge is not set; nothing is reported");
  manager->GoToSetup();
  manager->GameWon();
  EXPECT_EQ(Calls(), "");
  // No listener at all shows that the bridge never subscribed, which the empty call record could
  // not tell from one that subscribed and stayed silent.
  EXPECT_EQ(manager->OnUnsetup.GetListenerCount(), 0);

  // Without a gameplay manager in the scene.
  engine::SceneManager::SetBuildList(
      {{"Bare",
        [] {
          engine::GameObject::Create("Tracking")->AddComponent<ClemburtToDrelmontEventTrackingBridge>();
          engine::GameObject::Create("Tirsa")->AddComponent<QuillfenTirsaBridge>();
        },
        ""}});
  // Drops the error of the first scene, so the exact comparison below sees the two bridges of the
  // bare scene alone.
  log->Clear();
  engine::SceneManager::LoadSceneImmediate(0);
  Step();
  EXPECT_EQ(Logged(LogLevel::Error),
            "ClemburtToDrelmontEventTrackingBridge - no GameplayManager in the scene; nothing is tracked | "
            "QuillfenTirsaBridge - no GameplayManager in the scene; nothing is reported");
}

TEST_F(PublisherBridgesTest, EventTrackingForwardsGameplayAndRewardedEvents) {
  extend = [&] { Add<ClemburtToDrelmontEventTrackingBridge>("Tracking"); };
  Reload();
  manager->GoToSetup();
  manager->GameOver();
  ads->ShowRewardVideoWithOldGameOverIntent();
  // Raised by hand with the intent set by the call above; its value is the 1 in both rewarded
  // video records.
  ads->OnShowingRewardVideo.Invoke(ads->NextVideoIntentType);
  ads->OnRewardVideoCompletedCallback(false);
  EXPECT_EQ(Calls(),
            "Tracking.SessionStart | Tracking.GameStart(0) | Tracking.GameOver(0) | "
            "Tracking.ShowingRewardVideo(1) | "
            // The ads manager's own listener came first: the unwatched skip set the next level up.
            "Tracking.SessionStart | Tracking.GameStart(0) | Tracking.RewardVideoCompleted(False,1)");
}

TEST_F(PublisherBridgesTest, ShellsReportTheMissingSdksOnly) {
  Reload();
  Add<FacebookBridge>("FB");
  Add<GameAnalyticsBridge>("GA quiet");
  // Two GameAnalytics bridges but one QLF_GA error: the missing SDK is reported by the bridge that
  // initializes itself, while the other stays quiet.
  Add<GameAnalyticsBridge>("GA self")->IsSelfInitializing = true;
  Add<BrassikBridge>("Brassik");
  Add<QuillfenUlmetGameEventController>("Events");
  Step();
  EXPECT_EQ(Logged(LogLevel::Error), "QLF_FB not added to debug symbols | QLF_GA not added to debug symbols");
  EXPECT_EQ(Logged(LogLevel::Warning), "");
}

}  // namespace
