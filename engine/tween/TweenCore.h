// The tween library's timeline: one loop-aware clock per tween (delay, loops, direction,
// callbacks, controls) that typed tweens and sequences plug their value writing into.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class SequenceCore;

/// The seven callback slots, allocated only for tweens that set one.
struct TweenCallbacks {
  /// See the matching `Tween::On…` setter.
  TweenCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onRewind, onKill;
};

/// Where on its timeline a tween stands, as loop index and seconds into that loop.
struct TweenPosition {
  /// Seconds into that loop, [0, duration].
  double local = 0.0;
  /// Index of the loop, from 0.
  int loop = 0;
  /// Standing at the end (tells the ends of a zero-length tween apart).
  bool atEnd = false;
};

/// Base of every tween: owns the timing state and the control logic; subclasses write values.
class TweenCore {
  // Declared first so that they share a cache line with the hot public state below.
  TweenPosition at_;
  double inverseDuration_ = 0.0;
  int completions_ = 0;

 public:
  /// A tween of no length; subclasses set what they animate.
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Fields are ordered so that what every update reads sits together at the front.

  // ---- state ----
  /// Seconds played, loops included, delay excluded.
  double elapsed = 0.0;
  /// Seconds per loop (a speed until startup when `speedBased`).
  double duration = 0.0;
  /// Seconds of delay waited.
  float elapsedDelay = 0.0f;
  /// Seconds before the first loop.
  float delay = 0.0f;
  /// Own speed factor, ≥ 0.
  float timeScale = 1.0f;
  /// Loop count, ≥ 1, or −1 for infinite.
  int loops = 1;
  /// Ease of each loop's progress; ignored while `curve` is set.
  Ease ease = Ease::OutQuad;
  /// Back overshoot or Elastic amplitude.
  float overshoot = 1.70158f;
  /// Elastic period (0 = the ease's default).
  float period = 0.0f;
  /// Bumped by every control that moves the tween, so an update stops after a callback moved it.
  std::uint32_t stamp = 0;
  /// How each new loop plays.
  LoopType loopType = LoopType::Restart;
  /// Advancing each update.
  bool playing = true;
  /// Dead; removed from the library's list at its next update.
  bool killed = false;
  /// Direction of play.
  bool backwards = false;
  /// Standing at the end.
  bool complete = false;
  /// The delay is over.
  bool delayComplete = false;
  /// Start values captured.
  bool startupDone = false;
  /// `onStart` already raised.
  bool startFired = false;
  /// `onPlay` raised since the last pause.
  bool playFired = false;
  /// Advance on unscaled time.
  bool ignoreTimeScale = false;
  /// Round animated numbers to whole numbers.
  bool snapping = false;
  /// Kill at the end.
  bool autoKill = true;
  /// The end value is added to the start value.
  bool relative = false;
  /// `duration` is a speed until startup.
  bool speedBased = false;
  /// Plays from the end value to the value found at startup.
  bool isFrom = false;
  /// With `isFrom`: the from-value is the start value plus the given one.
  bool fromRelative = false;
  /// The sequence this tween belongs to, or null for a top-level tween.
  SequenceCore* parent = nullptr;
  /// Null until a callback is set.
  std::unique_ptr<TweenCallbacks> callbacks;
  /// The animated object; the tween dies quietly with it.
  Ref<Object> target;
  /// Custom ease curve, stretched over each loop.
  AnimationCurvePtr curve;
  /// Groups tweens for the library's by-id controls.
  TweenId id;

  // ---- timeline ----
  /// One frame of a top-level tween; `dt` already scaled by the right clock and `timeScale`.
  void Update(float dt);
  /// Moves a tween inside a sequence to `localTime` seconds after its insertion point.
  void GotoFromParent(double localTime, bool forward, bool fire);
  /// Length of all loops without delay (infinity for infinite loops).
  double TotalDuration() const {
    if (duration <= 0.0) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
  }
  /// Loop and local time of a full position, and the loops completed there.
  TweenPosition Locate(double position, bool atEnd, int& completions) const;
  /// Where the tween stands now.
  const TweenPosition& position() const { return at_; }
  /// Loops completed so far.
  int completedLoops() const { return completions_; }
  /// True when the tween had a target that is now destroyed.
  bool TargetDead() const { return target.IsDead(); }
  /// The callback slots, created on first use.
  TweenCallbacks& Callbacks();

  // ---- controls (the semantics are told on `Tween`) ----
  /// Plays in the current direction.
  void Play();
  /// Stops advancing.
  void Pause();
  /// Back to the start and plays forward.
  void Restart(bool includeDelay);
  /// Back to the start, paused.
  void Rewind(bool includeDelay);
  /// Jumps to the end and raises OnComplete.
  void Complete();
  /// Plays forward from where it is.
  void PlayForward();
  /// Plays backwards from where it is.
  void PlayBackwards();
  /// Reverses the direction in place.
  void Flip();
  /// Jumps to `seconds` without callbacks.
  void Goto(double seconds, bool andPlay);
  /// Kills, after completing when `complete`.
  void Kill(bool complete);
  /// Kills without any callback (target destroyed, owner gone).
  void KillQuietly();

 protected:
  /// Captures start values; false when the tween cannot start.
  virtual bool Startup() { return true; }
  /// Size of the change, for speed-based tweens (units or degrees).
  virtual float ChangeMagnitude() const { return 0.0f; }
  /// Writes the value for position `to`; `from` is where the tween stood before.
  virtual void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) = 0;
  /// Called once when the tween dies (sequences kill their children here).
  virtual void OnKilled() {}
  /// Eased progress of a position (yoyo loops mirrored); `raw` receives the linear progress.
  /// The ends are exact for every ease that ends at 1 (flashes may end at 0), so a finished
  /// tween lands on its end value.
  float Progress(const TweenPosition& at, float& raw) const {
    double f =
        duration > 0.0 ? (at.local >= duration ? 1.0 : at.local * inverseDuration_) : (at.atEnd ? 1.0 : 0.0);
    if (loopType == LoopType::Yoyo && (at.loop & 1)) f = 1.0 - f;
    raw = static_cast<float>(f);
    if (!curve && ease < Ease::Flash) {
      if (raw <= 0.0f) return 0.0f;
      if (raw >= 1.0f) return 1.0f;
    }
    return EaseOf(raw);
  }
  /// Eases a linear progress with this tween's ease or curve.
  float EaseOf(float t) const {
    if (curve) return CurveEase(t);
    // The default ease and Linear inline: they are what most tweens play every frame.
    if (ease == Ease::OutQuad) return -t * (t - 2.0f);
    if (ease == Ease::Linear) return t;
    return EaseValue(ease, t, overshoot, period);
  }
  /// Raises one callback; false when the tween was killed or moved meanwhile.
  bool Fire(TweenCallback TweenCallbacks::*slot, std::uint32_t expectedStamp);

 private:
  bool DoStartup();
  float CurveEase(float t) const;
  void MoveTo(double position, bool forward, bool fire, bool nested, bool markEnd = false);
  bool AtStart() const { return !complete && elapsed <= 0.0; }
  bool Locked(const char* what) const;
  void ResetToStart();

};

}  // namespace engine::detail
