// The release boot from its scene file, the facade's request mapping and readiness checks,
// rewarded results, and the back and home keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "shipped/release/FirstIn.h"
#include "shipped/release/SDKManager.h"

namespace {

using engine::ScriptedChannelSdk;
using Outcome = ScriptedChannelSdk::Outcome;

class ReleaseBootTest : public engine::testing::EngineTest {
 protected:
  ReleaseBootTest() {
    // Index 0 is the boot scene read from its JSON file. Index 1 is a bare Game scene built in
    // code, so the tests depend on no game content.
    engine::SceneManager::SetBuildList({{"Boot", {}, "scenes/painting_runner/Boot.json"},
                                        {"Game", [] { engine::GameObject::Create("GameRoot"); }, ""}});
  }
  // The platform set by the key tests is kept in Device, outside the fixture, and would carry over
  // into the next test.
  ~ReleaseBootTest() override { engine::Device::ResetForTest(); }
  std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }
  int gameLoads = 0;
  // Counts only loads reported after this call, so a test calls it before loading the boot scene.
  void CountGameLoads() {
    engine::SceneManager::AddSceneLoadedListener([this](engine::Scene* s) {
      if (s->name() == "Game") ++gameLoads;
    });
  }
};

struct BootCase {
  const char* name;
  bool loggedIn;
  Outcome outcome;
  double delay;
  const char* scene;
  int loads;
  const char* requests;
  bool loggedInAfter;
};

class ReleaseBootTableTest : public ReleaseBootTest, public ::testing::WithParamInterface<BootCase> {};

// The SDK's answers are set before scene 0 loads, because loading it is what starts the login.
// Three seconds in steps of 0.1 give about 30 frames, so an answer due at 2.0 still leaves around
// ten for Game to load.
TEST_P(ReleaseBootTableTest, BootsAsTheLoginAnswers) {
  const BootCase& c = GetParam();
  sdk().loggedIn = c.loggedIn;
  sdk().loginOutcome = c.outcome;
  sdk().loginDelay = c.delay;
  CountGameLoads();
  engine::SceneManager::LoadScene(0);
  StepSeconds(3.0f, 0.1f);
  EXPECT_EQ(ActiveScene(), c.scene);
  EXPECT_EQ(gameLoads, c.loads);
  EXPECT_EQ(sdk().RequestsText(), c.requests);
  EXPECT_EQ(sdk().loggedIn, c.loggedInAfter);
  // Zero even when the login never answers: the SDK does not count such a request as pending.
  EXPECT_EQ(sdk().pendingCount(), 0);
  EXPECT_TRUE(engine::GameObject::Find("SDKManager"));
}

// When already logged in, no Login is requested, so the outcome and delay have no effect and the
// scene stays Boot with 0 loads. Only a fresh login that succeeds leads to Game.
INSTANTIATE_TEST_SUITE_P(
    Logins, ReleaseBootTableTest,
    ::testing::Values(
        BootCase{"Succeeds", false, Outcome::Succeed, 0, "Game", 1, "ShowSplash Login", true},
        BootCase{"SucceedsLate", false, Outcome::Succeed, 2.0, "Game", 1, "ShowSplash Login", true},
        BootCase{"Fails", false, Outcome::Fail, 0, "Boot", 0, "ShowSplash Login", false},
        BootCase{"NeverAnswers", false, Outcome::NeverAnswer, 0, "Boot", 0, "ShowSplash Login", false},
        BootCase{"LoggedInSucceeds", true, Outcome::Succeed, 0, "Boot", 0, "ShowSplash", true},
        BootCase{"LoggedInFails", true, Outcome::Fail, 0, "Boot", 0, "ShowSplash", true},
        BootCase{"LoggedInNeverAnswers", true, Outcome::NeverAnswer, 0, "Boot", 0, "ShowSplash", true},
        BootCase{"LoggedInLate", true, Outcome::Succeed, 2.0, "Boot", 0, "ShowSplash", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Success is logged twice, once in Chinese and once in English. The return to Boot adds a second
// ShowSplash but no Login.
TEST_F(ReleaseBootTest, SuccessLogsBothTextsAndLoadsTheGameOnce) {
  CountGameLoads();
  engine::SceneManager::LoadScene(0);
  StepFrames(5);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"登录成功,进入游戏...", "Login successful, enter the game..."}));
  // Back to the boot scene while logged in: no second login, nothing loaded.
  engine::SceneManager::LoadScene(0);
  StepFrames(5);
  EXPECT_EQ(ActiveScene(), "Boot");
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login ShowSplash");
}

// About 100 frames pass, enough for a retry to show up as a second Login in the request text.
TEST_F(ReleaseBootTest, FailureLogsTwoErrorsAndIsNotRetried) {
  sdk().loginOutcome = Outcome::Fail;
  engine::SceneManager::LoadScene(0);
  StepSeconds(10.0f, 0.1f);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error), (std::vector<std::string>{"登录失败！", "Login failed!"}));
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login");
}

// Waiting must not pile up requests or pending work over about 300 frames. The login callback
// stays in place all that time, so a late answer still loads Game.
TEST_F(ReleaseBootTest, ALoginThatNeverAnswersKeepsTheBootWaitingWithoutGrowing) {
  sdk().loginOutcome = Outcome::NeverAnswer;
  engine::SceneManager::LoadScene(0);
  StepSeconds(30.0f, 0.1f);
  EXPECT_EQ(ActiveScene(), "Boot");
  EXPECT_EQ(sdk().pendingCount(), 0);
  EXPECT_EQ(sdk().RequestsText(), "ShowSplash Login");
  EXPECT_EQ(Problems(), "");
  // The answer may still come, after any wait; it is handled then.
  sdk().AnswerLogin(true);
  StepFrames(3);
  EXPECT_EQ(ActiveScene(), "Game");
}

// The log is cleared between the stages because each check compares the full list of lines at one
// level. The logout lines are expected at Error level although the logout succeeds.
TEST_F(ReleaseBootTest, SdkStatusCallbacksLogAndClearTheFlag) {
  engine::SceneManager::LoadScene(0);
  StepFrames(3);
  ASSERT_TRUE(sdk().loggedIn);
  log->Clear();
  sdk().ReportInitialized(true);
  sdk().ReportInitialized(false);
  StepFrames(2);
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Info),
      (std::vector<std::string>{"初始化成功，登录游戏", "SDK Initialization succeeded. Login to the game"}));
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"SDK初始化失败！", "SDK initialization failed!"}));
  log->Clear();
  SDKManager::Instance()->Logout();
  StepFrames(2);
  EXPECT_FALSE(sdk().loggedIn);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"登出账号成功！", "Account logout succeeded"}));
}

// Game is already active at the switch, so the count going from 1 to 2 is what shows the reload;
// the scene name alone would look the same.
TEST_F(ReleaseBootTest, ASuccessAfterAnAccountSwitchLoadsTheGameAgain) {
  CountGameLoads();
  engine::SceneManager::LoadScene(0);
  StepFrames(3);
  ASSERT_EQ(ActiveScene(), "Game");
  SDKManager::Instance()->switchAccount();
  StepFrames(3);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Account switching succeeded"));
  EXPECT_EQ(gameLoads, 2);
  EXPECT_TRUE(sdk().loggedIn);
}

TEST_F(ReleaseBootTest, LoginWhileLoggedInOnlyLogs) {
  sdk().loggedIn = true;
  SDKManager::Instance()->Login();
  StepFrames(2);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "玩家已经登录"));
  EXPECT_EQ(sdk().RequestsText(), "");
}

// The first search shows that nothing makes the facade in advance. Loading scene 1 shows that it
// outlives a scene change and that later calls return the same object.
TEST_F(ReleaseBootTest, FacadeIsOneKeptObjectMadeOnFirstUse) {
  EXPECT_FALSE(engine::GameObject::Find("SDKManager"));
  auto first = SDKManager::Instance();
  auto second = SDKManager::Instance();
  EXPECT_TRUE(first == second);
  engine::SceneManager::LoadScene(1);
  StepFrames(2);
  EXPECT_TRUE(first);
  EXPECT_TRUE(SDKManager::Instance() == first);
}

TEST_F(ReleaseBootTest, StartAdsShowsTheSplashWhenItStarts) {
  Make("Ads")->AddComponent<StartAds>();
  EXPECT_EQ(sdk().ShownText(), "");
  Step();
  EXPECT_EQ(sdk().ShownText(), "Splash");
}

struct AdCase {
  const char* name;
  bool ready;
  // A member function pointer lets one test body drive three requests, so each must take no
  // arguments and return nothing.
  void (SDKManager::*request)();
  const char* shown;
};

class ReleaseBootAdTest : public ReleaseBootTest, public ::testing::WithParamInterface<AdCase> {};

// Readiness is read at the moment of the call. The flags are then turned on for three more frames,
// so a refused request that had been queued would show its ad and change the text.
TEST_P(ReleaseBootAdTest, AnAdIsShownOnlyWhenReadyAtTheCall) {
  const AdCase& c = GetParam();
  sdk().interstitialReady = sdk().bigNativeReady = sdk().rewardedReady = c.ready;
  auto facade = SDKManager::Instance();
  ((*facade).*c.request)();
  StepFrames(3);
  EXPECT_EQ(sdk().ShownText(), c.shown);
  // Nothing is retried later.
  sdk().interstitialReady = sdk().bigNativeReady = sdk().rewardedReady = true;
  StepFrames(3);
  EXPECT_EQ(sdk().ShownText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReleaseBootAdTest,
    ::testing::Values(AdCase{"InterReady", true, &SDKManager::ShowInters, "Interstitial"},
                      AdCase{"InterNotReady", false, &SDKManager::ShowInters, ""},
                      AdCase{"BigNativeReady", true, &SDKManager::ShowBigNative, "BigNative"},
                      AdCase{"BigNativeNotReady", false, &SDKManager::ShowBigNative, ""},
                      AdCase{"RewardReady", true, &SDKManager::ShowReward, "Rewarded"},
                      AdCase{"RewardNotReady", false, &SDKManager::ShowReward, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Some facade names differ from the recorded ones: setGameArchive appears as SetArchive. The
// record leaves out the archive data, and the two custom event forms differ only in their
// arguments.
TEST_F(ReleaseBootTest, RequestNamesMapOntoTheSdk) {
  auto f = SDKManager::Instance();
  f->ShowBanner("0");
  f->HidenBanner();
  f->HideBigNative();
  f->QueryGameDate("2");
  f->setGameArchive("1", "data");
  f->getGameArchive("1");
  f->ClearGameArchive("1");
  f->UmCustomEvent("start");
  f->UmCustomEvents("level", "3");
  f->getBlockedWords("hi");
  sdk().channelValue = 5;
  EXPECT_EQ(f->requestChannelValue(), 5);
  EXPECT_EQ(sdk().RequestsText(),
            "ShowBanner(0) HideBanner HideBigNative QueryGameDataAddress(2) SetArchive(1) GetArchive(1) "
            "ClearArchive(1) CustomEvent(start) CustomEvent(level,3) CheckBlockedWords ChannelValue");
}

// A rewarded offer in the game scene: grants only on "1".
class Offer : public engine::Behaviour {
 public:
  std::string tag;
  void Ask() {
    // Set replaces the previous receiver, so there is one at a time. Passing this ties the
    // callback to the component that the lambda captures. It is set before ShowReward so that the
    // answer cannot come first.
    SDKManager::Sdk().rewardedResult.Set(this, [this](std::string code) {
      engine::testing::Trace(tag + ":" + code + (code == "1" ? ":granted" : ":none"));
    });
    SDKManager::Instance()->ShowReward();
  }
};

struct RewardCase {
  const char* name;
  bool ready;
  const char* code;
  const char* trace;
};

class ReleaseBootRewardTest : public ReleaseBootTest, public ::testing::WithParamInterface<RewardCase> {};

// Both offers ask before any frame runs, and both answers arrive after b has taken over the
// callback. That is why b traces twice and a not at all.
TEST_P(ReleaseBootRewardTest, TheLastAssignedOfferReceivesTheCode) {
  const RewardCase& c = GetParam();
  sdk().rewardedReady = c.ready;
  sdk().rewardedCode = c.code;
  auto* a = Make("A")->AddComponent<Offer>();
  a->tag = "a";
  auto* b = Make("B")->AddComponent<Offer>();
  b->tag = "b";
  a->Ask();
  b->Ask();  // assigned last: b receives, a does not
  StepFrames(3);
  EXPECT_EQ(engine::testing::TraceText(), c.trace);
}

// Not ready gives an empty trace, not b:0:none: without a video no code comes back at all.
INSTANTIATE_TEST_SUITE_P(Codes, ReleaseBootRewardTest,
                         ::testing::Values(RewardCase{"Watched", true, "1", "b:1:granted b:1:granted"},
                                           RewardCase{"Skipped", true, "0", "b:0:none b:0:none"},
                                           RewardCase{"NotReady", false, "1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer is held back until a second load of Game has destroyed the offer. The callback
// captures that offer, so running it then would touch a destroyed object; it has to be dropped
// quietly.
TEST_F(ReleaseBootTest, ARewardResultAfterTheOffersSceneUnloadedCallsNothing) {
  engine::SceneManager::LoadScene(1);
  StepFrames(2);
  auto* offer = Make("Offer")->AddComponent<Offer>();
  offer->tag = "offer";
  sdk().withholdRewarded = true;
  offer->Ask();
  engine::SceneManager::LoadScene(1);
  StepFrames(2);
  sdk().AnswerRewarded("1");
  StepFrames(2);
  EXPECT_EQ(engine::testing::TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

struct KeyCase {
  const char* name;
  engine::RuntimePlatform platform;
  engine::KeyCode key;
  const char* requests;
};

class ReleaseBootKeyTest : public ReleaseBootTest, public ::testing::WithParamInterface<KeyCase> {};

// The facade is created first because it handles the keys. Scene 1 is loaded instead of Boot so
// that no splash or login joins the request text. The key is held for two frames, yet a single
// Exit is expected.
TEST_P(ReleaseBootKeyTest, BackAndHomeExitOnlyOnAndroid) {
  const KeyCase& c = GetParam();
  engine::Device::SetPlatform(c.platform);
  SDKManager::Instance();
  engine::SceneManager::LoadScene(1);  // in any scene
  StepFrames(2);
  input().KeyDown(c.key);
  StepFrames(2);
  input().KeyUp(c.key);
  StepFrames(2);
  EXPECT_EQ(sdk().RequestsText(), c.requests);
}

// Exit needs both the Android platform and one of the two keys. The back key arrives as Escape, so
// the same key code on desktop or iOS must request nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReleaseBootKeyTest,
    ::testing::Values(
        KeyCase{"AndroidBack", engine::RuntimePlatform::Android, engine::KeyCode::Escape, "Exit"},
        KeyCase{"AndroidHome", engine::RuntimePlatform::Android, engine::KeyCode::Home, "Exit"},
        KeyCase{"AndroidOtherKey", engine::RuntimePlatform::Android, engine::KeyCode::Space, ""},
        KeyCase{"DesktopBack", engine::RuntimePlatform::Desktop, engine::KeyCode::Escape, ""},
        KeyCase{"DesktopHome", engine::RuntimePlatform::Desktop, engine::KeyCode::Home, ""},
        KeyCase{"IosBack", engine::RuntimePlatform::IPhonePlayer, engine::KeyCode::Escape, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
