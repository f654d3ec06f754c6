// The installed channel SDK of each runtime and the queue that hands results to a later
// frame's routine pass.
#include "engine/sdk/ChannelSdk.h"

#include <algorithm>

#include "engine/data/Json.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/DesktopChannelSdk.h"

namespace engine {

namespace {

/// The runtime's installed SDK and the routine-pass hook that delivers its results.
struct ChannelSdkService : RuntimeService {
  std::unique_ptr<ChannelSdk> sdk;
  /// Implementations replaced while one of their results ran; freed at the next delivery.
  std::vector<std::unique_ptr<ChannelSdk>> retired;
  int hook = -1;
};

}  // namespace

const char* ChannelAdEventName(ChannelAdEvent event) {
  switch (event) {
    case ChannelAdEvent::BannerShown:
      return "BannerShown";
    case ChannelAdEvent::BannerHidden:
      return "BannerHidden";
    case ChannelAdEvent::InterstitialShown:
      return "InterstitialShown";
    case ChannelAdEvent::RewardedShown:
      return "RewardedShown";
    case ChannelAdEvent::BigNativeShown:
      return "BigNativeShown";
  }
  return "Unknown";
}

ChannelSdk& ChannelSdk::Current() {
  Runtime& rt = Runtime::Current();
  auto& svc = rt.Service<ChannelSdkService>();
  if (!svc.sdk) return Install(rt, std::make_unique<DesktopChannelSdk>());
  return *svc.sdk;
}

ChannelSdk& ChannelSdk::Install(Runtime& runtime, std::unique_ptr<ChannelSdk> sdk) {
  auto& svc = runtime.Service<ChannelSdkService>();
  if (svc.sdk) {
    svc.sdk->DropPending();
    svc.retired.push_back(std::move(svc.sdk));
  }
  svc.sdk = std::move(sdk);
  if (svc.hook < 0) {
    ChannelSdkService* raw = &svc;
    svc.hook = runtime.AddStageHook(FrameStage::Routines, [raw] {
      raw->retired.clear();
      if (raw->sdk) raw->sdk->DeliverDue();
    });
  }
  return *svc.sdk;
}

std::string ChannelSdk::ArchiveJson(const std::string& archive) {
  JsonValue v = JsonValue::Object();
  v.Set("gameArchive", JsonValue(archive));
  return v.Dump();
}

bool ChannelSdk::HoldsBlockedWord(const std::string& text, const std::vector<std::string>& words) {
  for (const auto& w : words)
    if (!w.empty() && text.find(w) != std::string::npos) return true;
  return false;
}

void ChannelSdk::Post(double delaySeconds, std::function<void()> result) {
  Runtime& rt = Runtime::Current();
  pending_.push_back(Pending{rt.frameCount(), rt.unscaledTime() + std::max(0.0, delaySeconds), ++seq_,
                             std::move(result)});
}

void ChannelSdk::DeliverDue() {
  if (pending_.empty()) return;
  Runtime& rt = Runtime::Current();
  const int frame = rt.frameCount();
  const double now = rt.unscaledTime() + 1e-9;
  std::vector<Pending> due;
  std::vector<Pending> rest;
  for (auto& p : pending_) {
    if (frame > p.frame && now >= p.due)
      due.push_back(std::move(p));
    else
      rest.push_back(std::move(p));
  }
  pending_.swap(rest);
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.seq < b.seq;
  });
  // A result may replace this implementation; the rest of its results are then dropped.
  auto& svc = rt.Service<ChannelSdkService>();
  for (auto& p : due) {
    if (svc.sdk.get() != this) break;
    Guarded(nullptr, [&] { p.result(); });
  }
}

}  // namespace engine
