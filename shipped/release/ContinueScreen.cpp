// The pause-state screen, the bindable state and rewarded actions, and the delayed control.
#include "shipped/release/ContinueScreen.h"

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shipped/release/SDKManager.h"

namespace {
// Switches canvases and controls on and off, asks the SDK manager for ads and runs the timed waits
// between them. `PelorinGSPaused` and `WaitShowBtn` start their work each time they are enabled,
// while `EffectChangeGameState` acts when one of its bound methods is called. The components share
// no state beyond the SDK manager. References pass through this helper so that an unset one is
// skipped.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void PelorinGSPaused::OnEnable() {
  SetShown(startCanvas, !gameStart);
  SetShown(hintCanvas, !gameStart);
  SetShown(gameOverCanvas, gameStart);
  // Hidden on every visit, because an earlier continue screen may have left it visible.
  SetShown(tryBtn, false);
  if (!gameStart) return;
  SDKManager::Instance()->HidenBanner();
  SDKManager::Instance()->ShowBigNative();
  StartRoutine(ShowTryCRT());
}

// Changes nothing on screen at once; the flag is read at the next `OnEnable`.
void PelorinGSPaused::GameStart() { gameStart = true; }

engine::Routine PelorinGSPaused::ShowTryCRT() {
  co_await engine::WaitForSecondsRealtime(2.0f);
  SetShown(tryBtn, true);
  // Started only now, so the waits add up: the control appears at 2 s and the interstitial is
  // asked for at 3 s.
  StartRoutine(ShowIntersCRT());
}

engine::Routine PelorinGSPaused::ShowIntersCRT() {
  co_await engine::WaitForSecondsRealtime(1.0f);
  SDKManager::Instance()->ShowInters();
}

// An unset target leaves the state as it is and logs an error that names the object to look at.
void EffectChangeGameState::Execute() {
  if (State* s = GameState.get()) {
    s->ChangeToThisState();
    return;
  }
  engine::Log::Error("EffectChangeGameState - '" + gameObject()->name() + "': GameState is not set", this);
}

void EffectChangeGameState::WatchAdsExecute() {
  // The handler is in place before the video is asked for, so even an immediate result finds it.
  SDKManager::Sdk().rewardedResult.Set(this, [this](const std::string& code) { OnRewarded(code); });
  SDKManager::Instance()->ShowReward();
}

void EffectChangeGameState::OnRewarded(const std::string& code) {
  // Any other code, the empty one included, is dropped without a log line.
  if (code == "1") Execute();
}

void EffectChangeGameState::HideBigNative() {
  SDKManager::Instance()->HideBigNative();
  SDKManager::Instance()->ShowBanner("0");
}

void EffectChangeGameState::ShowBannerAds() { ShowSlider(true); }

// In another scene this returns silently, so a control shared between scenes can stay bound to it.
// In the right scene a missing view or child is an error.
void EffectChangeGameState::ShowSlider(bool show) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->name() != SliderSceneName) return;
  engine::GameObject* view = engine::GameObject::Find(SliderViewName);
  engine::Transform* child = view ? view->transform()->Find(SliderChildName) : nullptr;
  if (!child) {
    engine::Log::Error(std::string("EffectChangeGameState - no \"") + SliderViewName + "\" with a child \"" +
                           SliderChildName + "\" in this scene; the progress canvas is left as it is",
                       this);
    return;
  }
  child->gameObject()->SetActive(show);
}

void WaitShowBtn::OnEnable() {
  SetShown(btn02, false);
  StartRoutine(ShowCRT());
}

engine::Routine WaitShowBtn::ShowCRT() {
  co_await engine::WaitForSecondsRealtime(3.0f);
  SetShown(btn02, true);
}

// Methods are registered by name so that they can be bound to controls; the private routines are
// left out.
ENGINE_REGISTER_TYPE(PelorinGSPaused) {
  using C = PelorinGSPaused;
  type.Base<engine::Behaviour>();
  type.Field("startCanvas", &C::startCanvas);
  type.Field("hintCanvas", &C::hintCanvas);
  type.Field("gameOverCanvas", &C::gameOverCanvas);
  type.Field("tryBtn", &C::tryBtn);
  type.Field("gameStart", &C::gameStart);
  type.Method("GameStart", &C::GameStart);
}
ENGINE_REGISTER_TYPE(EffectChangeGameState) {
  using C = EffectChangeGameState;
  type.Base<engine::Behaviour>();
  type.Field("GameState", &C::GameState);
  type.Method("Execute", &C::Execute);
  type.Method("WatchAdsExecute", &C::WatchAdsExecute);
  type.Method("HideBigNative", &C::HideBigNative);
  type.Method("ShowBannerAds", &C::ShowBannerAds);
  type.Method("ShowSlider", &C::ShowSlider);
}
ENGINE_REGISTER_TYPE(WaitShowBtn) {
  type.Base<engine::Behaviour>();
  type.Field("btn02", &WaitShowBtn::btn02);
}
