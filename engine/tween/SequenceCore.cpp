// Sequence timelines: placing entries, and playing them forward or backward so that every
// child tween sees its own times and every callback runs once per crossing.
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/Guard.h"

namespace engine::detail {

// Keeps tweens and callbacks in a list sorted by start time and plays them as one tween. Entries
// are added while the sequence is neither started nor nested; each addition stretches the duration
// as needed. During play, Evaluate turns a loop position into a timeline time and splits a loop
// change into separate runs, and Run sends child tweens their local times and fires the callbacks
// passed. The current time and the start-edge flag carry over from one run to the next.
SequenceCore::SequenceCore() { ease = Ease::Linear; }

double SequenceCore::SpanOf(const TweenCore& tween) {
  return static_cast<double>(tween.delay) + tween.TotalDuration();
}

// Guards all timeline edits. A killed sequence refuses silently, while a started or nested one
// logs a warning, because its length and entries are already in use by then.
bool SequenceCore::CanChange(const char* what) const {
  if (killed) return false;
  if (startupDone || parent) {
    Log::Warning(std::string("Sequence: ") + what +
                 " is refused once the sequence has started or been nested.");
    return false;
  }
  return true;
}

bool SequenceCore::AddTween(double start, const std::shared_ptr<TweenCore>& tween, const char* what) {
  if (!CanChange(what)) return false;
  if (!tween || tween->killed) {
    Log::Warning(std::string("Sequence: ") + what + " was given an empty or killed tween.");
    return false;
  }
  // Walks from this sequence up through its parents, so neither the sequence itself nor one that
  // contains it can become its own child.
  for (const TweenCore* p = this; p; p = p->parent) {
    if (p == tween.get()) {
      Log::Warning(std::string("Sequence: ") + what + " cannot put a sequence inside itself.");
      return false;
    }
  }
  if (tween->parent) {
    Log::Warning(std::string("Sequence: ") + what + " was given a tween that already belongs to a sequence.");
    return false;
  }
  if (tween->startupDone) {
    Log::Warning(std::string("Sequence: ") + what + " was given a tween that has already started.");
    return false;
  }
  if (tween->loops < 0) {
    Log::Warning(std::string("Sequence: ") + what +
                 " was given a tween with infinite loops; it plays one loop.");
    // An endless child would give the timeline no finite length, so this must happen before SpanOf
    // is called below.
    tween->loops = 1;
  }
  if (tween->speedBased) {
    Log::Warning(std::string("Sequence: ") + what +
                 " was given a speed-based tween; its speed is used as its duration.");
    tween->speedBased = false;
  }
  if (start < 0.0) start = 0.0;
  tween->parent = this;
  // From here on the child is driven by GotoFromParent in Run, not by its own playing state.
  tween->playing = false;
  Item item;
  item.start = start;
  item.tween = tween;
  // upper_bound finds the place after entries with an equal start, which keeps ties in insertion
  // order. With starts 0, 1, 1, 2, a new entry at 1 goes just before the 2.
  auto at = std::upper_bound(items.begin(), items.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items.insert(at, std::move(item));
  // A tween that ends inside the timeline leaves its length alone: in a 3 s timeline, a 1 s tween
  // at 1 ends at 2, so it stays 3.
  duration = std::max(duration, start + SpanOf(*tween));
  return true;
}

bool SequenceCore::AddCallback(double start, TweenCallback callback, const char* what) {
  if (!CanChange(what)) return false;
  if (start < 0.0) start = 0.0;
  Item item;
  item.start = start;
  item.callback = std::move(callback);
  auto at = std::upper_bound(items.begin(), items.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items.insert(at, std::move(item));
  duration = std::max(duration, start);
  return true;
}

bool SequenceCore::Shift(double seconds, const char* what) {
  if (!CanChange(what)) return false;
  // Written as a negation so that NaN also counts as nothing to shift. The result is still true,
  // which lets callers use a zero shift as a plain permission check.
  if (!(seconds > 0.0)) return true;
  for (Item& i : items) i.start += seconds;
  // Moves along with the entries, so a later Join still lines up with the same tween.
  lastStart += seconds;
  duration += seconds;
  return true;
}

// Maps a position within a loop to timeline seconds. Linear sequences are computed in double,
// avoiding the float that Progress returns. In a 4 s yoyo, local time 1 gives 1 in loop 0, but in
// loop 1 the fraction 0.25 becomes 0.75, which is 3.
double SequenceCore::TimelineTime(const TweenPosition& at) const {
  if (duration <= 0.0) return 0.0;
  if (!curve && ease == Ease::Linear) {
    double f = at.local / duration;
    if (loopType == LoopType::Yoyo && (at.loop & 1)) f = 1.0 - f;
    return f * duration;
  }
  float raw = 0.0f;
  return static_cast<double>(Progress(at, raw)) * duration;
}

double SequenceCore::LoopStart(int loop) const {
  return (loopType == LoopType::Yoyo && (loop & 1)) ? duration : 0.0;
}

double SequenceCore::LoopEnd(int loop) const {
  return (loopType == LoopType::Yoyo && (loop & 1)) ? 0.0 : duration;
}

void SequenceCore::Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) {
  const double target = TimelineTime(to);
  if (to.loop == from.loop || duration <= 0.0) {
    Run(current_, target, forward, fire);
    return;
  }
  // Crossing into another loop: finish the old loop, jump quietly to the new loop's start
  // (a restart loop rewinds its children), then play on to the target.
  if (forward) {
    // In a 4 s restart sequence going from loop 0 to 1, this plays to 4, jumps silently from 4 to
    // 0 and plays on from 0. In a yoyo both edges are 4, so there is no jump.
    const double end = LoopEnd(from.loop), start = LoopStart(to.loop);
    if (!Run(current_, end, true, fire)) return;
    if (start != end && !Run(end, start, false, false)) return;
    Run(start, target, true, fire);
  } else {
    const double start = LoopStart(from.loop), end = LoopEnd(to.loop);
    if (!Run(current_, start, false, fire)) return;
    if (start != end && !Run(start, end, true, false)) return;
    Run(end, target, false, fire);
  }
}

bool SequenceCore::Run(double a, double b, bool forward, bool fire) {
  const std::uint32_t s = stamp;
  // The sign of the movement decides the order of visits; `forward` only settles the case of no
  // movement. In an odd yoyo loop, forward play moves down the timeline and takes the other
  // branch.
  const bool ahead = b > a || (b == a && forward);
  if (ahead) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      if (item.tween) {
        // The child gets time relative to its own start, which may be negative or past its end:
        // with start 2, b = 1 gives -1 and b = 3 gives 1.
        item.tween->GotoFromParent(b - item.start, true, fire);
      } else if (fire && item.callback && item.start <= b &&
                 (item.start > a || (item.start == a && atStartEdge_))) {
        // Calls a copy, so the callable stays valid while it runs whatever happens to its entry.
        TweenCallback fn = item.callback;
        Guarded(target.get(), [&] { fn(); });
      }
      // A changed stamp means that the sequence was moved from inside this call. Going on would
      // overwrite the newer position, so the run stops before setting `current_`.
      if (killed || stamp != s) return false;
    }
    // A silent run that stays at 0 leaves the callbacks at time 0 still due.
    if (fire || b > 0.0) atStartEdge_ = false;
  } else {
    // The index is tested before it is decremented, so entry 0 is visited and the unsigned counter
    // does not wrap inside the loop.
    for (std::size_t i = items.size(); i-- > 0;) {
      Item& item = items[i];
      if (item.tween) {
        item.tween->GotoFromParent(b - item.start, false, fire);
      } else if (fire && item.callback && item.start < a && item.start >= b) {
        TweenCallback fn = item.callback;
        Guarded(target.get(), [&] { fn(); });
      }
      if (killed || stamp != s) return false;
    }
    // Back at the start, the callbacks at time 0 become due again, also after the silent jump of a
    // restart loop.
    if (b <= 0.0) atStartEdge_ = true;
  }
  current_ = b;
  return true;
}

void SequenceCore::OnKilled() {
  for (Item& item : items)
    if (item.tween) item.tween->KillQuietly();
}

}  // namespace engine::detail
