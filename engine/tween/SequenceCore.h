// A sequence's timeline: tweens, intervals and callbacks placed at times, driven by the
// sequence's own clock in either direction, nested sequences included.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// The tween behind a `Sequence`.
class SequenceCore final : public TweenCore {
 public:
  /// An empty timeline, eased Linear.
  SequenceCore();

  /// One entry of the timeline: a tween or a callback.
  struct Item {
    /// Seconds from the timeline's start.
    double start = 0.0;
    /// The tween placed here, or null for a callback.
    std::shared_ptr<TweenCore> tween;
    /// The callback placed here (when `tween` is null).
    TweenCallback callback;
  };

  /// Adds a tween at `start` seconds (sorted in; ties keep insertion order). False when refused.
  bool AddTween(double start, const std::shared_ptr<TweenCore>& tween, const char* what);
  /// Adds a callback at `start` seconds.
  bool AddCallback(double start, TweenCallback callback, const char* what);
  /// Moves every entry `seconds` later and lengthens the timeline by as much.
  bool Shift(double seconds, const char* what);
  /// Length a tween takes on the timeline (delay plus all loops).
  static double SpanOf(const TweenCore& tween);
  /// Time where the last Append, Join, Insert or Prepend placed its tween (what Join uses).
  double lastStart = 0.0;
  /// The entries, sorted by start time.
  std::vector<Item> items;

 protected:
  bool Startup() override { return true; }
  void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) override;
  void OnKilled() override;

 private:
  bool CanChange(const char* what) const;
  double TimelineTime(const TweenPosition& at) const;
  double LoopStart(int loop) const;
  double LoopEnd(int loop) const;
  /// Plays the timeline from `a` to `b`; false when a callback killed or moved the sequence.
  bool Run(double a, double b, bool forward, bool fire);

  double current_ = 0.0;
  // True while callbacks placed at time 0 are still due (at the start, before moving forward).
  bool atStartEdge_ = true;
};

}  // namespace engine::detail
