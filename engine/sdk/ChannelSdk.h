// The channel SDK as the game sees it: login, ads, exit and the test-panel services, with
// one-handler callback slots and an ad-event observer. Implementations are runtime services.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Runtime;

/// Ads an implementation reports to the ad-event observer when it shows or hides them.
enum class ChannelAdEvent { BannerShown, BannerHidden, InterstitialShown, RewardedShown, BigNativeShown };

/// The event's name ("BannerShown", …), for traces and logs.
const char* ChannelAdEventName(ChannelAdEvent event);

/// One callback slot: holds one handler, and assigning replaces it. A handler given with an
/// owner is held weakly: once the owner is destroyed the slot calls nothing.
template <class... Args>
class ChannelSlot {
 public:
  using Handler = std::function<void(Args...)>;

  /// Replaces the handler with one that lives as long as the program (no owner).
  void Set(Handler handler) {
    handler_ = std::move(handler);
    owner_ = Ref<Object>();
    owned_ = false;
  }
  /// Replaces the handler with one bound to `owner` (a component or object), held weakly.
  void Set(const Object* owner, Handler handler) {
    handler_ = std::move(handler);
    owner_ = Ref<Object>(const_cast<Object*>(owner));
    owned_ = owner != nullptr;
  }
  /// Empties the slot.
  void Clear() {
    handler_ = nullptr;
    owner_ = Ref<Object>();
    owned_ = false;
  }
  /// True when a handler is held and its owner (if any) still lives.
  bool IsSet() const { return handler_ && (!owned_ || owner_); }
  /// Calls the handler, if any, through the callback guard with its owner as context. A handler
  /// may assign this slot again while it runs.
  void Call(Args... args) const {
    if (!IsSet()) return;
    Handler copy = handler_;  // the handler may replace itself
    const Object* context = owner_.get();
    Guarded(context, [&] { copy(args...); });
  }

 private:
  Handler handler_;
  Ref<Object> owner_;
  bool owned_ = false;
};

/// The channel SDK interface. Results never arrive inside the request call: they come in the
/// routine pass of a later frame (by default the next one), on the main thread.
class ChannelSdk {
 public:
  virtual ~ChannelSdk() = default;

  /// The implementation installed in the current runtime (the desktop one when none was installed).
  static ChannelSdk& Current();
  /// The installed implementation if it is a `T`, else null.
  template <class T>
  static T* CurrentAs() {
    return dynamic_cast<T*>(&Current());
  }
  /// Installs `sdk` into `runtime`, replacing (and dropping the pending results of) the previous one.
  static ChannelSdk& Install(Runtime& runtime, std::unique_ptr<ChannelSdk> sdk);

  // ---- login ----
  /// Asks for a login; the result comes through `loginSucceeded` or `loginFailed`.
  virtual void Login() = 0;
  /// Logs out; the result comes through `loggedOut`.
  virtual void Logout() = 0;
  /// Switches account; the result comes through `accountSwitched`.
  virtual void SwitchAccount() = 0;

  // ---- ads ----
  virtual void ShowSplash() = 0;
  /// Shows the banner (`position` is the channel's placement text, "0" in this game).
  virtual void ShowBanner(const std::string& position) = 0;
  virtual void HideBanner() = 0;
  /// Shows an interstitial (callers check `IsInterstitialReady` first).
  virtual void ShowInterstitial() = 0;
  virtual void ShowBigNative() = 0;
  virtual void HideBigNative() = 0;
  /// Shows a rewarded video; the result code comes through `rewardedResult`.
  virtual void ShowRewarded() = 0;
  /// Asks to end the game (the channel's exit dialog).
  virtual void Exit() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual bool IsBigNativeReady() const = 0;

  // ---- services of the test panels ----
  /// Result through `addressResult`.
  virtual void QueryGameDataAddress(const std::string& version) = 0;
  /// Results of the three archive requests through `archiveResult` (JSON with "gameArchive").
  virtual void SetArchive(const std::string& version, const std::string& text) = 0;
  virtual void GetArchive(const std::string& version) = 0;
  virtual void ClearArchive(const std::string& version) = 0;
  virtual void CustomEvent(const std::string& name) = 0;
  virtual void CustomEvent(const std::string& key, const std::string& value) = 0;
  /// Result through `blockedWordsResult`.
  virtual void CheckBlockedWords(const std::string& text) = 0;
  /// The channel's integer value.
  virtual int ChannelValue() = 0;

  /// The logged-in flag: false when the runtime starts; the game's login handlers set and clear
  /// it. It only tells whether a login was asked for and answered; it proves no identity.
  bool loggedIn = false;

  // ---- callback slots: one handler each, the last assignment wins ----
  ChannelSlot<> initialized;
  ChannelSlot<> initFailed;
  ChannelSlot<> loginSucceeded;
  ChannelSlot<> loginFailed;
  ChannelSlot<> accountSwitched;
  ChannelSlot<> loggedOut;
  /// The rewarded video's result code: "1" watched to the end, anything else no reward.
  ChannelSlot<std::string> rewardedResult;
  ChannelSlot<std::string> addressResult;
  /// A JSON text whose "gameArchive" member is the archive.
  ChannelSlot<std::string> archiveResult;
  /// (request succeeded, text holds blocked words).
  ChannelSlot<bool, bool> blockedWordsResult;
  /// The one ad-event observer: hears each ad shown or hidden by the implementation.
  ChannelSlot<ChannelAdEvent> adObserver;

  /// Delivers due results; run by the runtime's routine pass.
  void DeliverDue();
  /// Results waiting for a later frame.
  int pendingCount() const { return static_cast<int>(pending_.size()); }

 protected:
  /// Queues `result` for the routine pass of a later frame, once `delaySeconds` of unscaled
  /// time have passed since now (never in the current frame).
  void Post(double delaySeconds, std::function<void()> result);
  /// Drops every queued result.
  void DropPending() { pending_.clear(); }
  /// Tells the ad-event observer.
  void RaiseAd(ChannelAdEvent event) { adObserver.Call(event); }
  /// The archive result text for `archive`: {"gameArchive": archive}.
  static std::string ArchiveJson(const std::string& archive);
  /// True when `text` holds one of `words` (byte-wise, case as given).
  static bool HoldsBlockedWord(const std::string& text, const std::vector<std::string>& words);

 private:
  struct Pending {
    int frame;
    double due;
    std::uint64_t seq;
    std::function<void()> result;
  };
  std::vector<Pending> pending_;
  std::uint64_t seq_ = 0;
};

}  // namespace engine
