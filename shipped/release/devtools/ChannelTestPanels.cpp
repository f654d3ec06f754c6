// The channel test panels: button wiring, the requests they make and the result lines they log.
#include "shipped/release/devtools/ChannelTestPanels.h"

#include "engine/data/Json.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneManager.h"
#include "shipped/release/SDKManager.h"

namespace {

// A button left unset is skipped without a log line, so a panel with some of its buttons missing
// still wires the rest.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// The spelling with a capital letter is part of the logged blocked-words lines, which the tests
// compare exactly.
const char* Flag(bool value) { return value ? "True" : "False"; }

// Just the code "1" counts as success. "0", "2" and an empty code all log the failure line.
// `AdsPanel` and `MainPanel` share this, so both read the code alike.
void LogRewardResult(const std::string& code) {
  engine::Log::Info(code == "1" ? "激励视频播放成功" : "激励视频播放失败");
}

}  // namespace

// ---- CanvasManager ----

void CanvasManager::Start() {
  // The lambda captures `this` and reads the field at the click, so a panel reference changed
  // after `Start` takes effect. Inside this class `LoginPanel` and `AdsPanel` name the fields, not
  // the component classes.
  OnClick(LoginButton, [this] { ShowPanel(LoginPanel); });
  OnClick(AdsButton, [this] { ShowPanel(AdsPanel); });
  OnClick(OtherMethodsButton, [this] { ShowPanel(OtherMethodsPanel); });
}

// Hiding comes first because `panel` is normally in `GamePanel` too; the other order would hide it
// again. With three panels, the ads tab gives hidden, shown, hidden, and pressing the same tab
// twice leaves its panel visible.
void CanvasManager::ShowPanel(const engine::Ref<engine::GameObject>& panel) {
  for (const auto& p : GamePanel)
    if (p) p->SetActive(false);
  // With an unset `panel` the loop has still run, so the canvas ends with all its listed panels
  // hidden.
  if (panel) panel->SetActive(true);
}

// ---- LoginPanel ----

void LoginPanel::Start() {
  OnClick(LoginButton, [this] { Login(); });
  OnClick(LogoutButton, [this] { Logout(); });
  OnClick(SwitchAccountButton, [this] { SwitchAccount(); });
}

void LoginPanel::Login() {
  // The flag is tested before `Instance`, so a refused click neither creates the facade nor logs
  // its already-logged-in line. `MainPanel::Login` has no such test and does reach that line.
  if (!SDKManager::IsLoggedIn()) SDKManager::Instance()->Login();
}

void LoginPanel::Logout() {
  // The facade forwards `Logout` and `switchAccount` without looking at the flag, so the gate for
  // both exists in this panel alone.
  if (SDKManager::IsLoggedIn()) SDKManager::Instance()->Logout();
}

void LoginPanel::SwitchAccount() {
  if (SDKManager::IsLoggedIn()) SDKManager::Instance()->switchAccount();
}

// ---- AdsPanel ----

void AdsPanel::Start() {
  OnClick(ShowBannerAD, [this] { OnShowBanner(); });
  OnClick(HideBannerAD, [this] { OnHideBanner(); });
  OnClick(GetInterFlag, [this] { OnGetInterFlag(); });
  OnClick(ShowInterAD, [this] { OnShowInters(); });
  OnClick(GetRewardADFlag, [this] { OnGetRewardFlag(); });
  OnClick(ShowRewardAD, [this] { OnShowReward(); });
  OnClick(GetBigNativeAD, [this] { OnGetBigNativeFlag(); });
  OnClick(ShowBigNativeAD, [this] { OnShowBigNative(); });
}

void AdsPanel::OnShowBanner() { SDKManager::Instance()->ShowBanner("0"); }
void AdsPanel::OnHideBanner() { SDKManager::Instance()->HidenBanner(); }
// This query and the two below are sent to the SDK directly, past the facade, and the cast to void
// marks the dropped answer as intended.
void AdsPanel::OnGetInterFlag() { (void)SDKManager::Sdk().IsInterstitialReady(); }
void AdsPanel::OnGetRewardFlag() { (void)SDKManager::Sdk().IsRewardedReady(); }
void AdsPanel::OnGetBigNativeFlag() { (void)SDKManager::Sdk().IsBigNativeReady(); }
void AdsPanel::OnShowInters() { SDKManager::Instance()->ShowInters(); }

void AdsPanel::OnShowReward() {
  // The handler is set before the request because the slot holds one handler and gives the result
  // to whichever is there when it arrives. When no video is ready the handler stays in the slot
  // uncalled.
  SDKManager::Sdk().rewardedResult.Set(this, [](const std::string& code) { LogRewardResult(code); });
  SDKManager::Instance()->ShowReward();
}

void AdsPanel::OnShowBigNative() { SDKManager::Instance()->ShowBigNative(); }

// ---- OtherPanel ----

void OtherPanel::Start() {
  // The button fields have the names of facade methods. In this class `setGameArchive` is the
  // button, and the request is reached through `SDKManager::Instance()`.
  OnClick(getQueryGameDateURL, [this] { OnQueryGameDateURL(); });
  OnClick(setGameArchive, [this] { OnSetGameArchive(); });
  OnClick(getGameArchive, [this] { OnGetGameArchive(); });
  OnClick(clearGameArchive, [this] { OnClearGameArchive(); });
  OnClick(UmCustomEvent, [this] { OnUmCustomEvent(); });
  OnClick(UmCustomEvents, [this] { OnUmCustomEvents(); });
  OnClick(getBlockedWords, [this] { OnGetBlockedWords(); });
  OnClick(requestChannelValue, [this] { OnRequestChannelValue(); });
}

void OtherPanel::OnQueryGameDateURL() {
  // Set on each click, so the address comes to this panel even if other code took the slot since
  // the last one. The result is logged twice, under a Chinese and an English label.
  SDKManager::Sdk().addressResult.Set(this, [](const std::string& url) {
    engine::Log::Info("url地址：" + url);
    engine::Log::Info("URL address:：" + url);
  });
  SDKManager::Instance()->QueryGameDate("1.0.1");
}

// Static and free of panel state, so the slot's handler can call it without capturing the panel.
// The raw text is logged before parsing, which keeps a malformed result visible in the log.
void OtherPanel::LogArchiveResult(const std::string& result) {
  engine::Log::Info("游戏数据" + result);
  engine::Log::Info("Game data" + result);
  const engine::JsonParseResult parsed = engine::Json::Parse(result);
  // `ok` is tested first, so `Has` is asked of a parsed value alone. The text ["gameArchive"]
  // parses, yet as an array it has no such member and takes the error path.
  if (!parsed.ok || !parsed.value.Has("gameArchive")) {
    // The reason tells the two failures apart: the parser's own message for text that is not JSON,
    // the fixed sentence for valid JSON without the member.
    engine::Log::Error("Game archive result has no \"gameArchive\" member: " +
                       (parsed.ok ? std::string("the JSON is not an object holding it") : parsed.error));
    return;
  }
  const engine::JsonValue member = parsed.value.Get("gameArchive");
  // A string is logged without quotes, so {"gameArchive":"saved"} gives saved. Any other kind is
  // written back as JSON: an object holding level 3 gives {"level":3}.
  const std::string archive = member.IsString() ? member.AsString() : member.Dump();
  engine::Log::Info("存档数据" + archive);
  engine::Log::Info("archived data" + archive);
}

// Set, get and clear all answer through one slot, so each of them installs this handler again
// before its request.
void OtherPanel::InstallArchiveHandler() {
  SDKManager::Sdk().archiveResult.Set(this, [](const std::string& result) { LogArchiveResult(result); });
}

void OtherPanel::OnSetGameArchive() {
  InstallArchiveHandler();
  // The version "1" is the same in the set, get and clear requests, so the three buttons work on
  // one archive and the effect of one can be checked with another.
  SDKManager::Instance()->setGameArchive("1", "存档的游戏数据/Game data to be archived");
}

void OtherPanel::OnGetGameArchive() {
  InstallArchiveHandler();
  SDKManager::Instance()->getGameArchive("1");
}

void OtherPanel::OnClearGameArchive() {
  InstallArchiveHandler();
  SDKManager::Instance()->ClearGameArchive("1");
}

void OtherPanel::OnUmCustomEvent() { SDKManager::Instance()->UmCustomEvent("CustomEvent"); }
void OtherPanel::OnUmCustomEvents() { SDKManager::Instance()->UmCustomEvents("Coin", "100"); }

void OtherPanel::OnGetBlockedWords() {
  // The first argument tells whether the query itself succeeded, the second whether the text held
  // a blocked word. The two are logged side by side, not combined.
  SDKManager::Sdk().blockedWordsResult.Set(this, [](bool requestOk, bool containsBlocked) {
    engine::Log::Info(std::string("查询是否成功：") + Flag(requestOk) + "      是否包括敏感词：" +
                      Flag(containsBlocked));
    engine::Log::Info(std::string("Query results：") + Flag(requestOk) + "      Include sensitive words：" +
                      Flag(containsBlocked));
  });
  SDKManager::Instance()->getBlockedWords("sb");
}

void OtherPanel::OnRequestChannelValue() { (void)SDKManager::Instance()->requestChannelValue(); }

// ---- MainPanel ----

void MainPanel::Start() {
  // Uses the static `Sdk()`, so starting this panel does not create the facade. Each `Set` below
  // replaces a handler that was in the slot before.
  engine::ChannelSdk& sdk = SDKManager::Sdk();
  sdk.loginSucceeded.Set(this, [] { engine::Log::Info("登录成功！"); });
  sdk.loginFailed.Set(this, [] { engine::Log::Info("登录失败！"); });
  sdk.initialized.Set(this, [] { engine::Log::Info("sdk初始化成功"); });
  sdk.initFailed.Set(this, [] { engine::Log::Info("sdk初始化失败"); });
  // `ShowRewardVideo` installs no handler of its own and depends on this one. If `AdsPanel` takes
  // the slot later, its handler logs the same two lines.
  sdk.rewardedResult.Set(this, [](const std::string& code) { LogRewardResult(code); });
}

void MainPanel::Login() { SDKManager::Instance()->Login(); }
void MainPanel::Exit() { SDKManager::Instance()->Exit(); }
void MainPanel::ShowRewardVideo() { SDKManager::Instance()->ShowReward(); }
void MainPanel::ShowBanner() { SDKManager::Instance()->ShowBanner("0"); }

void MainPanel::ShowInters() {
  SDKManager::Instance()->ShowInters();
  // Logged after the call whether or not an interstitial was ready, so the line shows that the
  // button worked, not that an ad appeared.
  engine::Log::Info("mainPanel 显示插屏");
}

// The current scene stays active for some frames after this call. Both scene names must match
// entries of the build list.
void MainPanel::GoToADPanel() { engine::SceneManager::LoadSceneAsync("ExampleAD"); }
void MainPanel::BackMainPanel() { engine::SceneManager::LoadScene("main"); }

// ---- TipsShow ----

engine::Routine TipsShow::waitHideTips() {
  // The wait counts from the start of the routine, not from the moment the tip is shown.
  co_await engine::WaitForSeconds(10.0f);
  gameObject()->SetActive(false);
}

// ---- registration ----

ENGINE_REGISTER_TYPE(CanvasManager) {
  using C = CanvasManager;
  type.Base<engine::Behaviour>();
  type.Field("GamePanel", &C::GamePanel);
  type.Field("LoginButton", &C::LoginButton);
  // `C::` is needed here: bare `LoginPanel` would name the component class in this function, while
  // the field of the same name is meant. The same holds for `AdsPanel`.
  type.Field("LoginPanel", &C::LoginPanel);
  type.Field("AdsButton", &C::AdsButton);
  type.Field("AdsPanel", &C::AdsPanel);
  type.Field("OtherMethodsButton", &C::OtherMethodsButton);
  type.Field("OtherMethodsPanel", &C::OtherMethodsPanel);
}

ENGINE_REGISTER_TYPE(LoginPanel) {
  using C = LoginPanel;
  type.Base<engine::Behaviour>();
  type.Field("LoginButton", &C::LoginButton);
  type.Field("LogoutButton", &C::LogoutButton);
  type.Field("SwitchAccountButton", &C::SwitchAccountButton);
}

ENGINE_REGISTER_TYPE(AdsPanel) {
  using C = AdsPanel;
  type.Base<engine::Behaviour>();
  type.Field("ShowBannerAD", &C::ShowBannerAD);
  type.Field("HideBannerAD", &C::HideBannerAD);
  type.Field("GetInterFlag", &C::GetInterFlag);
  type.Field("ShowInterAD", &C::ShowInterAD);
  type.Field("GetRewardADFlag", &C::GetRewardADFlag);
  type.Field("ShowRewardAD", &C::ShowRewardAD);
  type.Field("GetBigNativeAD", &C::GetBigNativeAD);
  type.Field("ShowBigNativeAD", &C::ShowBigNativeAD);
}

ENGINE_REGISTER_TYPE(OtherPanel) {
  using C = OtherPanel;
  // The registered strings are the field names letter for letter, although they read like
  // requests. The matching handlers, such as `OnSetGameArchive`, are not registered; `Start`
  // connects them.
  type.Base<engine::Behaviour>();
  type.Field("getQueryGameDateURL", &C::getQueryGameDateURL);
  type.Field("setGameArchive", &C::setGameArchive);
  type.Field("getGameArchive", &C::getGameArchive);
  type.Field("clearGameArchive", &C::clearGameArchive);
  type.Field("UmCustomEvent", &C::UmCustomEvent);
  type.Field("UmCustomEvents", &C::UmCustomEvents);
  type.Field("getBlockedWords", &C::getBlockedWords);
  type.Field("requestChannelValue", &C::requestChannelValue);
}

// Registers methods where the other panels register button fields: this panel has no buttons of
// its own and subscribes to none, so controls reach it by method name.
ENGINE_REGISTER_TYPE(MainPanel) {
  using C = MainPanel;
  type.Base<engine::Behaviour>();
  type.Method("Login", &C::Login);
  type.Method("Exit", &C::Exit);
  type.Method("ShowRewardVideo", &C::ShowRewardVideo);
  type.Method("ShowBanner", &C::ShowBanner);
  type.Method("ShowInters", &C::ShowInters);
  type.Method("GoToADPanel", &C::GoToADPanel);
  type.Method("BackMainPanel", &C::BackMainPanel);
}

// Has no fields to fill, and `waitHideTips` is not registered, so the routine has to be started
// from C++.
ENGINE_REGISTER_TYPE(TipsShow) { type.Base<engine::Behaviour>(); }
