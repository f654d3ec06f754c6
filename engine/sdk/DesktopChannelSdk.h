// The channel SDK stand-in of desktop runs: a login that succeeds after half a second and ads
// drawn as placeholders on an engine overlay canvas above every other, kept across scene loads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/sdk/ChannelSdk.h"

namespace engine {

class Button;
class GameObject;
class Text;
class DesktopChannelSdk;

/// Drives the desktop placeholders each frame (splash and rewarded timers); lives on the overlay.
class ChannelAdOverlay : public Behaviour {
 public:
  void Update() override;
  DesktopChannelSdk* owner = nullptr;
};

/// The desktop channel SDK. The placeholders are built on first use under "ChannelSdkOverlay":
/// full-screen panels take every tap while shown, so nothing beneath them is touched.
class DesktopChannelSdk : public ChannelSdk {
 public:
  /// Unscaled seconds: login answer, splash, rewarded countdown, interstitial pause after one closes.
  static constexpr double kLoginSeconds = 0.5;
  static constexpr double kSplashSeconds = 1.0;
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr double kInterstitialPauseSeconds = 3.0;
  /// The overlay canvas's sorting order: above every game canvas.
  static constexpr int kSortingOrder = 32767;

  DesktopChannelSdk();
  ~DesktopChannelSdk() override;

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
  bool IsInterstitialReady() const override;
  bool IsRewardedReady() const override;
  bool IsBigNativeReady() const override;
  void QueryGameDataAddress(const std::string& version) override;
  void SetArchive(const std::string& version, const std::string& text) override;
  void GetArchive(const std::string& version) override;
  void ClearArchive(const std::string& version) override;
  void CustomEvent(const std::string& name) override;
  void CustomEvent(const std::string& key, const std::string& value) override;
  void CheckBlockedWords(const std::string& text) override;
  int ChannelValue() override;

  /// The placeholders (built on first use; empty once destroyed).
  GameObject* overlay();
  GameObject* splash();
  GameObject* banner();
  GameObject* interstitial();
  GameObject* bigNative();
  GameObject* rewarded();
  GameObject* exitDialog();
  /// Their controls: close buttons, and the exit dialog's quit and cancel.
  Button* interstitialClose();
  Button* bigNativeClose();
  Button* rewardedClose();
  Button* exitQuit();
  Button* exitCancel();
  /// The rewarded countdown's label ("5", "4", …).
  Text* rewardedCountdown();

  /// Per-frame work of the overlay.
  void Tick();
  /// The placeholders' controls: close the interstitial or the rewarded video (before its end:
  /// code "0"), quit after the exit confirmation, or stay.
  void CloseInterstitial();
  void CloseRewarded();
  void ConfirmExit();
  void CancelExit();

 private:
  struct Ui;
  Ui& ui();
  bool fullScreenShowing() const;

  std::unique_ptr<Ui> ui_;
  double splashUntil_ = -1;
  double rewardedStart_ = -1;
  double interstitialReadyAt_ = 0;
  bool initReported_ = false;
  std::map<std::string, std::string> archives_;
  std::vector<std::string> blockedWords_{"badword"};
};

}  // namespace engine
