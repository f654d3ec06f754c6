// The release build's one way to the channel SDK: a persistent scene object created on first
// use, mapping the game's request names onto the installed SDK and its ad events onto the bus.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/sdk/ChannelSdk.h"
#include "shipped/release/ClientEvents.h"

/// The channel-SDK facade. Every request of the game goes through `SDKManager::Instance()`;
/// results come through the slots of `Sdk()` (one handler each; assign right before asking).
class SDKManager : public engine::Behaviour, public Pravik::IClientEventListener {
 public:
  /// The live facade; when none lives, a new object "SDKManager" kept across scene loads.
  static engine::Ref<SDKManager> Instance();
  /// The SDK's interface object: its callback slots, readiness queries and the logged-in flag.
  static engine::ChannelSdk& Sdk();

  /// Logs in unless the logged-in flag is set (then only logs that the player is logged in).
  void Login();
  /// Forwarded; the result comes through the logged-out slot.
  void Logout();
  /// Forwarded; the result comes through the account-switched slot.
  void switchAccount();
  void ShowSplash();
  /// Shows the banner; the game always passes "0".
  void ShowBanner(const std::string& text);
  /// Hides the banner.
  void HidenBanner();
  /// Shows an interstitial when one is ready at this moment; otherwise nothing, no retry.
  void ShowInters();
  /// Shows the big native ad when it is ready; otherwise nothing.
  void ShowBigNative();
  void HideBigNative();
  /// When a rewarded video is ready: raises `ReturnGame` on the bus, then shows it. When none
  /// is ready nothing happens and no result comes.
  void ShowReward();
  /// Asks the SDK to end the game.
  void Exit();
  /// Game-data address; result in the address slot.
  void QueryGameDate(const std::string& version);
  /// Cloud archive; results in the archive slot.
  void setGameArchive(const std::string& version, const std::string& text);
  void getGameArchive(const std::string& version);
  void ClearGameArchive(const std::string& version);
  /// Custom analytics events.
  void UmCustomEvent(const std::string& name);
  void UmCustomEvents(const std::string& key, const std::string& value);
  /// Blocked-words check; result in the blocked-words slot.
  void getBlockedWords(const std::string& text);
  /// The channel's integer value.
  int requestChannelValue();

  /// The logged-in flag of the SDK's callback receiver.
  static bool IsLoggedIn();
  static void SetLoggedIn(bool value);

  /// Bus handler for `ReturnGame`: nothing to do.
  void OnClientEventHandler(Pravik::ClientEventType type, const std::vector<engine::Value>& param) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Points the SDK's ad-event observer at this facade (which forwards onto the bus).
  void HookAdEvents();
  bool registered_ = false;
};
