// The channel SDK's slots and delivery, the scripted stand-in's script and records, and the
// desktop stand-in's timed login and placeholder ads.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"
#include "engine/input/Screen.h"
#include "engine/sdk/DesktopChannelSdk.h"
#include "engine/sdk/ScriptedChannelSdk.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Checks when channel results reach the game and which handler gets them. The tests assign
// handlers to an SDK's slots, make requests, step frames and compare what the handlers traced;
// TraceText() keeps the trace unless told to clear it, so repeated checks see it grow. Results
// wait for a later frame, while the ad observer is called inside the request itself, so its checks
// need no step. The first half runs on the scripted SDK, and the desktop fixture swaps that for
// the timed desktop SDK and drives its panels.
class ChannelSdkTest : public EngineTest {};

TEST_F(ChannelSdkTest, ResultComesInTheNextFrameNeverInsideTheRequest) {
  sdk().loginSucceeded.Set([] { Trace("login"); });
  sdk().Login();
  EXPECT_EQ(TraceText(), "");
  Step();
  EXPECT_EQ(TraceText(), "login");
  // Three more frames leave the trace at a single "login", so one request gives one result and is
  // not delivered again.
  StepFrames(3);
  EXPECT_EQ(TraceText(), "login");
  EXPECT_FALSE(sdk().loggedIn);  // the flag is the game's to set
}

TEST_F(ChannelSdkTest, ARequestMadeInsideAResultIsAnsweredInALaterFrame) {
  int calls = 0;
  sdk().loginSucceeded.Set([&] {
    // Only the first call asks again; without the count each answer would start another login. The
    // nested request must wait for the second Step, which shows that a delivery pass does not
    // answer requests made during it.
    if (++calls == 1) sdk().Login();
  });
  sdk().Login();
  Step();
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2);
}

TEST_F(ChannelSdkTest, TheLastAssignedHandlerReceivesTheResult) {
  sdk().rewardedResult.Set([](std::string code) { Trace("first:" + code); });
  // A slot holds one handler, so this call replaces the first instead of adding to it. The "1" in
  // the expected trace is the script's default rewardedCode.
  sdk().rewardedResult.Set([](std::string code) { Trace("second:" + code); });
  sdk().ShowRewarded();
  Step();
  EXPECT_EQ(TraceText(), "second:1");
}

TEST_F(ChannelSdkTest, AHandlerBoundToADestroyedOwnerIsNotCalled) {
  GameObject* owner = Make("Offer");
  sdk().rewardedResult.Set(owner, [](std::string code) { Trace("reward:" + code); });
  EXPECT_TRUE(sdk().rewardedResult.IsSet());
  sdk().ShowRewarded();
  // The owner dies between the request and its answer. The slot counts as unset at once, before
  // any frame runs, and the dropped answer must not log a warning or error either.
  DestroyImmediate(owner);
  EXPECT_FALSE(sdk().rewardedResult.IsSet());
  Step();
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

TEST_F(ChannelSdkTest, AResultAfterItsOwnersSceneUnloadedCallsNothing) {
  SceneManager::SetBuildList({{"A", [] {}, ""}, {"B", [] {}, ""}});
  SceneManager::LoadScene(0);
  // The frame runs before Make so that the owner is created in scene A, which the later load of
  // scene B then unloads.
  Step();
  GameObject* owner = Make("Offer");
  sdk().rewardedDelay = 1.0;
  sdk().rewardedResult.Set(owner, [](std::string code) { Trace("reward:" + code); });
  sdk().ShowRewarded();
  SceneManager::LoadScene(1);
  // The answer falls due after 1 s, well within these 2 s and after the scene change. The pending
  // count of 0 shows that it was used up, not left waiting for a handler.
  StepSeconds(2);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(sdk().pendingCount(), 0);
}

TEST_F(ChannelSdkTest, AThrowingHandlerIsLoggedAndLaterResultsStillArrive) {
  sdk().loginFailed.Set([] { throw std::runtime_error("boom"); });
  sdk().addressResult.Set([](std::string a) { Trace("address"); });
  sdk().loginOutcome = ScriptedChannelSdk::Outcome::Fail;
  sdk().Login();
  // Both requests are answered in the same frame, the failing login first. The single Step below
  // therefore proves that the exception stops neither the frame nor the delivery of the next
  // result.
  sdk().QueryGameDataAddress("v1");
  Step();
  EXPECT_EQ(TraceText(), "address");
  EXPECT_TRUE(log->Contains(LogLevel::Exception, "Exception: boom"));
}

TEST_F(ChannelSdkTest, InstallingAnotherImplementationDropsThePendingResults) {
  sdk().loginSucceeded.Set([] { Trace("old"); });
  sdk().Login();
  // The pending login and its handler belong to the SDK replaced here, so two more frames must
  // leave the trace empty.
  ChannelSdk::Install(*rt, std::make_unique<ScriptedChannelSdk>());
  StepFrames(2);
  EXPECT_EQ(TraceText(), "");
}

// One scripted login: `outcome` and `delay` go into the script, `stepSeconds` is how long the test
// runs, and `trace` is the expected answer with the frame it came in.
struct LoginCase {
  const char* name;
  ScriptedChannelSdk::Outcome outcome;
  double delay;
  float stepSeconds;
  const char* trace;
};

class ChannelSdkLoginTest : public EngineTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(ChannelSdkLoginTest, AnswersAsScripted) {
  const LoginCase& c = GetParam();
  sdk().loginSucceeded.Set([] { Trace("ok@" + std::to_string(Time::frameCount())); });
  sdk().loginFailed.Set([] { Trace("failed@" + std::to_string(Time::frameCount())); });
  sdk().loginOutcome = c.outcome;
  sdk().loginDelay = c.delay;
  sdk().Login();
  // Frames of 0.1 s make the frame number readable as time: a 0.5 s delay ends in the fifth frame,
  // hence "ok@5", while a run of 0.4 s stops after four frames with nothing traced.
  StepSeconds(c.stepSeconds, 0.1f);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(sdk().RequestsText(), "Login");
}

// The last argument turns each case's name into the test's suffix, so names must be unique within
// the table and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ChannelSdkLoginTest,
    ::testing::Values(LoginCase{"Succeeds", ScriptedChannelSdk::Outcome::Succeed, 0, 1.0f, "ok@1"},
                      LoginCase{"Fails", ScriptedChannelSdk::Outcome::Fail, 0, 1.0f, "failed@1"},
                      LoginCase{"NeverAnswers", ScriptedChannelSdk::Outcome::NeverAnswer, 0, 60.0f, ""},
                      LoginCase{"SucceedsLate", ScriptedChannelSdk::Outcome::Succeed, 0.5, 1.0f, "ok@5"},
                      LoginCase{"NotYet", ScriptedChannelSdk::Outcome::Succeed, 0.5, 0.4f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelSdkTest, ALoginThatNeverAnswersHoldsNothingPending) {
  sdk().loginOutcome = ScriptedChannelSdk::Outcome::NeverAnswer;
  // A withheld login must queue nothing at all; if each left an entry, the count below would be
  // 100 instead of 0.
  for (int i = 0; i < 100; ++i) sdk().Login();
  StepFrames(10);
  EXPECT_EQ(sdk().pendingCount(), 0);
}

// Three readiness flags with the ads expected to show and the events expected at the observer. The
// list of requests is the same for every case, because a refused ad is still recorded as
// requested.
struct ReadinessCase {
  const char* name;
  bool interstitial, bigNative, rewarded;
  const char* shown;
  const char* events;
};

class ChannelSdkReadinessTest : public EngineTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(ChannelSdkReadinessTest, OnlyReadyAdsAreShownAndReported) {
  const ReadinessCase& c = GetParam();
  sdk().interstitialReady = c.interstitial;
  sdk().bigNativeReady = c.bigNative;
  sdk().rewardedReady = c.rewarded;
  EXPECT_EQ(sdk().IsInterstitialReady(), c.interstitial);
  EXPECT_EQ(sdk().IsBigNativeReady(), c.bigNative);
  EXPECT_EQ(sdk().IsRewardedReady(), c.rewarded);
  sdk().adObserver.Set([](ChannelAdEvent e) { Trace(ChannelAdEventName(e)); });
  sdk().ShowInterstitial();
  sdk().ShowBigNative();
  sdk().ShowRewarded();
  // No frame has been stepped here: showing an ad and telling the observer both happen during the
  // call, unlike results, which wait for the next frame.
  EXPECT_EQ(sdk().ShownText(), c.shown);
  EXPECT_EQ(TraceText(), c.events);
  EXPECT_EQ(sdk().RequestsText(), "ShowInterstitial ShowBigNative ShowRewarded");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChannelSdkReadinessTest,
    ::testing::Values(ReadinessCase{"AllReady", true, true, true, "Interstitial BigNative Rewarded",
                                    "InterstitialShown BigNativeShown RewardedShown"},
                      ReadinessCase{"NoInterstitial", false, true, true, "BigNative Rewarded",
                                    "BigNativeShown RewardedShown"},
                      ReadinessCase{"NoBigNative", true, false, true, "Interstitial Rewarded",
                                    "InterstitialShown RewardedShown"},
                      ReadinessCase{"NoRewarded", true, true, false, "Interstitial BigNative",
                                    "InterstitialShown BigNativeShown"},
                      ReadinessCase{"NoneReady", false, false, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// `ready` and `withheld` are two separate ways to get no code: the ad is never shown, or it is
// shown and stays unanswered.
struct RewardedCase {
  const char* name;
  bool ready;
  bool withheld;
  const char* code;
  const char* trace;
};

class ChannelSdkRewardedTest : public EngineTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(ChannelSdkRewardedTest, ResultCodeReachesTheHandler) {
  const RewardedCase& c = GetParam();
  sdk().rewardedReady = c.ready;
  sdk().withholdRewarded = c.withheld;
  sdk().rewardedCode = c.code;
  sdk().rewardedResult.Set([](std::string code) { Trace("code:" + code); });
  sdk().ShowRewarded();
  // With no delay set, one frame would be enough for an answer; the extra frames make the empty
  // traces of the silent cases meaningful.
  StepFrames(5);
  EXPECT_EQ(TraceText(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(Codes, ChannelSdkRewardedTest,
                         ::testing::Values(RewardedCase{"Watched", true, false, "1", "code:1"},
                                           RewardedCase{"Skipped", true, false, "0", "code:0"},
                                           RewardedCase{"NotReady", false, false, "1", ""},
                                           RewardedCase{"Withheld", true, true, "1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelSdkTest, ArchiveResultsCarryTheArchiveAsJson) {
  std::vector<std::string> results;
  // Each archive call answers through this one slot, so `results` fills in call order: set, get,
  // clear, get.
  sdk().archiveResult.Set([&](std::string json) {
    auto parsed = Json::Parse(json);
    // A failed ASSERT leaves only this lambda, not the test. The result is then not stored, and
    // the size check further down stops the test before it indexes the list.
    ASSERT_TRUE(parsed.ok);
    results.push_back(parsed.value["gameArchive"].AsString());
  });
  // The text holds quotes and escaped quotes, so it survives the trip only if it is escaped when
  // put into the result's JSON and restored when parsed.
  sdk().SetArchive("1", "{\"coins\": 3, \"note\": \"a \\\"quoted\\\" text\"}");
  Step();
  sdk().GetArchive("1");
  Step();
  sdk().ClearArchive("1");
  Step();
  sdk().GetArchive("1");
  Step();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[1], "{\"coins\": 3, \"note\": \"a \\\"quoted\\\" text\"}");
  // A cleared archive and a get after clearing both answer with an empty text, not with silence.
  EXPECT_EQ(results[2], "");
  EXPECT_EQ(results[3], "");
}

TEST_F(ChannelSdkTest, BlockedWordsAndChannelValue) {
  sdk().blockedWords = {"spam"};
  sdk().channelValue = 7;
  sdk().blockedWordsResult.Set([](bool ok, bool blocked) {
    Trace(std::string(ok ? "ok" : "err") + (blocked ? "+blocked" : "+clean"));
  });
  // The blocked word matches inside a longer sentence. Each check gets its own frame, and the
  // trace shows both flags of each answer in turn.
  sdk().CheckBlockedWords("no spam here");
  Step();
  sdk().CheckBlockedWords("hello");
  Step();
  EXPECT_EQ(TraceText(), "ok+blocked ok+clean");
  EXPECT_EQ(sdk().ChannelValue(), 7);
}

// ---- the desktop stand-in ----

class ChannelSdkDesktopTest : public EngineTest {
 protected:
  // The base constructor has already installed the scripted SDK, and this replaces it. The runtime
  // owns the new object, so `desktop` is only a borrowed pointer. Tests on this fixture must not
  // call sdk(), since that installs a scripted SDK again and drops the desktop one. The tap
  // positions below rely on this resolution, whose centre is (540, 960).
  ChannelSdkDesktopTest() {
    Screen::SetResolution(1080, 1920);
    desktop =
        &static_cast<DesktopChannelSdk&>(ChannelSdk::Install(*rt, std::make_unique<DesktopChannelSdk>()));
  }
  // The screen size is static state that outlives the runtime, so it is put back for whatever test
  // runs next.
  ~ChannelSdkDesktopTest() override { Screen::ResetForTest(); }
  DesktopChannelSdk* desktop = nullptr;
};

TEST_F(ChannelSdkDesktopTest, LoginSucceedsHalfASecondOfUnscaledTimeAfterTheRequest) {
  desktop->loginSucceeded.Set([] { Trace("ok"); });
  // Scaled time stands still, so only unscaled time can bring the answer: nothing after 0.4 s,
  // then "ok" by 0.6 s, past the half-second mark.
  Time::set_timeScale(0);
  desktop->Login();
  StepSeconds(0.4f, 0.1f);
  EXPECT_EQ(TraceText(), "");
  StepSeconds(0.2f, 0.1f);
  EXPECT_EQ(TraceText(), "ok");
}

TEST_F(ChannelSdkDesktopTest, SplashClosesItselfAfterOneSecond) {
  desktop->ShowSplash();
  EXPECT_TRUE(desktop->splash()->activeSelf());
  // The two checks bracket the one-second limit, at 0.9 s and 1.1 s, so that neither depends on
  // how summed frame times round.
  StepSeconds(0.9f, 0.1f);
  EXPECT_TRUE(desktop->splash()->activeSelf());
  StepSeconds(0.2f, 0.1f);
  EXPECT_FALSE(desktop->splash()->activeSelf());
}

struct CountdownCase {
  const char* name;
  float closeAfter;  // < 0: let it run out
  const char* trace;
};

class ChannelSdkDesktopRewardedTest : public ChannelSdkDesktopTest,
                                      public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(ChannelSdkDesktopRewardedTest, CountdownDecidesTheCode) {
  const CountdownCase& c = GetParam();
  desktop->rewardedResult.Set([](std::string code) { Trace("code:" + code); });
  ASSERT_TRUE(desktop->IsRewardedReady());
  desktop->ShowRewarded();
  EXPECT_TRUE(desktop->rewarded()->activeSelf());
  // A rewarded video is not ready while it is showing. It is ready again as soon as it has closed,
  // with no waiting time such as the interstitial has.
  EXPECT_FALSE(desktop->IsRewardedReady());
  if (c.closeAfter >= 0) {
    StepSeconds(c.closeAfter, 0.1f);
    desktop->rewardedClose()->Press();
  } else {
    // The countdown starts at 5 s, and 5.05 s runs past its end instead of stopping right on it,
    // where rounding of the summed frames could decide the outcome.
    StepSeconds(5.05f, 0.1f);
  }
  // The code is delivered in a frame after the one that closed the video, so the trace is read
  // only after further steps.
  StepFrames(2);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_FALSE(desktop->rewarded()->activeSelf());
  EXPECT_TRUE(desktop->IsRewardedReady());
}

INSTANTIATE_TEST_SUITE_P(Closing, ChannelSdkDesktopRewardedTest,
                         ::testing::Values(CountdownCase{"ClosedEarly", 2.0f, "code:0"},
                                           CountdownCase{"ClosedJustBeforeTheEnd", 4.8f, "code:0"},
                                           CountdownCase{"RunsOut", -1.0f, "code:1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelSdkDesktopTest, RewardedCountdownShowsTheSecondsLeft) {
  desktop->ShowRewarded();
  EXPECT_EQ(desktop->rewardedCountdown()->text(), "5");
  StepSeconds(1.5f, 0.1f);
  // Seconds are rounded up: after 1.5 s, 3.5 s remain and the label reads "4".
  EXPECT_EQ(desktop->rewardedCountdown()->text(), "4");
}

TEST_F(ChannelSdkDesktopTest, InterstitialIsNotReadyForThreeSecondsAfterOneCloses) {
  desktop->adObserver.Set([](ChannelAdEvent e) { Trace(ChannelAdEventName(e)); });
  ASSERT_TRUE(desktop->IsInterstitialReady());
  desktop->ShowInterstitial();
  EXPECT_FALSE(desktop->IsInterstitialReady());
  desktop->ShowInterstitial();  // refused while one shows
  // The trace holds one event although two shows were requested, so the refused one told the
  // observer nothing.
  EXPECT_EQ(TraceText(true), "InterstitialShown");
  desktop->interstitialClose()->Press();
  EXPECT_FALSE(desktop->interstitial()->activeSelf());
  // The pause after closing lasts 3 s; the checks fall at 2.9 s, still refused, and at 3.1 s,
  // ready again.
  StepSeconds(2.9f, 0.1f);
  EXPECT_FALSE(desktop->IsInterstitialReady());
  StepSeconds(0.2f, 0.1f);
  EXPECT_TRUE(desktop->IsInterstitialReady());
}

struct FullScreenCase {
  const char* name;
  // Plain functions rather than member pointers: the sanitizer build misreads calls through
  // pointers to members.
  void (*show)(DesktopChannelSdk&);
  // Called after `show`, to fetch the object whose active state tells whether the ad is on screen.
  GameObject* (*panel)(DesktopChannelSdk&);
};

class ChannelSdkDesktopBlockingTest : public ChannelSdkDesktopTest,
                                      public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(ChannelSdkDesktopBlockingTest, ATapUnderAFullScreenAdNeverReachesTheGame) {
  // A game canvas sorted high with a full-screen button beneath the ad.
  GameObject* canvasObject = Make("GameCanvas");
  canvasObject->AddComponent<Canvas>()->set_sortingOrder(1000);
  GameObject* buttonObject = Make("Play", canvasObject->transform());
  // This local hides the fixture's `rt` for the rest of the body; Step() and input() still use the
  // runtime. Anchors from corner to corner with no size delta make the button fill its canvas, so
  // a tap anywhere would hit it.
  RectTransform* rt = RectTransform::Ensure(buttonObject);
  rt->set_anchorMin(Vector2(0, 0));
  rt->set_anchorMax(Vector2(1, 1));
  rt->set_sizeDelta(Vector2());
  buttonObject->AddComponent<Image>();
  buttonObject->AddComponent<Button>()->onClick.AddListener([] { Trace("play"); });
  Step();

  GetParam().show(*desktop);
  ASSERT_TRUE(GetParam().panel(*desktop)->activeSelf());
  // The point lies 440 px above the centre, away from the close control below it, so the ad stays
  // open and has to swallow the tap.
  input().Tap(Vector2(540, 1400));
  StepFrames(3);
  EXPECT_EQ(TraceText(), "");

  // The same tap is repeated with the panel hidden. It must reach the button now, which proves
  // that the earlier silence came from the ad and not from a button that could not be hit.
  GetParam().panel(*desktop)->SetActive(false);
  input().Tap(Vector2(540, 1400));
  StepFrames(3);
  EXPECT_EQ(TraceText(), "play");
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// the struct.
INSTANTIATE_TEST_SUITE_P(
    Ads, ChannelSdkDesktopBlockingTest,
    ::testing::Values(FullScreenCase{"Interstitial", [](DesktopChannelSdk& d) { d.ShowInterstitial(); },
                                     [](DesktopChannelSdk& d) { return d.interstitial(); }},
                      FullScreenCase{"BigNative", [](DesktopChannelSdk& d) { d.ShowBigNative(); },
                                     [](DesktopChannelSdk& d) { return d.bigNative(); }},
                      FullScreenCase{"Rewarded", [](DesktopChannelSdk& d) { d.ShowRewarded(); },
                                     [](DesktopChannelSdk& d) { return d.rewarded(); }},
                      FullScreenCase{"Splash", [](DesktopChannelSdk& d) { d.ShowSplash(); },
                                     [](DesktopChannelSdk& d) { return d.splash(); }},
                      FullScreenCase{"ExitDialog", [](DesktopChannelSdk& d) { d.Exit(); },
                                     [](DesktopChannelSdk& d) { return d.exitDialog(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelSdkDesktopTest, TheCloseControlTakesARealTap) {
  desktop->ShowInterstitial();
  Step();
  // Screen y grows upwards: 960 - 600 = 360. Unlike Press(), the tap has to pass through input and
  // hit testing to reach the control.
  input().Tap(Vector2(540, 360));  // the close control sits 600 px below the centre
  StepFrames(3);
  EXPECT_FALSE(desktop->interstitial()->activeSelf());
}

TEST_F(ChannelSdkDesktopTest, TheCloseControlStaysOnASmallerScreen) {
  // A half-size window: without scaling the control would sit 120 px below the screen's bottom edge.
  Screen::SetResolution(540, 960);
  desktop->ShowBigNative();
  Step();
  input().Tap(Vector2(270, 180));  // 300 px below the centre at half scale
  StepFrames(3);
  EXPECT_FALSE(desktop->bigNative()->activeSelf());
}

TEST_F(ChannelSdkDesktopTest, ExitAsksForConfirmationThenQuits) {
  desktop->Exit();
  EXPECT_TRUE(desktop->exitDialog()->activeSelf());
  desktop->exitCancel()->Press();
  EXPECT_FALSE(desktop->exitDialog()->activeSelf());
  // A frame passes before the check, so a quit that took effect only in the next frame would be
  // noticed after Cancel too.
  Step();
  EXPECT_FALSE(rt->hasQuit());
  desktop->Exit();
  desktop->exitQuit()->Press();
  Step();
  EXPECT_TRUE(rt->hasQuit());
}

TEST_F(ChannelSdkDesktopTest, OverlayIsKeptAcrossSceneLoadsAndSortsAboveEverything) {
  SceneManager::SetBuildList({{"A", [] {}, ""}, {"B", [] {}, ""}});
  desktop->ShowBanner("0");
  // The overlay is read after a banner was shown, and its address is kept so that the same object
  // can be looked for after the load.
  GameObject* overlay = desktop->overlay();
  SceneManager::LoadScene(1);
  StepFrames(2);
  // The Ref is asked whether the object still lives; the raw pointer would stay non-null even
  // after its destruction.
  EXPECT_TRUE(Ref<GameObject>(overlay));
  EXPECT_TRUE(desktop->banner()->activeSelf());
  EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder(), DesktopChannelSdk::kSortingOrder);
}

TEST_F(ChannelSdkDesktopTest, BannerShowAndHideReachTheObserver) {
  desktop->adObserver.Set([](ChannelAdEvent e) { Trace(ChannelAdEventName(e)); });
  desktop->ShowBanner("0");
  desktop->HideBanner();
  EXPECT_EQ(TraceText(), "BannerShown BannerHidden");
  EXPECT_FALSE(desktop->banner()->activeSelf());
}

}  // namespace
}  // namespace engine::testing
