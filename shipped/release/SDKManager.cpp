// The channel-SDK facade: the game's request names mapped onto the installed SDK, the SDK's ad
// events forwarded onto the client event bus, and the back and home keys on Android.
#include "shipped/release/SDKManager.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace {

/// The live facade of the running game.
struct FacadeCache : engine::RuntimeService {
  // Kept in a service of the runtime and not in a static, so a new runtime begins with an empty
  // reference and `Instance` looks for a facade again.
  engine::Ref<SDKManager> instance;
};

// The switch has no default, so a compiler can warn when an enumerator is added. Until it gets a
// case, such an event leaves the switch and goes out as `ReturnGame`.
Pravik::ClientEventType ToClientEvent(engine::ChannelAdEvent event) {
  switch (event) {
    case engine::ChannelAdEvent::BannerShown:
      return Pravik::ClientEventType::ShowBanner;
    case engine::ChannelAdEvent::BannerHidden:
      return Pravik::ClientEventType::HideBanner;
    case engine::ChannelAdEvent::InterstitialShown:
      return Pravik::ClientEventType::ShowInter;
    case engine::ChannelAdEvent::RewardedShown:
      return Pravik::ClientEventType::ShowVideo;
    case engine::ChannelAdEvent::BigNativeShown:
      return Pravik::ClientEventType::ShowBigNative;
  }
  return Pravik::ClientEventType::ReturnGame;
}

}  // namespace

// Tries three sources in order: the cached reference, a facade already in the scene, then a new
// object. The cache is filled on both later paths, so the search is not repeated while that facade
// lives.
engine::Ref<SDKManager> SDKManager::Instance() {
  auto& cache = engine::Runtime::Current().Service<FacadeCache>();
  if (cache.instance) return cache.instance;
  // Adopts a facade that exists but is not cached yet, for example one placed in a scene whose
  // `Awake` has not run. Without this step a second facade would be created beside it.
  if (SDKManager* found = engine::FindObjectOfType<SDKManager>()) {
    cache.instance = engine::Ref<SDKManager>(found);
    return cache.instance;
  }
  engine::GameObject* go = engine::GameObject::Create("SDKManager");
  engine::DontDestroyOnLoad(go);
  // `Awake` also fills an empty cache with its own component. Whichever store comes first, both
  // refer to this same component.
  cache.instance = engine::Ref<SDKManager>(go->AddComponent<SDKManager>());
  return cache.instance;
}

engine::ChannelSdk& SDKManager::Sdk() { return engine::ChannelSdk::Current(); }

// The flag lives in the SDK object, not in the facade, so it can be read and written without
// creating the scene object.
bool SDKManager::IsLoggedIn() { return Sdk().loggedIn; }
void SDKManager::SetLoggedIn(bool value) { Sdk().loggedIn = value; }

void SDKManager::HookAdEvents() {
  // The handler captures nothing and uses no member of the facade: it translates the event and
  // hands it to whatever bus is current when the event arrives.
  Sdk().adObserver.Set(this, [](engine::ChannelAdEvent event) {
    Pravik::EventManager::Instance()->DispatchClientEvent(ToClientEvent(event));
  });
}

void SDKManager::Awake() {
  auto& cache = engine::Runtime::Current().Service<FacadeCache>();
  // A facade that is already cached keeps its place. The observer is hooked either way, and since
  // forwarding needs no facade state the bus gets the same events from either one.
  if (!cache.instance) cache.instance = engine::Ref<SDKManager>(this);
  HookAdEvents();
}

void SDKManager::Start() {
  Pravik::EventManager::Instance()->RegisterClientEventListener(Pravik::ClientEventType::ReturnGame, this);
  // Records that the listener was added, so a facade destroyed before its `Start` does not try to
  // remove one.
  registered_ = true;
}

void SDKManager::OnDestroy() {
  // `HasInstance` is asked before `Instance`, so a teardown in which the bus is already gone skips
  // the removal.
  if (registered_ && Pravik::EventManager::HasInstance())
    Pravik::EventManager::Instance()->UnRegisterClientEventListener(Pravik::ClientEventType::ReturnGame,
                                                                    this);
  registered_ = false;
}

void SDKManager::Update() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  // Both keys share one condition, so pressing them in the same frame asks for the exit once.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Home))
    Exit();
}

void SDKManager::OnClientEventHandler(Pravik::ClientEventType type, const std::vector<engine::Value>& param) {
}

void SDKManager::Login() {
  // Neither this method nor its log line changes the flag; a second call made while the flag is
  // still clear sends a second login request.
  if (IsLoggedIn()) {
    engine::Log::Info("玩家已经登录");
    return;
  }
  Sdk().Login();
}

void SDKManager::Logout() { Sdk().Logout(); }
void SDKManager::switchAccount() { Sdk().SwitchAccount(); }
void SDKManager::ShowSplash() { Sdk().ShowSplash(); }
void SDKManager::ShowBanner(const std::string& text) { Sdk().ShowBanner(text); }
void SDKManager::HidenBanner() { Sdk().HideBanner(); }

void SDKManager::ShowInters() {
  // Readiness is asked in the same call as the show and is not stored, so an earlier answer cannot
  // be used after it has gone stale.
  if (Sdk().IsInterstitialReady()) Sdk().ShowInterstitial();
}

void SDKManager::ShowBigNative() {
  if (Sdk().IsBigNativeReady()) Sdk().ShowBigNative();
}

void SDKManager::HideBigNative() { Sdk().HideBigNative(); }

void SDKManager::ShowReward() {
  // Leaving before the dispatch keeps `ReturnGame` off the bus when no video will follow.
  if (!Sdk().IsRewardedReady()) return;
  Pravik::EventManager::Instance()->DispatchClientEvent(Pravik::ClientEventType::ReturnGame);
  Sdk().ShowRewarded();
}

void SDKManager::Exit() { Sdk().Exit(); }
// Some request names differ from the SDK's own: this one calls `QueryGameDataAddress`, and
// `HidenBanner` calls `HideBanner`.
void SDKManager::QueryGameDate(const std::string& version) { Sdk().QueryGameDataAddress(version); }
void SDKManager::setGameArchive(const std::string& version, const std::string& text) {
  Sdk().SetArchive(version, text);
}
void SDKManager::getGameArchive(const std::string& version) { Sdk().GetArchive(version); }
void SDKManager::ClearGameArchive(const std::string& version) { Sdk().ClearArchive(version); }
void SDKManager::UmCustomEvent(const std::string& name) { Sdk().CustomEvent(name); }
void SDKManager::UmCustomEvents(const std::string& key, const std::string& value) {
  Sdk().CustomEvent(key, value);
}
void SDKManager::getBlockedWords(const std::string& text) { Sdk().CheckBlockedWords(text); }
int SDKManager::requestChannelValue() { return Sdk().ChannelValue(); }

// Registers the login, ad and exit requests by name. The archive, analytics, address,
// blocked-words and channel-value requests are left out and are called from C++. `ShowBanner` is
// the one registered method that takes an argument.
ENGINE_REGISTER_TYPE(SDKManager) {
  type.Base<engine::Behaviour>();
  type.Method("Login", &SDKManager::Login);
  type.Method("Logout", &SDKManager::Logout);
  type.Method("switchAccount", &SDKManager::switchAccount);
  type.Method("ShowSplash", &SDKManager::ShowSplash);
  type.Method("ShowBanner", &SDKManager::ShowBanner);
  type.Method("HidenBanner", &SDKManager::HidenBanner);
  type.Method("ShowInters", &SDKManager::ShowInters);
  type.Method("ShowBigNative", &SDKManager::ShowBigNative);
  type.Method("HideBigNative", &SDKManager::HideBigNative);
  type.Method("ShowReward", &SDKManager::ShowReward);
  type.Method("Exit", &SDKManager::Exit);
}
