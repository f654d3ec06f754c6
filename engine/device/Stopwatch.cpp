// Stopwatch timing against the configured time source.
#include "engine/device/Stopwatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Sums elapsed milliseconds over start and stop runs, with one time source shared by all
// stopwatches. Start stores a reading and Stop adds the difference from it to the total; a running
// watch adds the open run when read. Switch the source only while no watch runs, or a difference
// mixes two origins.
struct TimeSource {
  bool wallClock = false;
  std::function<double()> test;
};

TimeSource& Source() {
  static TimeSource source;
  return source;
}

}  // namespace

double Stopwatch::NowMs() {
  const TimeSource& s = Source();
  if (s.wallClock) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
  }
  if (!s.test) return 0.0;
  const double value = s.test();
  // An infinite reading would otherwise stay in a watch's total until Reset.
  return std::isfinite(value) ? value : 0.0;
}

Stopwatch Stopwatch::StartNew() {
  Stopwatch watch;
  watch.Start();
  return watch;
}

void Stopwatch::Start() {
  if (running_) return;
  startedAtMs_ = NowMs();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  // A source that steps back adds nothing: readings of 50 then 30 add 0, not -20, so earlier runs
  // are kept.
  accumulatedMs_ += std::max(0.0, NowMs() - startedAtMs_);
  running_ = false;
}

void Stopwatch::Reset() {
  accumulatedMs_ = 0.0;
  running_ = false;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

double Stopwatch::elapsedMillisecondsExact() const {
  double total = accumulatedMs_;
  if (running_) total += std::max(0.0, NowMs() - startedAtMs_);
  return total;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  return static_cast<std::int64_t>(std::floor(elapsedMillisecondsExact()));
}

void Stopwatch::SetTimeSourceForTest(std::function<double()> msNow) { Source().test = std::move(msNow); }
void Stopwatch::UseWallClock(bool useWallClock) { Source().wallClock = useWallClock; }
void Stopwatch::ResetForTest() { Source() = TimeSource(); }

}  // namespace engine
