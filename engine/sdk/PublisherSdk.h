// Stand-in for the publisher's ads and analytics SDKs: it records every call the publisher
// managers make (message texts included) and answers availability and cohort queries.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

/// One per runtime. It writes no log line and calls nobody back: results reach the game only
/// through the managers' own callback entry points, which tests call directly.
class PublisherSdk : public RuntimeService {
 public:
  /// The stand-in of the current runtime (a fresh runtime has a fresh one).
  static PublisherSdk& Current() { return Runtime::Current().Service<PublisherSdk>(); }

  /// A rewarded video is always available unless a test clears this.
  bool rewardedVideoAvailable = true;
  /// The cohort name the SDK reports; empty unless a test sets one.
  std::string cohortName;
  /// The calls in order, e.g. "ShowBanner", "Event(Session:1:Started 0)".
  std::vector<std::string> calls;

  /// Records one call.
  void Record(std::string call) { calls.push_back(std::move(call)); }
  /// The calls joined by " | " (texts may hold spaces).
  std::string CallsText() const {
    std::string out;
    for (const auto& c : calls) {
      if (!out.empty()) out += " | ";
      out += c;
    }
    return out;
  }
};

}  // namespace engine
