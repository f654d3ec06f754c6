// Panels for checking the channel SDK on a device: a tab canvas, login, ads, the other services,
// the example scene's main panel and a tip that can hide itself. They call the facade and its
// callback slots and log what comes back. Developer builds only: they log out, switch accounts
// and wipe the cloud archive.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"

/// Switches between the test panels: each tab button hides every panel of `GamePanel`, then
/// shows its own.
class CanvasManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> GamePanel;
  engine::Ref<engine::Button> LoginButton;
  engine::Ref<engine::GameObject> LoginPanel;
  engine::Ref<engine::Button> AdsButton;
  engine::Ref<engine::GameObject> AdsPanel;
  engine::Ref<engine::Button> OtherMethodsButton;
  engine::Ref<engine::GameObject> OtherMethodsPanel;

  void Start() override;
  void Update() override {}

  /// Hides every panel of `GamePanel`, then shows `panel`.
  void ShowPanel(const engine::Ref<engine::GameObject>& panel);
};

/// Login, logout and account switch, each gated on the SDK's logged-in flag.
class LoginPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> LoginButton;
  engine::Ref<engine::Button> LogoutButton;
  engine::Ref<engine::Button> SwitchAccountButton;

  void Start() override;
  void Update() override {}

  /// The facade's `Login` when not logged in.
  void Login();
  /// `Logout` when logged in.
  void Logout();
  /// `switchAccount` when logged in.
  void SwitchAccount();
};

/// Banner, interstitial, rewarded video and big native ad, and their readiness queries.
class AdsPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> ShowBannerAD;
  engine::Ref<engine::Button> HideBannerAD;
  engine::Ref<engine::Button> GetInterFlag;
  engine::Ref<engine::Button> ShowInterAD;
  engine::Ref<engine::Button> GetRewardADFlag;
  engine::Ref<engine::Button> ShowRewardAD;
  engine::Ref<engine::Button> GetBigNativeAD;
  engine::Ref<engine::Button> ShowBigNativeAD;

  void Start() override;
  void Update() override {}

  void OnShowBanner();
  void OnHideBanner();
  /// The readiness queries: their answers are not used.
  void OnGetInterFlag();
  void OnGetRewardFlag();
  void OnGetBigNativeFlag();
  void OnShowInters();
  /// Assigns the rewarded-video result slot its logging handler, then shows the video.
  void OnShowReward();
  void OnShowBigNative();
};

/// The SDK's other services: the game-data address, the cloud archive, custom events, the
/// blocked-words check and the channel value.
class OtherPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> getQueryGameDateURL;
  engine::Ref<engine::Button> setGameArchive;
  engine::Ref<engine::Button> getGameArchive;
  engine::Ref<engine::Button> clearGameArchive;
  engine::Ref<engine::Button> UmCustomEvent;
  engine::Ref<engine::Button> UmCustomEvents;
  engine::Ref<engine::Button> getBlockedWords;
  engine::Ref<engine::Button> requestChannelValue;

  void Start() override;
  void Update() override {}

  void OnQueryGameDateURL();
  void OnSetGameArchive();
  void OnGetGameArchive();
  void OnClearGameArchive();
  void OnUmCustomEvent();
  void OnUmCustomEvents();
  void OnGetBlockedWords();
  void OnRequestChannelValue();

  /// Logs an archive result: the text, then its "gameArchive" member. A text that is not a JSON
  /// object with that member logs one error in place of the member's two lines.
  static void LogArchiveResult(const std::string& result);

 private:
  void InstallArchiveHandler();
};

/// The example scene's main panel: the login and initialisation slots at start, and buttons
/// for login, exit, the ads and the two example scenes.
class MainPanel : public engine::Behaviour {
 public:
  void Start() override;

  void Login();
  void Exit();
  void ShowRewardVideo();
  void ShowBanner();
  /// `ShowInters`, then logs "mainPanel 显示插屏".
  void ShowInters();
  /// Loads "ExampleAD" asynchronously.
  void GoToADPanel();
  /// Loads "main" at once.
  void BackMainPanel();
};

/// A tip that hides its own object 10 s after `waitHideTips` starts; nothing starts it.
class TipsShow : public engine::Behaviour {
 public:
  void Update() override {}
  engine::Routine waitHideTips();
};
