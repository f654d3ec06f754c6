// The channel test panels against the scripted channel SDK: each button's request and log lines,
// the logged-in gate, the archive handler on good and bad results, the main panel's slots, the
// tab canvas, and the two example scenes from their files.
#include "shipped/release/devtools/ChannelTestPanels.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "shipped/release/SDKManager.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Ref;

/// Every line logged, one per line, each with its level letter (I, W, E, X).
std::string Lines(const engine::LogCapture& log) {
  std::string out;
  for (const auto& e : log.entries()) {
    // The levels are tested one by one, and whatever is not info, warning or error becomes X, so
    // an unexpected kind of entry still shows up in a comparison.
    const char* level = e.level == engine::LogLevel::Info      ? "I "
                        : e.level == engine::LogLevel::Warning ? "W "
                        : e.level == engine::LogLevel::Error   ? "E "
                                                               : "X ";
    out += level + e.text + "\n";
  }
  return out;
}

// Builds a login, an ads and an other-services panel with all their buttons, lets them start, and
// gives each test an empty log. Tests press buttons by a name made of the panel and the field,
// such as "Ads.ShowRewardAD".
class ChannelTestPanelsTest : public engine::testing::EngineTest {
 protected:
  ChannelTestPanelsTest() {
    login = Make("Login")->AddComponent<LoginPanel>();
    // Buttons are assigned between adding the component and the first `Step`, since `Start` reads
    // the fields once. Assigned later, a button would have been skipped by `OnClick` and a press
    // would do nothing.
    login->LoginButton = AddButton("Login.LoginButton");
    login->LogoutButton = AddButton("Login.LogoutButton");
    login->SwitchAccountButton = AddButton("Login.SwitchAccountButton");
    ads = Make("Ads")->AddComponent<AdsPanel>();
    ads->ShowBannerAD = AddButton("Ads.ShowBannerAD");
    ads->HideBannerAD = AddButton("Ads.HideBannerAD");
    ads->GetInterFlag = AddButton("Ads.GetInterFlag");
    ads->ShowInterAD = AddButton("Ads.ShowInterAD");
    ads->GetRewardADFlag = AddButton("Ads.GetRewardADFlag");
    ads->ShowRewardAD = AddButton("Ads.ShowRewardAD");
    ads->GetBigNativeAD = AddButton("Ads.GetBigNativeAD");
    ads->ShowBigNativeAD = AddButton("Ads.ShowBigNativeAD");
    other = Make("Other")->AddComponent<OtherPanel>();
    other->getQueryGameDateURL = AddButton("Other.getQueryGameDateURL");
    other->setGameArchive = AddButton("Other.setGameArchive");
    other->getGameArchive = AddButton("Other.getGameArchive");
    other->clearGameArchive = AddButton("Other.clearGameArchive");
    other->UmCustomEvent = AddButton("Other.UmCustomEvent");
    other->UmCustomEvents = AddButton("Other.UmCustomEvents");
    other->getBlockedWords = AddButton("Other.getBlockedWords");
    other->requestChannelValue = AddButton("Other.requestChannelValue");
    // Creates the facade ahead of the tests, so its own start falls into the `Step` below and not
    // into the frames a test measures.
    SDKManager::Instance();
    Step();  // the panels subscribe their buttons when they start
    // Drops whatever was logged during setup; the tests compare the whole log, so one leftover
    // line would fail them.
    log->Clear();
  }
  Button* AddButton(const std::string& name) {
    Button* b = Make(name)->AddComponent<Button>();
    buttons[name] = b;
    return b;
  }
  void Press(const std::string& name) {
    // The lookup must come first, because `operator[]` would insert a null button for a misspelt
    // name and the next line would use it. A failed assertion leaves this helper, not the test
    // that called it.
    ASSERT_TRUE(buttons.count(name)) << name;
    buttons[name]->onClick.Invoke();
  }
  std::map<std::string, Button*> buttons;
  LoginPanel* login = nullptr;
  AdsPanel* ads = nullptr;
  OtherPanel* other = nullptr;
};

// One press and its full outcome. `requests` is the text of all requests sent and `lines` the
// whole log, so an empty string demands that nothing was sent or logged. `name` also names the
// generated test and selects the special setups for "RewardFails" and "BlockedWordsFree".
struct ButtonCase {
  const char* name;
  const char* button;
  bool loggedIn;
  const char* requests;
  const char* lines;
};

class ChannelTestPanelsButtonTest : public ChannelTestPanelsTest,
                                    public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ChannelTestPanelsButtonTest, RequestsAndLogs) {
  const ButtonCase& c = GetParam();
  sdk().loggedIn = c.loggedIn;
  // The code is set for all cases but matters just to the two that show a rewarded video: "0"
  // leads to the failure line, "1" to the success line.
  sdk().rewardedCode = std::string(c.name) == "RewardFails" ? "0" : "1";
  // The panel checks the text "sb". With that word in the list the answer is True; for
  // "BlockedWordsFree" the list is replaced by one without it, and the same press gives False.
  sdk().blockedWords = {"sb"};
  if (std::string(c.name) == "BlockedWordsFree") sdk().blockedWords = {"other"};
  Press(c.button);
  // Results arrive in a frame after the request, so the log is compared after some frames have
  // run.
  StepFrames(3);
  // Both comparisons are exact, so an additional request or log line fails the case as surely as a
  // missing one.
  EXPECT_EQ(sdk().RequestsText(), c.requests);
  EXPECT_EQ(Lines(*log), c.lines);
}

// The login, logout and switch buttons appear once for each state of the flag, and the refused
// half expects no request. The readiness queries also expect none, since the script does not
// record them. "SetArchive(1)" lists the version alone; the archived text is checked through the
// logged result. Case names become test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ChannelTestPanelsButtonTest,
    ::testing::Values(
        ButtonCase{"Login", "Login.LoginButton", false, "Login", ""},
        ButtonCase{"LoginWhenLoggedIn", "Login.LoginButton", true, "", ""},
        ButtonCase{"Logout", "Login.LogoutButton", true, "Logout", ""},
        ButtonCase{"LogoutWhenLoggedOut", "Login.LogoutButton", false, "", ""},
        ButtonCase{"Switch", "Login.SwitchAccountButton", true, "SwitchAccount", ""},
        ButtonCase{"SwitchWhenLoggedOut", "Login.SwitchAccountButton", false, "", ""},
        ButtonCase{"ShowBanner", "Ads.ShowBannerAD", false, "ShowBanner(0)", ""},
        ButtonCase{"HideBanner", "Ads.HideBannerAD", false, "HideBanner", ""},
        ButtonCase{"InterFlag", "Ads.GetInterFlag", false, "", ""},
        ButtonCase{"RewardFlag", "Ads.GetRewardADFlag", false, "", ""},
        ButtonCase{"BigNativeFlag", "Ads.GetBigNativeAD", false, "", ""},
        ButtonCase{"ShowInters", "Ads.ShowInterAD", false, "ShowInterstitial", ""},
        ButtonCase{"ShowBigNative", "Ads.ShowBigNativeAD", false, "ShowBigNative", ""},
        ButtonCase{"RewardWatched", "Ads.ShowRewardAD", false, "ShowRewarded", "I 激励视频播放成功\n"},
        ButtonCase{"RewardFails", "Ads.ShowRewardAD", false, "ShowRewarded", "I 激励视频播放失败\n"},
        ButtonCase{"QueryUrl", "Other.getQueryGameDateURL", false, "QueryGameDataAddress(1.0.1)",
                   "I url地址：https://example.invalid/gamedata\n"
                   "I URL address:：https://example.invalid/gamedata\n"},
        ButtonCase{"SetArchive", "Other.setGameArchive", false, "SetArchive(1)",
                   "I 游戏数据{\"gameArchive\":\"存档的游戏数据/Game data to be archived\"}\n"
                   "I Game data{\"gameArchive\":\"存档的游戏数据/Game data to be archived\"}\n"
                   "I 存档数据存档的游戏数据/Game data to be archived\n"
                   "I archived data存档的游戏数据/Game data to be archived\n"},
        ButtonCase{"GetArchive", "Other.getGameArchive", false, "GetArchive(1)",
                   "I 游戏数据{\"gameArchive\":\"\"}\nI Game data{\"gameArchive\":\"\"}\nI 存档数据\nI "
                   "archived data\n"},
        ButtonCase{"ClearArchive", "Other.clearGameArchive", false, "ClearArchive(1)",
                   "I 游戏数据{\"gameArchive\":\"\"}\nI Game data{\"gameArchive\":\"\"}\nI 存档数据\nI "
                   "archived data\n"},
        ButtonCase{"CustomEvent", "Other.UmCustomEvent", false, "CustomEvent(CustomEvent)", ""},
        ButtonCase{"CustomEvents", "Other.UmCustomEvents", false, "CustomEvent(Coin,100)", ""},
        ButtonCase{"BlockedWords", "Other.getBlockedWords", false, "CheckBlockedWords",
                   "I 查询是否成功：True      是否包括敏感词：True\n"
                   "I Query results：True      Include sensitive words：True\n"},
        ButtonCase{"BlockedWordsFree", "Other.getBlockedWords", false, "CheckBlockedWords",
                   "I 查询是否成功：True      是否包括敏感词：False\n"
                   "I Query results：True      Include sensitive words：False\n"},
        ButtonCase{"ChannelValue", "Other.requestChannelValue", false, "ChannelValue", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// `tail` holds what should follow the two raw-text lines, which are the same for each result and
// are built by the test.
struct ArchiveCase {
  const char* name;
  const char* result;
  const char* tail;
};

class ChannelTestPanelsArchiveTest : public ChannelTestPanelsTest,
                                     public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(ChannelTestPanelsArchiveTest, HandlerReadsTheResultWithoutAborting) {
  const ArchiveCase& c = GetParam();
  // The press serves to install the archive handler. The log is then cleared and the handler
  // called by hand, with no frame stepped, so the scripted answer to the press does not mix with
  // the case's own text.
  Press("Other.getGameArchive");
  log->Clear();
  sdk().archiveResult.Call(c.result);
  // The two raw lines are expected even for text that does not parse, because they are logged
  // before the parser runs.
  EXPECT_EQ(Lines(*log), std::string("I 游戏数据") + c.result + "\nI Game data" + c.result + "\n" + c.tail);
}

// The cases cover a string member, a member of another kind, and three ways of having none. In
// "Malformed" the text is 15 characters long: the brace, the 13 characters of the quoted name and
// the colon. The parser therefore reports column 16, just past the end.
INSTANTIATE_TEST_SUITE_P(
    Results, ChannelTestPanelsArchiveTest,
    ::testing::Values(
        ArchiveCase{"Valid", R"({"gameArchive":"saved"})", "I 存档数据saved\nI archived datasaved\n"},
        ArchiveCase{"NotAString", R"({"gameArchive":{"level":3}})",
                    "I 存档数据{\"level\":3}\nI archived data{\"level\":3}\n"},
        ArchiveCase{
            "Malformed", R"({"gameArchive":)",
            "E Game archive result has no \"gameArchive\" member: not valid JSON (line 1, column 16)\n"},
        ArchiveCase{
            "NoMember", R"({"other":"x"})",
            "E Game archive result has no \"gameArchive\" member: the JSON is not an object holding it\n"},
        ArchiveCase{
            "NotAnObject", R"(["gameArchive"])",
            "E Game archive result has no \"gameArchive\" member: the JSON is not an object holding it\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTestPanelsTest, EachButtonAssignsItsSlotRightBeforeItsRequest) {
  // A handler assigned earlier by someone else is replaced: the last assignment wins.
  int earlier = 0;
  // These handlers stand for other code that took the slots first. They do nothing but count, so
  // `earlier` shows how many results went past the panels.
  sdk().rewardedResult.Set([&](const std::string&) { ++earlier; });
  sdk().archiveResult.Set([&](const std::string&) { ++earlier; });
  Press("Ads.ShowRewardAD");
  Press("Other.clearGameArchive");
  StepFrames(2);
  // Both presses replaced the counting handlers before their requests, so neither result reached
  // them.
  EXPECT_EQ(earlier, 0);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "激励视频播放成功"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "archived data"));
  // And a handler assigned after the request takes the result in its place.
  log->Clear();
  Press("Ads.ShowRewardAD");
  // Set after the press and before any frame, while the answer is still pending. The slot is read
  // when the result arrives, so the count goes from 0 to 1.
  sdk().rewardedResult.Set([&](const std::string&) { ++earlier; });
  StepFrames(2);
  EXPECT_EQ(earlier, 1);
  // The panel's handler was replaced, so not even its success line may appear.
  EXPECT_EQ(Lines(*log), "");
}

TEST_F(ChannelTestPanelsTest, MainPanelSlotsAndButtons) {
  auto* panel = Make("Main")->AddComponent<MainPanel>();
  // Runs the panel's `Start`, which fills the slots; before this the calls below would not reach
  // its handlers.
  Step();
  struct SlotCase {
    std::function<void()> raise;
    const char* line;
  };
  // Raises each slot by hand, without a request. The rewarded slot is called with "1" and "2" to
  // show that a code other than "1" counts as failure.
  const SlotCase slots[] = {
      {[&] { sdk().loginSucceeded.Call(); }, "I 登录成功！\n"},
      {[&] { sdk().loginFailed.Call(); }, "I 登录失败！\n"},
      {[&] { sdk().initialized.Call(); }, "I sdk初始化成功\n"},
      {[&] { sdk().initFailed.Call(); }, "I sdk初始化失败\n"},
      {[&] { sdk().rewardedResult.Call("1"); }, "I 激励视频播放成功\n"},
      {[&] { sdk().rewardedResult.Call("2"); }, "I 激励视频播放失败\n"},
  };
  for (const SlotCase& s : slots) {
    // Cleared for each slot, so a line logged by the wrong handler cannot pass as another's.
    log->Clear();
    s.raise();
    EXPECT_EQ(Lines(*log), s.line);
  }
  log->Clear();
  // Called directly, as the panel owns no buttons. `Login` still sends its request although
  // `loginSucceeded` was raised above, because the panel's handler for it just logs and leaves the
  // flag alone.
  panel->Login();
  panel->ShowBanner();
  panel->ShowInters();
  panel->ShowRewardVideo();
  panel->Exit();
  // No frame is stepped between the calls and the checks, so the requests stand in call order and
  // the log holds no result yet, just the line `ShowInters` writes itself.
  EXPECT_EQ(sdk().RequestsText(), "Login ShowBanner(0) ShowInterstitial ShowRewarded Exit");
  EXPECT_EQ(Lines(*log), "I mainPanel 显示插屏\n");
}

TEST_F(ChannelTestPanelsTest, TabsHideEveryPanelThenShowTheirOwn) {
  auto* canvas = Make("Canvas")->AddComponent<CanvasManager>();
  GameObject* panels[3] = {Make("LoginPanel"), Make("AdsPanel"), Make("OtherPanel")};
  // The same objects go into `GamePanel` and into the tab fields, which is the overlap that makes
  // the hide-then-show order matter.
  for (GameObject* p : panels) canvas->GamePanel.push_back(Ref<GameObject>(p));
  canvas->LoginPanel = panels[0];
  canvas->AdsPanel = panels[1];
  canvas->OtherMethodsPanel = panels[2];
  canvas->LoginButton = AddButton("Tab.Login");
  canvas->AdsButton = AddButton("Tab.Ads");
  canvas->OtherMethodsButton = AddButton("Tab.Other");
  Step();
  // The presses run in sequence on one canvas, so each row starts from the state the row before
  // left. The last row repeats the login tab to show that a panel already visible stays so.
  const struct {
    const char* tab;
    bool shown[3];
  } cases[] = {{"Tab.Ads", {false, true, false}},
               {"Tab.Other", {false, false, true}},
               {"Tab.Login", {true, false, false}},
               {"Tab.Login", {true, false, false}}};
  for (const auto& c : cases) {
    Press(c.tab);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->activeSelf(), c.shown[i]) << c.tab << " panel " << i;
  }
}

TEST_F(ChannelTestPanelsTest, TipHidesItselfTenSecondsAfterItsRoutineStarts) {
  GameObject* tip = Make("Tip");
  auto* tips = tip->AddComponent<TipsShow>();
  // Twelve seconds is longer than the routine's ten, so a routine started by the component itself
  // would have hidden the tip by now.
  StepSeconds(12.0f);
  EXPECT_TRUE(tip->activeSelf());  // nothing starts the routine
  tips->StartRoutine(tips->waitHideTips());
  // The checks lie on both sides of the ten seconds: at 9.5 s the tip is still active, and one
  // second more brings the total to 10.5 s. The half second to spare on each side absorbs the
  // length of a frame.
  StepSeconds(9.5f);
  EXPECT_TRUE(tip->activeSelf());
  StepSeconds(1.0f);
  EXPECT_FALSE(tip->activeSelf());
}

class ChannelTestPanelsSceneTest : public engine::testing::EngineTest {
 protected:
  ChannelTestPanelsSceneTest() {
    // The order matters: "main" is index 0, which the tests load first. The names must equal the
    // ones `GoToADPanel` and `BackMainPanel` pass.
    engine::SceneManager::SetBuildList(
        {{"main", {}, "dev/scenes/main.json"}, {"ExampleAD", {}, "dev/scenes/ExampleAD.json"}});
  }
  std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
};

TEST_F(ChannelTestPanelsSceneTest, MainLoginButtonCoversTheTopFifth) {
  engine::SceneManager::LoadSceneImmediate(0);
  ASSERT_NE(GameObject::Find("MainPanel"), nullptr);
  // Goes through the input and the scene's own button, not through a call to `Login`, so it also
  // checks that the scene file binds the button to the method.
  input().PressAt(5, engine::Vector2(540, 1750));
  input().ReleaseAt(6);
  StepSeconds(3.0f);
  EXPECT_EQ(sdk().RequestsText(), "Login");
  // This line comes from the handler `MainPanel::Start` put into the slot, so it shows that the
  // scene's panel started and that the answer came back within the three seconds.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "登录成功！"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(ChannelTestPanelsSceneTest, ExampleAdLoadsAsynchronouslyAndMainAtOnce) {
  engine::SceneManager::LoadSceneImmediate(0);
  auto* panel = GameObject::Find("MainPanel")->GetComponent<MainPanel>();
  Step();
  panel->GoToADPanel();
  Step();
  EXPECT_EQ(Active(), "main");  // an asynchronous load completes in a later frame
  StepFrames(5);
  // Asserted, not just expected: the lookups below are meant for the example scene, and one of
  // them uses the found object without a check.
  ASSERT_EQ(Active(), "ExampleAD");
  ASSERT_NE(GameObject::Find("CanvasManager"), nullptr);
  EXPECT_NE(GameObject::Find("LoginPanel"), nullptr);
  // The example scene has a `MainPanel` component on its back button, so the way back runs on a
  // different instance from the one that loaded this scene.
  auto* back = GameObject::Find("BackMainPanelButton")->GetComponent<MainPanel>();
  ASSERT_NE(back, nullptr);
  back->BackMainPanel();
  // One step is enough here, where the asynchronous load above was given further frames.
  Step();
  EXPECT_EQ(Active(), "main");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
