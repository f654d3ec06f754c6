// The desktop channel SDK: timed login, in-memory services and placeholder ads on an overlay
// canvas that sorts above every game canvas and takes the taps of full-screen ads.
#include "engine/sdk/DesktopChannelSdk.h"

#include <cmath>

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Requests take one of two routes: some queue an answer with `Post` for a later frame, others
// switch placeholder panels on or off at once and raise ad events directly. `ui()` builds the
// panels together and hands out their references. The overlay component calls `Tick` from its
// `Update`, which ends the splash and the rewarded video by unscaled time. Button taps come back
// through the same component's `owner` pointer. A negative `splashUntil_` or `rewardedStart_`
// means that timer is idle.
double Now() { return Runtime::Current().unscaledTime(); }

// The pivot is fixed at the centre, so `anchoredPosition` places the middle of the rectangle.
// Where the two anchors differ on an axis, `sizeDelta` is added to the stretched length, so zero
// fills the parent on that axis.
RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                    Vector2 sizeDelta) {
  RectTransform* rt = RectTransform::Ensure(go);
  rt->set_anchorMin(anchorMin);
  rt->set_anchorMax(anchorMax);
  rt->set_pivot(Vector2(0.5f, 0.5f));
  rt->set_sizeDelta(sizeDelta);
  rt->set_anchoredPosition(anchoredPosition);
  return rt;
}

/// A panel under `parent`; full screen ones take every tap that lands on them.
GameObject* Panel(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 sizeDelta, Color colour, bool takesTaps) {
  GameObject* go = GameObject::Create(name, parent);
  Rect(go, anchorMin, anchorMax, Vector2(), sizeDelta);
  auto* image = go->AddComponent<Image>();
  image->set_color(colour);
  image->set_raycastTarget(takesTaps);
  return go;
}

// Stretches over the parent's width in a strip 120 high around its middle. Raycasts are off so the
// text itself never receives a tap.
Text* Label(const std::string& name, Transform* parent, const std::string& text) {
  GameObject* go = GameObject::Create(name, parent);
  Rect(go, Vector2(0, 0.5f), Vector2(1, 0.5f), Vector2(), Vector2(0, 120));
  auto* label = go->AddComponent<Text>();
  label->set_text(text);
  label->set_raycastTarget(false);
  return label;
}

// `name` serves as both the object name and the caption. `action` gets the SDK looked up at click
// time instead of one captured here, so a button that outlives its SDK does nothing.
Button* Control(const std::string& name, Transform* parent, Vector2 anchoredPosition,
                ChannelAdOverlay* overlay, void (*action)(DesktopChannelSdk&)) {
  GameObject* go = GameObject::Create(name, parent);
  Rect(go, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), anchoredPosition, Vector2(360, 140));
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  // The control dies with the overlay, and the overlay forgets a replaced SDK. The action is a
  // plain function: the sanitizer build misreads calls through pointers to members.
  button->onClick.AddListener([overlay = Ref<ChannelAdOverlay>(overlay), action] {
    if (overlay && overlay->owner) action(*overlay->owner);
  });
  Label("Label", go->transform(), name);
  return button;
}

}  // namespace

void ChannelAdOverlay::Update() {
  if (owner) owner->Tick();
}

// Holds references only, since the scene owns the objects. A reference turns empty when its object
// is destroyed, which is how `ui()` notices that it has to build again.
struct DesktopChannelSdk::Ui {
  Ref<GameObject> root;
  Ref<ChannelAdOverlay> overlay;
  Ref<GameObject> splash, banner, interstitial, bigNative, rewarded, exitDialog;
  Ref<Button> interstitialClose, bigNativeClose, rewardedClose, exitQuit, exitCancel;
  Ref<Text> countdown;
};

// Defined here and not in the header because `ui_` points to `Ui`, which is a complete type only
// in this file. The destructor is here for the same reason.
DesktopChannelSdk::DesktopChannelSdk() = default;

DesktopChannelSdk::~DesktopChannelSdk() {
  // The overlay object is not destroyed with the SDK, so its back pointer must be cleared or the
  // next `Update` or tap would use a dead SDK. `ui_` is null if no placeholder was ever built.
  if (ui_ && ui_->overlay) ui_->overlay->owner = nullptr;
}

DesktopChannelSdk::Ui& DesktopChannelSdk::ui() {
  if (!ui_) ui_ = std::make_unique<Ui>();
  Ui& u = *ui_;
  // Only the root and the overlay component are tested. Panels should therefore be hidden, not
  // destroyed one by one, because a single missing panel does not trigger a rebuild.
  if (u.root && u.overlay) return u;
  GameObject* root = GameObject::Create("ChannelSdkOverlay");
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(kSortingOrder);
  // The placeholders are laid out for a 1080 x 1920 screen; on any other (a smaller window) they scale
  // with it, so their close controls stay on the screen.
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution(Vector2(1080, 1920));
  // Expand uses the smaller of the two screen ratios, so the canvas is never smaller than the
  // reference. A 540 x 1200 window gives min(0.5, 0.625) = 0.5 and a canvas of 1080 x 2400. The
  // close buttons reach down to -670 from the centre, and the lower edge is at least 960 away.
  scaler->set_screenMatchMode(ScreenMatchMode::Expand);
  // The placeholders' controls work in scenes without an event system of their own.
  root->AddComponent<EventSystem>();
  auto* overlay = root->AddComponent<ChannelAdOverlay>();
  overlay->owner = this;
  u.root = root;
  u.overlay = overlay;
  Transform* t = root->transform();
  const Vector2 full0(0, 0), full1(1, 1);

  u.splash = Panel("Splash", t, full0, full1, Vector2(), Color(1, 1, 1, 1), true);
  Label("Title", u.splash->transform(), "Splash");

  u.banner =
      Panel("Banner", t, Vector2(0, 0), Vector2(1, 0), Vector2(0, 160), Color(0.2f, 0.2f, 0.2f, 1), false);
  // The banner is 160 high with a centred pivot, so raising it by 80 puts its lower edge exactly
  // on the bottom of the screen.
  RectTransform::Ensure(u.banner.get())->set_anchoredPosition(Vector2(0, 80));
  Label("Title", u.banner->transform(), "Banner");

  u.interstitial = Panel("Interstitial", t, full0, full1, Vector2(), Color(0, 0, 0, 0.9f), true);
  Label("Title", u.interstitial->transform(), "Interstitial");
  u.interstitialClose = Control("Close", u.interstitial->transform(), Vector2(0, -600), overlay,
                                [](DesktopChannelSdk& sdk) { sdk.CloseInterstitial(); });

  u.bigNative = Panel("BigNative", t, full0, full1, Vector2(), Color(0, 0, 0, 0.9f), true);
  Label("Title", u.bigNative->transform(), "Big native");
  u.bigNativeClose = Control("Close", u.bigNative->transform(), Vector2(0, -600), overlay,
                             [](DesktopChannelSdk& sdk) { sdk.HideBigNative(); });

  u.rewarded = Panel("Rewarded", t, full0, full1, Vector2(), Color(0, 0, 0, 0.95f), true);
  Label("Title", u.rewarded->transform(), "Rewarded");
  u.countdown = Label("Countdown", u.rewarded->transform(), "");
  // Moves the countdown clear of the title: the title covers -60 to 60 around the centre, the
  // countdown 140 to 260.
  RectTransform::Ensure(u.countdown->gameObject())->set_anchoredPosition(Vector2(0, 200));
  u.rewardedClose = Control("Close", u.rewarded->transform(), Vector2(0, -600), overlay,
                            [](DesktopChannelSdk& sdk) { sdk.CloseRewarded(); });

  u.exitDialog = Panel("ExitDialog", t, full0, full1, Vector2(), Color(0, 0, 0, 0.8f), true);
  Label("Title", u.exitDialog->transform(), "Quit the game?");
  // The two buttons are 360 wide, so Quit covers -400 to -40 and Cancel 40 to 400, leaving a gap
  // of 80.
  u.exitQuit = Control("Quit", u.exitDialog->transform(), Vector2(-220, -300), overlay,
                       [](DesktopChannelSdk& sdk) { sdk.ConfirmExit(); });
  u.exitCancel = Control("Cancel", u.exitDialog->transform(), Vector2(220, -300), overlay,
                         [](DesktopChannelSdk& sdk) { sdk.CancelExit(); });

  // Everything starts hidden, because merely asking for a placeholder can trigger the build and
  // must not put a full-screen panel over the game.
  for (auto* go : {u.splash.get(), u.banner.get(), u.interstitial.get(), u.bigNative.get(), u.rewarded.get(),
                   u.exitDialog.get()})
    go->SetActive(false);
  return u;
}

// These getters go through `ui()`, so a rebuild may happen in any of them. Fetch the pointer again
// when needed instead of keeping it across frames.
GameObject* DesktopChannelSdk::overlay() { return ui().root.get(); }
GameObject* DesktopChannelSdk::splash() { return ui().splash.get(); }
GameObject* DesktopChannelSdk::banner() { return ui().banner.get(); }
GameObject* DesktopChannelSdk::interstitial() { return ui().interstitial.get(); }
GameObject* DesktopChannelSdk::bigNative() { return ui().bigNative.get(); }
GameObject* DesktopChannelSdk::rewarded() { return ui().rewarded.get(); }
GameObject* DesktopChannelSdk::exitDialog() { return ui().exitDialog.get(); }
Button* DesktopChannelSdk::interstitialClose() { return ui().interstitialClose.get(); }
Button* DesktopChannelSdk::bigNativeClose() { return ui().bigNativeClose.get(); }
Button* DesktopChannelSdk::rewardedClose() { return ui().rewardedClose.get(); }
Button* DesktopChannelSdk::exitQuit() { return ui().exitQuit.get(); }
Button* DesktopChannelSdk::exitCancel() { return ui().exitCancel.get(); }
Text* DesktopChannelSdk::rewardedCountdown() { return ui().countdown.get(); }

void DesktopChannelSdk::Tick() {
  Ui& u = ui();
  const double now = Now();
  // The 1e-9 absorbs rounding in the time sums, so a splash due at 3.0 still ends in a frame that
  // computes a hair less.
  if (splashUntil_ >= 0 && now + 1e-9 >= splashUntil_) {
    splashUntil_ = -1;
    u.splash->SetActive(false);
  }
  if (rewardedStart_ >= 0) {
    const double left = kRewardedSeconds - (now - rewardedStart_);
    // `CloseRewarded` measures the elapsed time with the same tolerance, so a video that runs out
    // here counts as watched.
    if (left <= 1e-9) {
      CloseRewarded();
    } else {
      // Rounds up, so 1.2 seconds in, 3.8 are left and the label reads "4". Taking off 1e-9 first
      // keeps a value just above 4 from showing "5". The label never reads "0", since that case
      // closes the video.
      u.countdown->set_text(std::to_string(static_cast<int>(std::ceil(left - 1e-9))));
    }
  }
}

// The first login of this instance also reports `initialized`. That result has the earlier due
// time, so it is delivered before `loginSucceeded` even if one long frame makes both due together.
// Each call queues its own success.
void DesktopChannelSdk::Login() {
  if (!initReported_) {
    initReported_ = true;
    Post(0, [this] { initialized.Call(); });
  }
  Post(kLoginSeconds, [this] { loginSucceeded.Call(); });
}

void DesktopChannelSdk::Logout() {
  Post(0, [this] { loggedOut.Call(); });
}

// The switch is reported in the next frame and the new login half a second after the request, so
// handlers see the two in that order.
void DesktopChannelSdk::SwitchAccount() {
  Post(0, [this] { accountSwitched.Call(); });
  Post(kLoginSeconds, [this] { loginSucceeded.Call(); });
}

void DesktopChannelSdk::ShowSplash() {
  Ui& u = ui();
  u.splash->SetActive(true);
  // Showing the splash again while it is up restarts its full time.
  splashUntil_ = Now() + kSplashSeconds;
}

// `position` has no effect here. The observer is called inside this request, after the panel is
// active, and a repeated call raises the event again.
void DesktopChannelSdk::ShowBanner(const std::string& position) {
  ui().banner->SetActive(true);
  RaiseAd(ChannelAdEvent::BannerShown);
}

void DesktopChannelSdk::HideBanner() {
  ui().banner->SetActive(false);
  RaiseAd(ChannelAdEvent::BannerHidden);
}

// Reads `ui_` directly so that a readiness query never builds the overlay; with no overlay,
// nothing is showing. The splash, the banner and the exit dialog do not count.
bool DesktopChannelSdk::fullScreenShowing() const {
  if (!ui_ || !ui_->root) return false;
  return (ui_->interstitial && ui_->interstitial->activeSelf()) ||
         (ui_->rewarded && ui_->rewarded->activeSelf()) || (ui_->bigNative && ui_->bigNative->activeSelf());
}

bool DesktopChannelSdk::IsInterstitialReady() const {
  return !fullScreenShowing() && Now() + 1e-9 >= interstitialReadyAt_;
}
bool DesktopChannelSdk::IsRewardedReady() const { return !fullScreenShowing(); }
bool DesktopChannelSdk::IsBigNativeReady() const { return !fullScreenShowing(); }

// Checks readiness itself, so a call at the wrong time shows nothing and raises no event.
void DesktopChannelSdk::ShowInterstitial() {
  if (!IsInterstitialReady()) return;
  ui().interstitial->SetActive(true);
  RaiseAd(ChannelAdEvent::InterstitialShown);
}

void DesktopChannelSdk::CloseInterstitial() {
  Ui& u = ui();
  // Without this test, a second close would start the pause over.
  if (!u.interstitial->activeSelf()) return;
  u.interstitial->SetActive(false);
  interstitialReadyAt_ = Now() + kInterstitialPauseSeconds;
}

void DesktopChannelSdk::ShowBigNative() {
  if (!IsBigNativeReady()) return;
  ui().bigNative->SetActive(true);
  RaiseAd(ChannelAdEvent::BigNativeShown);
}

// Also the action of the panel's close button. It raises no event and starts no pause.
void DesktopChannelSdk::HideBigNative() { ui().bigNative->SetActive(false); }

void DesktopChannelSdk::ShowRewarded() {
  if (!IsRewardedReady()) return;  // no video, no callback
  Ui& u = ui();
  u.rewarded->SetActive(true);
  rewardedStart_ = Now();
  // Set at once because the label still holds the text of the previous video until the next
  // `Tick`.
  u.countdown->set_text(std::to_string(static_cast<int>(kRewardedSeconds)));
  RaiseAd(ChannelAdEvent::RewardedShown);
}

// Reached from both the close button and `Tick`. Resetting `rewardedStart_` makes a second call
// return early, so one video yields one result. Closing after 3 of the 5 seconds posts "0".
void DesktopChannelSdk::CloseRewarded() {
  Ui& u = ui();
  if (rewardedStart_ < 0) return;
  const bool watched = Now() - rewardedStart_ + 1e-9 >= kRewardedSeconds;
  rewardedStart_ = -1;
  u.rewarded->SetActive(false);
  const std::string code = watched ? "1" : "0";
  Post(0, [this, code] { rewardedResult.Call(code); });
}

// Only opens the dialog; nothing is posted. The game goes on until `ConfirmExit` runs.
void DesktopChannelSdk::Exit() { ui().exitDialog->SetActive(true); }

void DesktopChannelSdk::ConfirmExit() {
  ui().exitDialog->SetActive(false);
  Application::Quit();
}

void DesktopChannelSdk::CancelExit() { ui().exitDialog->SetActive(false); }

void DesktopChannelSdk::QueryGameDataAddress(const std::string& version) {
  const std::string address = "http://127.0.0.1/gamedata/" + version;
  Post(0, [this, address] { addressResult.Call(address); });
}

// The text is stored before the answer is queued, so a `GetArchive` made right after this call
// already finds it. Archives last only as long as this SDK object.
void DesktopChannelSdk::SetArchive(const std::string& version, const std::string& text) {
  archives_[version] = text;
  Post(0, [this, text] { archiveResult.Call(ArchiveJson(text)); });
}

// An unknown version is answered with an empty archive, not with a failure. The text is copied
// now, so a later `SetArchive` does not change this answer.
void DesktopChannelSdk::GetArchive(const std::string& version) {
  auto it = archives_.find(version);
  const std::string text = it == archives_.end() ? std::string() : it->second;
  Post(0, [this, text] { archiveResult.Call(ArchiveJson(text)); });
}

void DesktopChannelSdk::ClearArchive(const std::string& version) {
  archives_.erase(version);
  Post(0, [this] { archiveResult.Call(ArchiveJson("")); });
}

void DesktopChannelSdk::CustomEvent(const std::string& name) {}
void DesktopChannelSdk::CustomEvent(const std::string& key, const std::string& value) {}

// The check runs now and only its outcome is queued. The first argument is always true, as this
// request cannot fail here. Matching respects case: "a badword" gives (true, true), "a BadWord"
// gives (true, false).
void DesktopChannelSdk::CheckBlockedWords(const std::string& text) {
  const bool blocked = HoldsBlockedWord(text, blockedWords_);
  Post(0, [this, blocked] { blockedWordsResult.Call(true, blocked); });
}

int DesktopChannelSdk::ChannelValue() { return 0; }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ChannelAdOverlay) { type.Base<engine::Behaviour>(); }
