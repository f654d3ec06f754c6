// The level's progress value (0 upwards, normally 0 to 1) with designer thresholds whose
// crossing is reported once per level.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

/// One threshold's passed flag. A list of plain bools has no element to load into, so designers'
/// lists of flags hold these; they read and write like a bool.
struct ProgressPointFlag {
  bool passed = false;
  ProgressPointFlag(bool value = false) : passed(value) {}  // NOLINT: reads like a bool on purpose
  operator bool() const { return passed; }                  // NOLINT
};

/// Loads and saves as true or false.
template <>
struct engine::CodecTraits<ProgressPointFlag> {
  static engine::FieldCodec Make() {
    engine::FieldCodec c = engine::detail::BaseCodec<ProgressPointFlag>(engine::FieldCodec::Kind::Bool);
    c.getInt = [](const void* p) -> std::int64_t { return static_cast<const ProgressPointFlag*>(p)->passed; };
    c.setInt = [](void* p, std::int64_t v) { static_cast<ProgressPointFlag*>(p)->passed = v != 0; };
    return c;
  }
};

/// Holds the progress of the level being played; level content feeds it through wired calls to
/// `SetProgress`. One per scene; found by type, never created.
class ProgressController : public engine::Behaviour {
 public:
  /// Accept values below the present one (flags already set stay set either way).
  bool CanReduceValue = false;
  /// Thresholds, in any order; each is passed only by a value strictly above it.
  std::vector<float> ProgressPointValues;
  /// One flag per threshold, same order; cleared at every level start. Resized to the thresholds'
  /// length when the controller starts and at every reset (a warning when it was shorter).
  std::vector<ProgressPointFlag> ProgressPointsPassed;
  /// The present progress.
  float ProgressValue = 0.0f;

  /// The value after every set or reset. Listeners may set the progress again.
  SafeEvent<float> OnProgressValueChanged;
  /// Raised once after a set that passed one or more thresholds.
  SafeEvent<> OnReportProgressPointPassed;
  /// The value to show at once, without smoothing (level start, win, loss).
  SafeEvent<float> OnInstantlyUpdateProgress;

  /// The cached controller while it lives; otherwise the first one in the loaded scenes (empty when
  /// there is none).
  static engine::Ref<ProgressController> Instance();

  /// Takes `newProgress` (ignored when lower and `CanReduceValue` is off), marks the thresholds it
  /// passes, raises `OnProgressValueChanged`, then `OnReportProgressPointPassed` once when any was passed.
  void SetProgress(float newProgress);
  /// Value 0, every flag cleared, `OnProgressValueChanged(0)`.
  void ResetProgress();

  /// Sizes the flags and follows the gameplay manager's level start, win and loss.
  void Start() override;

  /// Level start: reset, then show the value at once.
  void OnGameStart(int level);
  /// Win or loss: show the final value at once.
  void OnGameFinished(int level);

 private:
  // One flag per threshold; warns when designers left the flags shorter than the thresholds.
  void FitFlags();
};
