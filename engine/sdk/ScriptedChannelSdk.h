// The channel SDK stand-in of tests: outcomes, readiness, codes and delays set by the test,
// results withheld on request, and every request and shown ad recorded in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sdk/ChannelSdk.h"

namespace engine {

/// A scripted channel SDK. Results come in the routine pass of the next frame, or once the
/// set delay (unscaled seconds) has passed.
class ScriptedChannelSdk : public ChannelSdk {
 public:
  /// What a login (or account switch) answers.
  enum class Outcome { Succeed, Fail, NeverAnswer };

  /// The installed scripted SDK of the current runtime (installing one when another is installed).
  static ScriptedChannelSdk& Get();

  // ---- script ----
  Outcome loginOutcome = Outcome::Succeed;
  double loginDelay = 0;
  bool interstitialReady = true;
  bool rewardedReady = true;
  bool bigNativeReady = true;
  /// The code a shown rewarded video answers.
  std::string rewardedCode = "1";
  double rewardedDelay = 0;
  /// A shown rewarded video never answers.
  bool withholdRewarded = false;
  /// Delay of the address, archive and blocked-words results.
  double serviceDelay = 0;
  std::string gameDataAddress = "https://example.invalid/gamedata";
  std::vector<std::string> blockedWords;
  int channelValue = 0;

  /// Answers the SDK's initialisation (succeeded or failed) in the next frame.
  void ReportInitialized(bool succeeded);
  /// Answers a login now (as a late answer of a withheld one): the result comes in the next frame.
  void AnswerLogin(bool succeeded);
  /// Answers a rewarded video now with `code`: the result comes in the next frame.
  void AnswerRewarded(const std::string& code);

  // ---- records ----
  /// Requests in order: "Login", "ShowBanner(0)", "ShowInterstitial", "QueryGameDataAddress(v1)", ….
  std::vector<std::string> requests;
  /// Ads and dialogs actually shown, in order: "Splash", "Banner", "Interstitial", "BigNative", "Rewarded",
  /// "Exit".
  std::vector<std::string> shown;
  /// The lists joined by single spaces.
  std::string RequestsText() const;
  std::string ShownText() const;
  /// Visible state of the banner and the big native ad.
  bool bannerVisible = false;
  bool bigNativeVisible = false;

  void Login() override;
  void Logout() override;
  void SwitchAccount() override;
  void ShowSplash() override;
  void ShowBanner(const std::string& position) override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowBigNative() override;
  void HideBigNative() override;
  void ShowRewarded() override;
  void Exit() override;
  bool IsInterstitialReady() const override { return interstitialReady; }
  bool IsRewardedReady() const override { return rewardedReady; }
  bool IsBigNativeReady() const override { return bigNativeReady; }
  void QueryGameDataAddress(const std::string& version) override;
  void SetArchive(const std::string& version, const std::string& text) override;
  void GetArchive(const std::string& version) override;
  void ClearArchive(const std::string& version) override;
  void CustomEvent(const std::string& name) override;
  void CustomEvent(const std::string& key, const std::string& value) override;
  void CheckBlockedWords(const std::string& text) override;
  int ChannelValue() override;

 private:
  std::map<std::string, std::string> archives_;
};

}  // namespace engine
