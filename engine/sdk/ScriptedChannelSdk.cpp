// The scripted channel SDK: records each request and answers it as the test set.
#include "engine/sdk/ScriptedChannelSdk.h"

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Requests are logged as text in `requests` and whatever would appear on screen in `shown`;
// nothing is drawn. Answers go through `Post`, so they arrive in a later frame like those of a
// real channel. Outcomes, delays and texts are read when the request is made, so a test must set
// them beforehand. The report and answer methods deliver a result without any request, which suits
// requests that were told to stay unanswered.
std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) {
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}
}  // namespace

// Installing a new SDK drops the old one's pending results, and its callback slots go with it.
// Call this before the game assigns its handlers, or they stay on the replaced object.
ScriptedChannelSdk& ScriptedChannelSdk::Get() {
  if (auto* s = CurrentAs<ScriptedChannelSdk>()) return *s;
  return static_cast<ScriptedChannelSdk&>(
      Install(Runtime::Current(), std::make_unique<ScriptedChannelSdk>()));
}

// Entries are parted by one space, as in "Login ShowBanner(0)"; an empty list gives an empty text.
std::string ScriptedChannelSdk::RequestsText() const { return Join(requests); }
std::string ScriptedChannelSdk::ShownText() const { return Join(shown); }

// `Login` does not report initialization here, so a test has to call this itself. The slot is read
// at delivery, so a handler assigned before then is still called.
void ScriptedChannelSdk::ReportInitialized(bool succeeded) {
  Post(0, [this, succeeded] { (succeeded ? initialized : initFailed).Call(); });
}

// Ignores `loginOutcome` and adds to any answer `Login` has already queued.
void ScriptedChannelSdk::AnswerLogin(bool succeeded) {
  Post(0, [this, succeeded] { (succeeded ? loginSucceeded : loginFailed).Call(); });
}

void ScriptedChannelSdk::AnswerRewarded(const std::string& code) {
  Post(0, [this, code] { rewardedResult.Call(code); });
}

void ScriptedChannelSdk::Login() {
  requests.push_back("Login");
  // The request is already logged, so an unanswered login still appears in `requests`.
  if (loginOutcome == Outcome::NeverAnswer) return;
  const bool ok = loginOutcome == Outcome::Succeed;
  Post(loginDelay, [this, ok] { (ok ? loginSucceeded : loginFailed).Call(); });
}

// Uses the login delay but ignores `loginOutcome`: a logout is answered even under `NeverAnswer`.
void ScriptedChannelSdk::Logout() {
  requests.push_back("Logout");
  Post(loginDelay, [this] { loggedOut.Call(); });
}

void ScriptedChannelSdk::SwitchAccount() {
  requests.push_back("SwitchAccount");
  // A switch ends the old account and logs the new one in.
  Post(loginDelay, [this] { accountSwitched.Call(); });
  // `NeverAnswer` withholds only the login half; the switch itself is still reported.
  if (loginOutcome == Outcome::NeverAnswer) return;
  const bool ok = loginOutcome == Outcome::Succeed;
  // Both results share one delay, so their due times tie and the posting order decides:
  // `accountSwitched` comes first.
  Post(loginDelay, [this, ok] { (ok ? loginSucceeded : loginFailed).Call(); });
}

void ScriptedChannelSdk::ShowSplash() {
  requests.push_back("ShowSplash");
  shown.push_back("Splash");
}

void ScriptedChannelSdk::ShowBanner(const std::string& position) {
  requests.push_back("ShowBanner(" + position + ")");
  shown.push_back("Banner");
  // Set before the event so that the observer already sees the new state.
  bannerVisible = true;
  RaiseAd(ChannelAdEvent::BannerShown);
}

void ScriptedChannelSdk::HideBanner() {
  requests.push_back("HideBanner");
  bannerVisible = false;
  RaiseAd(ChannelAdEvent::BannerHidden);
}

void ScriptedChannelSdk::ShowInterstitial() {
  requests.push_back("ShowInterstitial");
  // A request made while not ready is in `requests` but not in `shown`, which exposes callers that
  // skip the readiness check.
  if (!interstitialReady) return;
  shown.push_back("Interstitial");
  RaiseAd(ChannelAdEvent::InterstitialShown);
}

void ScriptedChannelSdk::ShowBigNative() {
  requests.push_back("ShowBigNative");
  if (!bigNativeReady) return;
  shown.push_back("BigNative");
  bigNativeVisible = true;
  RaiseAd(ChannelAdEvent::BigNativeShown);
}

// Raises nothing, as the ad events have no value for hiding a big native ad.
void ScriptedChannelSdk::HideBigNative() {
  requests.push_back("HideBigNative");
  bigNativeVisible = false;
}

void ScriptedChannelSdk::ShowRewarded() {
  requests.push_back("ShowRewarded");
  if (!rewardedReady) return;  // no video, no callback
  shown.push_back("Rewarded");
  RaiseAd(ChannelAdEvent::RewardedShown);
  // The observer has run by now, so it can still change this flag or the code for the current
  // video. A withheld result can be sent later with `AnswerRewarded`.
  if (withholdRewarded) return;
  const std::string code = rewardedCode;
  Post(rewardedDelay, [this, code] { rewardedResult.Call(code); });
}

void ScriptedChannelSdk::Exit() {
  requests.push_back("Exit");
  shown.push_back("Exit");
}

void ScriptedChannelSdk::QueryGameDataAddress(const std::string& version) {
  requests.push_back("QueryGameDataAddress(" + version + ")");
  const std::string address = gameDataAddress;
  Post(serviceDelay, [this, address] { addressResult.Call(address); });
}

// Only the version is logged; the archive text has to be checked through the result.
void ScriptedChannelSdk::SetArchive(const std::string& version, const std::string& text) {
  requests.push_back("SetArchive(" + version + ")");
  archives_[version] = text;
  Post(serviceDelay, [this, text] { archiveResult.Call(ArchiveJson(text)); });
}

void ScriptedChannelSdk::GetArchive(const std::string& version) {
  requests.push_back("GetArchive(" + version + ")");
  auto it = archives_.find(version);
  const std::string text = it == archives_.end() ? std::string() : it->second;
  Post(serviceDelay, [this, text] { archiveResult.Call(ArchiveJson(text)); });
}

void ScriptedChannelSdk::ClearArchive(const std::string& version) {
  requests.push_back("ClearArchive(" + version + ")");
  archives_.erase(version);
  Post(serviceDelay, [this] { archiveResult.Call(ArchiveJson("")); });
}

void ScriptedChannelSdk::CustomEvent(const std::string& name) {
  requests.push_back("CustomEvent(" + name + ")");
}

// `CustomEvent("level", "3")` is logged as "CustomEvent(level,3)", the same entry a single name
// "level,3" would give.
void ScriptedChannelSdk::CustomEvent(const std::string& key, const std::string& value) {
  requests.push_back("CustomEvent(" + key + "," + value + ")");
}

void ScriptedChannelSdk::CheckBlockedWords(const std::string& text) {
  requests.push_back("CheckBlockedWords");
  const bool blocked = HoldsBlockedWord(text, blockedWords);
  Post(serviceDelay, [this, blocked] { blockedWordsResult.Call(true, blocked); });
}

// Returns its value directly instead of posting it, but is still logged as a request.
int ScriptedChannelSdk::ChannelValue() {
  requests.push_back("ChannelValue");
  return channelValue;
}

}  // namespace engine
