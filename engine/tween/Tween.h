// Handles to running tweens and sequences: chainable settings, playback controls and
// queries. A handle stays safe to use after its tween was killed (every call then does nothing).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Object;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

/// How a tween with several loops plays each new loop. Stored as numbers: keep the order.
enum class LoopType {
  /// Every loop plays from the start value to the end value.
  Restart = 0,
  /// Odd loops play backwards, from the end value to the start value.
  Yoyo = 1,
  /// Every loop starts where the previous one ended (the change adds up).
  Incremental = 2,
};

/// How a rotation tween turns toward Euler angles. Stored as numbers: keep the order.
enum class RotateMode {
  /// The shortest way on each axis (never more than 180° per axis).
  Fast = 0,
  /// Exactly the difference of the Euler angles, so 0 → 720 turns twice.
  FastBeyond360 = 1,
  /// The end value is an amount added about the world axes.
  WorldAxisAdd = 2,
  /// The end value is an amount added about the object's own axes.
  LocalAxisAdd = 3,
};

/// A tween callback. Runs inside the frame's tween step (or inside the control call that
/// caused it, such as `Complete`); it may create, control and kill tweens and destroy objects.
/// What it throws is logged with the tween's target as context.
using TweenCallback = std::function<void()>;

/// An id that groups tweens for `Tweens::Kill(id)` and the like: none, a number or a text.
class TweenId {
 public:
  /// No id.
  TweenId() = default;
  /// A numeric id.
  TweenId(int number) : value_(static_cast<long long>(number)) {}  // NOLINT(google-explicit-constructor)
  /// A numeric id.
  TweenId(long long number) : value_(number) {}  // NOLINT(google-explicit-constructor)
  /// A text id.
  TweenId(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT(google-explicit-constructor)
  /// A text id.
  TweenId(std::string text) : value_(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  /// True when no id is set.
  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  /// Same kind and same value (a number never equals a text).
  friend bool operator==(const TweenId& a, const TweenId& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::monostate, long long, std::string> value_;
};

/// A handle to one tween or sequence. An empty handle, or one whose tween was killed, tests
/// false and ignores every call. Settings are meant to be made right after creation, before the
/// tween's first update; controls may be used at any time.
class Tween {
 public:
  /// An empty handle.
  Tween() = default;
  /// Wraps a tween made by the library.
  explicit Tween(std::shared_ptr<detail::TweenCore> core);

  // ---- settings (chainable) ----
  /// The ease of the progress (default OutQuad; Linear for sequences). `overshootOrAmplitude`
  /// is the Back overshoot or the Elastic amplitude, `period` the Elastic period (0 = default).
  Tween& SetEase(Ease ease, float overshootOrAmplitude = 1.70158f, float period = 0.0f);
  /// Eases with a curve; the curve's key span is stretched over each loop (null goes back to OutQuad).
  Tween& SetEase(AnimationCurvePtr curve);
  /// Seconds to wait before the first loop; waited again by `Restart` and `Rewind` with their delay switch.
  Tween& SetDelay(float seconds);
  /// Number of loops (−1 for infinite, 0 counts as 1) and how each new loop plays.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  /// The end value given at creation is added to the start value instead of being the end value.
  Tween& SetRelative(bool relative = true);
  /// The duration given at creation is a speed (units or degrees per second); the length follows
  /// from the change when the tween starts. Ignored inside sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  /// Plays on unscaled time, so a time scale of 0 does not stop it.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  /// This tween's own speed factor (≥ 0; default 1).
  Tween& SetTimeScale(float scale);
  /// Kill at the end (default true). A tween kept alive can be replayed with `Restart` or `PlayBackwards`.
  Tween& SetAutoKill(bool autoKill = true);
  /// The id that `Tweens::Kill(id)`, `Tweens::Complete(id)` and the like match.
  Tween& SetId(TweenId id);
  /// The object the tween animates: `Tweens::Kill(target)` matches it, and the tween is killed
  /// quietly (no callback) when it is destroyed. Shortcut tweens set it themselves.
  Tween& SetTarget(Object* target);
  /// Rounds animated numbers to whole numbers (off by default).
  Tween& SetSnapping(bool snapping = true);
  /// Plays from the given end value (or the start plus it, when `relative`) to the value found at start.
  Tween& From(bool relative = false);

  /// Once, when the tween first starts (after its delay, before the first value is written).
  Tween& OnStart(TweenCallback callback);
  /// Each time it starts playing after being created, paused or rewound (after the delay).
  Tween& OnPlay(TweenCallback callback);
  /// Every update in which the tween moved, after the value was written.
  Tween& OnUpdate(TweenCallback callback);
  /// Each time one loop ends, in either direction.
  Tween& OnStepComplete(TweenCallback callback);
  /// When the tween reaches its end (also through `Complete`).
  Tween& OnComplete(TweenCallback callback);
  /// When `Rewind` takes it back to the start, or a backwards play reaches the start.
  Tween& OnRewind(TweenCallback callback);
  /// When the tween is killed (not when it dies with its target).
  Tween& OnKill(TweenCallback callback);

  // ---- controls ----
  /// Plays in the current direction (nothing when already at that direction's end).
  void Play();
  /// Stops advancing; the value stays.
  void Pause();
  /// Play when paused, pause when playing.
  void TogglePause();
  /// Back to the start value and plays forward, waiting the delay again when `includeDelay`.
  void Restart(bool includeDelay = true);
  /// Back to the start value, paused; waits the delay again when `includeDelay`.
  void Rewind(bool includeDelay = true);
  /// Jumps to the end value (the end of the current loop for infinite loops) and raises OnComplete.
  void Complete();
  /// Plays forward from where it is.
  void PlayForward();
  /// Plays backwards from where it is toward the start.
  void PlayBackwards();
  /// Reverses the direction in place; a paused tween stays paused.
  void Flip();
  /// Jumps to `seconds` (loops included, delay excluded) without callbacks; plays on when `andPlay`.
  void Goto(float seconds, bool andPlay = false);
  /// Kills the tween (after completing it when `complete`); it is removed at the next update.
  void Kill(bool complete = false);

  // ---- queries ----
  /// False for an empty handle and once killed.
  bool IsActive() const;
  /// True while it advances (delay included).
  bool IsPlaying() const;
  /// True while it stands at its end.
  bool IsComplete() const;
  /// True when its direction is backwards.
  bool IsBackwards() const;
  /// Seconds played, delay excluded: of all loops, or of the current loop.
  float Elapsed(bool includeLoops = true) const;
  /// Length in seconds without delay: of all loops (infinity for infinite loops), or of one loop.
  float Duration(bool includeLoops = true) const;
  /// `Elapsed / Duration` in [0, 1] (of the current loop for infinite loops).
  float ElapsedPercentage(bool includeLoops = true) const;
  /// Loops finished so far.
  int CompletedLoops() const;
  /// Loops set (−1 for infinite).
  int Loops() const;
  /// The start delay, seconds.
  float Delay() const;
  /// Seconds of delay waited so far.
  float ElapsedDelay() const;

  /// Same as `IsActive()`.
  explicit operator bool() const { return IsActive(); }
  /// Two handles of the same tween.
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }
  /// The library's tween object (for the library's own shortcut families).
  detail::TweenCore* core() const { return core_.get(); }
  /// Shared ownership of the tween object (for sequences and the library).
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

/// A tween made of tweens, intervals and callbacks laid out on one timeline. Build it before it
/// first updates; a tween put into a sequence is controlled by the sequence only, and raises
/// OnStart, OnUpdate, OnStepComplete, OnComplete and OnRewind as the sequence moves it (never
/// OnPlay or OnKill). Rewind, Restart, Complete and Goto move the children without their callbacks.
class Sequence : public Tween {
 public:
  /// An empty handle.
  Sequence() = default;
  /// Wraps a sequence made by the library.
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  /// Adds `tween` at the end of the timeline.
  Sequence& Append(const Tween& tween);
  /// Adds `tween` at the start time of the previous Append, Join, Insert or Prepend.
  Sequence& Join(const Tween& tween);
  /// Adds `tween` at `seconds` from the timeline's start.
  Sequence& Insert(float seconds, const Tween& tween);
  /// Adds `tween` at the start, moving everything else later by its length.
  Sequence& Prepend(const Tween& tween);
  /// Adds an empty stretch of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds an empty stretch of `seconds` at the start, moving everything later.
  Sequence& PrependInterval(float seconds);
  /// A callback at the end of the timeline (run when playback passes it, in either direction).
  Sequence& AppendCallback(TweenCallback callback);
  /// A callback at `seconds` from the start.
  Sequence& InsertCallback(float seconds, TweenCallback callback);
  /// A callback at the start.
  Sequence& PrependCallback(TweenCallback callback);

 private:
  detail::SequenceCore* seq() const;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::LoopType, "LoopType")
ENGINE_ENUM_NAME(engine::RotateMode, "RotateMode")
// The ease enumeration belongs to the math area; its by-name table lives with the tweens that store it.
ENGINE_ENUM_NAME(engine::Ease, "Ease")
