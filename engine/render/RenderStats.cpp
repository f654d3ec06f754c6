// Live counts of rendering objects per runtime.
#include "engine/render/RenderStats.h"

#include "engine/render/RenderTargets.h"

namespace engine {

// Tallies live objects in a block shared by the service and its counters, so a counter that
// outlives the service can still subtract itself.
RenderStats::RenderStats() : counts(std::make_shared<RenderCounts>()) {}

RenderCounts RenderStats::Current() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return {};
  // The pool's figures are refreshed before the block is copied out.
  if (auto* targets = rt->FindService<RenderTargets>()) targets->Recount();
  return *rt->Service<RenderStats>().counts;
}

namespace detail {

LiveCount::LiveCount(int RenderCounts::*field) : field_(field) {
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    counts_ = rt->Service<RenderStats>().counts;
    ++((*counts_).*field_);
  }
}

LiveCount::~LiveCount() {
  if (counts_) --((*counts_).*field_);
}

}  // namespace detail
}  // namespace engine
