// The release boot's login handlers and the splash-ad component.
#include "shipped/release/FirstIn.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "shipped/release/SDKManager.h"

// Shows the splash, asks for a login and enters the game once the login succeeds. The handlers are
// set in `Awake` so that they are ready before `Start` asks for the login. The logged-in flag kept
// by `SDKManager` links the steps: success sets it, a logout or account switch clears it, and
// `Start` reads it.
void FirstIn::Awake() {
  SDKManager::Instance()->ShowSplash();
  engine::ChannelSdk& sdk = SDKManager::Sdk();
  sdk.loginSucceeded.Set(this, [this] { OnLoginSucceeded(); });
  sdk.loginFailed.Set(this, [this] { OnLoginFailed(); });
  sdk.initialized.Set(this, [this] { OnInitialized(); });
  sdk.initFailed.Set(this, [this] { OnInitFailed(); });
  sdk.accountSwitched.Set(this, [this] { OnAccountSwitched(); });
  sdk.loggedOut.Set(this, [this] { OnLoggedOut(); });
}

void FirstIn::Start() {
  // With a login already made, no second one is asked for and the object is not kept across
  // scenes.
  if (SDKManager::IsLoggedIn()) return;
  SDKManager::Instance()->Login();
  // Kept so that its handlers still answer a login that ends after a scene change.
  engine::DontDestroyOnLoad(gameObject());
}

void FirstIn::OnLoginSucceeded() {
  engine::Log::Info("登录成功,进入游戏...");
  engine::Log::Info("Login successful, enter the game...");
  engine::SceneManager::LoadScene(1);
  SDKManager::SetLoggedIn(true);
}

// Only reports: the scene and the flag stay as they are, and no new attempt is started.
void FirstIn::OnLoginFailed() {
  engine::Log::Error("登录失败！");
  engine::Log::Error("Login failed!");
}

void FirstIn::OnInitialized() {
  engine::Log::Info("初始化成功，登录游戏");
  engine::Log::Info("SDK Initialization succeeded. Login to the game");
}

void FirstIn::OnInitFailed() {
  engine::Log::Error("SDK初始化失败！");
  engine::Log::Error("SDK initialization failed!");
}

void FirstIn::OnAccountSwitched() {
  engine::Log::Error("切换账号成功！");
  engine::Log::Error("Account switching succeeded");
  // The current scene stays loaded; the cleared flag takes effect when a `FirstIn` next starts.
  SDKManager::SetLoggedIn(false);
}

void FirstIn::OnLoggedOut() {
  engine::Log::Error("登出账号成功！");
  engine::Log::Error("Account logout succeeded");
  SDKManager::SetLoggedIn(false);
}

void StartAds::Start() { SDKManager::Instance()->ShowSplash(); }

ENGINE_REGISTER_TYPE(FirstIn) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(StartAds) { type.Base<engine::Behaviour>(); }
