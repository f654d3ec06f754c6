// The shared timeline of every tween: delay, loops, direction, callbacks and controls.
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/log/Guard.h"

namespace engine::detail {
namespace {
// Tolerance for landing exactly on a loop boundary after accumulating frame times.
constexpr double kLoopEpsilon = 1e-9;
}  // namespace

// Allocated on first use, so a tween without callbacks keeps the pointer null and the code that
// raises them tests it first.
TweenCallbacks& TweenCore::Callbacks() {
  if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
  return *callbacks;
}

// Splits a position into a zero-based loop and the time inside it. With a duration of 2 and 3
// loops, position 5 is loop 2 at 1; position 6 stays in loop 2 at 2, with 3 completions.
TweenPosition TweenCore::Locate(double position, bool atEnd, int& completions) const {
  TweenPosition at;
  at.atEnd = atEnd;
  if (duration <= 0.0) {
    completions = atEnd ? 1 : 0;
    return at;
  }
  const double d = duration;
  // The tolerance lets summed frame times that fall just short of a boundary count as having
  // reached it; `local` can then come out slightly negative, hence the clamp below.
  double n = std::floor(position / d + kLoopEpsilon);
  completions = (loops >= 0 && position >= d * loops) ? loops : static_cast<int>(n);
  double local = position - n * d;
  if (local < 0.0) local = 0.0;
  if (local > d) local = d;
  if (loops >= 0 && n >= loops) {
    n = loops - 1;
    local = d;
  } else if (atEnd && n > 0 && local <= kLoopEpsilon * d) {
    // A boundary that is also the end belongs to the loop just finished: position 4 with duration
    // 2 becomes loop 1 at 2, not loop 2 at 0. Infinite loops ended by `Complete` rely on this.
    n -= 1;
    local = d;
  }
  at.loop = static_cast<int>(n);
  at.local = local;
  return at;
}

void TweenCore::ResetToStart() {
  elapsed = 0.0;
  complete = false;
  at_ = TweenPosition();
  completions_ = 0;
}

float TweenCore::CurveEase(float t) const {
  const auto& keys = curve->keys();
  if (keys.empty()) return 0.0f;
  float t0 = keys.front().time, t1 = keys.back().time;
  // Keys spanning times 1 to 3 are sampled at 2 when t is 0.5.
  return curve->Evaluate(t0 + (t1 - t0) * t);
}

// Returns false when the callback killed the tween or used a control that raises `stamp` (Restart,
// Rewind, Complete, Goto); callers then stop, since their saved state is out of date.
bool TweenCore::Fire(TweenCallback TweenCallbacks::*slot, std::uint32_t expectedStamp) {
  if (callbacks && callbacks.get()->*slot) {
    TweenCallback fn = callbacks.get()->*slot;  // a callback may replace itself
    Guarded(target.get(), [&] { fn(); });
  }
  return !killed && stamp == expectedStamp;
}

bool TweenCore::Locked(const char* what) const {
  if (killed) return true;
  if (parent) {
    Log::Warning(std::string("Tween: ") + what +
                 " is ignored on a tween inside a sequence; control the sequence instead.");
    return true;
  }
  return false;
}

bool TweenCore::DoStartup() {
  startupDone = true;
  if (TargetDead() || !Startup()) {
    KillQuietly();
    return false;
  }
  if (speedBased) {
    double speed = duration;
    double change = ChangeMagnitude();
    if (!(speed > 0.0f)) {
      Log::Warning("Tween: a speed-based tween needs a speed above 0; it completes at once.");
      duration = 0.0;
    } else {
      // A change of 10 at speed 5 gives 2 seconds. The flag is cleared afterwards because
      // `duration` now holds seconds.
      duration = change / speed;
    }
    speedBased = false;
  }
  inverseDuration_ = duration > 0.0 ? 1.0 / duration : 0.0;
  return true;
}

// Moves the playhead, writes the value, then raises callbacks when `fire` is set. `nested` leaves
// stopping and killing to the sequence; `markEnd` forces completion where the position alone
// cannot, as with infinite loops.
void TweenCore::MoveTo(double position, bool forward, bool fire, bool nested, bool markEnd) {
  const double oldPosition = elapsed;
  const bool oldComplete = complete;
  const TweenPosition from = at_;
  const int oldCompletions = completions_;

  if (duration <= 0.0) {
    elapsed = 0.0;
    complete = forward;
    at_ = Locate(elapsed, complete, completions_);
  } else {
    const double total = TotalDuration();
    // Written as a negated test so that a NaN position also becomes 0.
    if (!(position > 0.0)) position = 0.0;
    if (position > total) position = total;
    const double local = at_.local + (position - oldPosition);
    elapsed = position;
    if (position < oldPosition) complete = false;
    if (loops >= 0 && position >= total) complete = true;
    if (markEnd) complete = true;
    // Most updates stay inside the current loop: move within it without re-deriving the loop.
    if (!complete && !oldComplete && local > 0.0 && local < duration && position < total) {
      at_.local = local;
    } else {
      at_ = Locate(elapsed, complete, completions_);
    }
  }

  Evaluate(at_, from, forward, fire);
  if (!fire || killed) return;

  const std::uint32_t s = stamp;
  if (callbacks && !Fire(&TweenCallbacks::onUpdate, s)) return;
  // One call per loop finished: with duration 2, a step from 0.5 to 4.5 raises it twice.
  for (int i = std::abs(completions_ - oldCompletions); i > 0; --i)
    if (!Fire(&TweenCallbacks::onStepComplete, s)) return;

  if (complete && !oldComplete && forward) {
    // Cleared before the callback, so that `playing` afterwards shows whether the callback started
    // the tween again.
    if (!nested) playing = false;
    if (!Fire(&TweenCallbacks::onComplete, s)) return;
    // A completion callback that played the tween again (Restart, PlayBackwards) keeps it alive.
    if (!nested && autoKill && complete && !playing) Kill(false);
  } else if (!forward && !complete && elapsed <= 0.0 && (oldPosition > 0.0 || oldComplete)) {
    if (!nested) playing = false;
    Fire(&TweenCallbacks::onRewind, s);
  }
}

void TweenCore::Update(float dt) {
  if (!playing || killed) return;
  if (TargetDead()) {
    KillQuietly();
    return;
  }
  if (!(dt > 0.0f)) return;
  const std::uint32_t s = stamp;
  double step = dt;
  if (!backwards && !delayComplete) {
    elapsedDelay += dt;
    if (elapsedDelay < delay) return;
    // Time beyond the delay goes into the first step: delay 1, 0.9 already waited and a dt of 0.3
    // leave 0.2.
    step = static_cast<double>(elapsedDelay) - delay;
    elapsedDelay = delay;
    delayComplete = true;
  }
  if (!startupDone && !DoStartup()) return;
  if (!startFired) {
    startFired = true;
    if (!Fire(&TweenCallbacks::onStart, s)) return;
  }
  if (!playFired) {
    playFired = true;
    if (!Fire(&TweenCallbacks::onPlay, s)) return;
  }
  if (!playing) return;  // a callback paused it
  if (backwards && AtStart()) {
    playing = false;  // flipped while standing at the start: nothing to play
    return;
  }
  MoveTo(elapsed + (backwards ? -step : step), !backwards, true, false);
}

void TweenCore::GotoFromParent(double localTime, bool forward, bool fire) {
  if (killed) return;
  if (TargetDead()) {
    KillQuietly();
    return;
  }
  const double p = localTime - delay;
  const bool zeroLength = TotalDuration() <= 0.0;
  if (!startupDone) {
    // Not reached yet: leave the target alone until the sequence gets here.
    if (p < 0.0 || (p == 0.0 && (!forward || !zeroLength))) return;
    if (!DoStartup()) return;
  }
  if (fire && !startFired && p > 0.0) {
    startFired = true;
    Fire(&TweenCallbacks::onStart, stamp);
    if (killed) return;
  }
  if (zeroLength) {
    // With no length there is nothing in between: reaching this point forwards means the end,
    // reaching it backwards means the start.
    bool wantEnd = p > 0.0 || (p == 0.0 && forward);
    if (wantEnd == complete) return;
    MoveTo(0.0, wantEnd, fire, true);
    return;
  }
  double total = TotalDuration();
  double target = p < 0.0 ? 0.0 : (p > total ? total : p);
  if (target == elapsed && complete == (target >= total)) return;
  // The direction comes from the move itself; the caller's is used only when the position is
  // unchanged and just `complete` differs.
  bool dir = target > elapsed ? true : (target < elapsed ? false : forward);
  MoveTo(target, dir, fire, true);
}

void TweenCore::Play() {
  if (Locked("Play") || playing) return;
  if (!backwards && complete) return;
  if (backwards && AtStart()) return;
  playing = true;
  playFired = false;
}

void TweenCore::Pause() {
  if (Locked("Pause")) return;
  playing = false;
}

void TweenCore::Restart(bool includeDelay) {
  if (Locked("Restart")) return;
  // Makes an update that is in the middle of raising callbacks stop once the current callback
  // returns.
  ++stamp;
  backwards = false;
  if (includeDelay) {
    elapsedDelay = 0.0f;
    delayComplete = false;
  }
  // Writes the start value without callbacks. Before startup this tween has written nothing, so
  // there is nothing to put back.
  if (startupDone && (elapsed > 0.0 || complete)) MoveTo(0.0, false, false, false);
  ResetToStart();
  playing = true;
  playFired = false;
}

void TweenCore::Rewind(bool includeDelay) {
  if (Locked("Rewind")) return;
  // Taken before the state is cleared: a tween already idle at its start raises no OnRewind.
  const bool moved = elapsed > 0.0 || complete || playing || (includeDelay && elapsedDelay > 0.0f);
  ++stamp;
  const std::uint32_t s = stamp;
  playing = false;
  backwards = false;
  if (includeDelay) {
    elapsedDelay = 0.0f;
    delayComplete = false;
  }
  if (startupDone && (elapsed > 0.0 || complete)) MoveTo(0.0, false, false, false);
  ResetToStart();
  if (moved) Fire(&TweenCallbacks::onRewind, s);
}

void TweenCore::Complete() {
  if (Locked("Complete") || complete) return;
  if (!startupDone && !DoStartup()) return;
  ++stamp;
  const std::uint32_t s = stamp;
  delayComplete = true;
  elapsedDelay = delay;
  if (loops >= 0 || duration <= 0.0) {
    MoveTo(TotalDuration(), true, false, false, true);
  } else {
    // Infinite loops: the end of the loop being played.
    int n = completions_;
    // With duration 2 and one loop done this goes to 4, which `Locate` reads as the end of loop 1.
    MoveTo((n + 1) * duration, true, false, false, true);
  }
  playing = false;
  if (!Fire(&TweenCallbacks::onComplete, s)) return;
  if (autoKill && complete && !playing) Kill(false);
}

void TweenCore::PlayForward() {
  if (Locked("PlayForward")) return;
  backwards = false;
  if (complete) {
    playing = false;
    return;
  }
  Play();
}

void TweenCore::PlayBackwards() {
  if (Locked("PlayBackwards")) return;
  backwards = true;
  if (AtStart()) {
    playing = false;
    return;
  }
  Play();
}

void TweenCore::Flip() {
  if (Locked("Flip")) return;
  // `playing` is left alone; a playing tween flipped at its start is stopped by `Update`.
  backwards = !backwards;
}

void TweenCore::Goto(double seconds, bool andPlay) {
  if (Locked("Goto")) return;
  if (!startupDone && !DoStartup()) return;
  ++stamp;
  delayComplete = true;
  elapsedDelay = delay;
  if (!(seconds > 0.0)) seconds = 0.0;
  double total = TotalDuration();
  if (seconds > total) seconds = total;
  MoveTo(seconds, seconds >= elapsed, false, false);
  // Must come before `Play`, which does nothing on a tween that is still playing.
  playing = false;
  if (andPlay) Play();
}

void TweenCore::Kill(bool completeFirst) {
  if (killed) return;
  if (parent) {
    Locked("Kill");
    return;
  }
  if (completeFirst && !complete) {
    Complete();
    // `Complete` kills an auto-kill tween itself; going on would raise OnKill twice.
    if (killed) return;
  }
  // Set before OnKill runs, so a `Kill` made inside that callback returns at once.
  killed = true;
  playing = false;
  ++stamp;
  if (callbacks && callbacks->onKill) {
    TweenCallback fn = callbacks->onKill;
    Guarded(target.get(), [&] { fn(); });
  }
  OnKilled();
}

// Used for a dead target or a failed startup. It does not check for a parent, so it also works on
// a child of a sequence, where `Kill` is refused.
void TweenCore::KillQuietly() {
  if (killed) return;
  killed = true;
  playing = false;
  ++stamp;
  OnKilled();
}

}  // namespace engine::detail
