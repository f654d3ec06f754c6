// Slow-motion moments: drives the global time scale along a curve for a real-time duration.
#pragma once

#include <string>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/runtime/Routine.h"

/// Runs slow-downs by curve, by preset ID or from its own settings; a level's end stops them.
class TimeSlowGameplayController : public GameplayBehaviourBase {
 public:
  /// A named slow-down shape.
  class SlowdownData : public engine::Record {
   public:
    /// The preset's name.
    std::string ID;
    /// Blend factor between the range ends over normalised time.
    engine::AnimationCurvePtr LerpCurve = engine::AnimationCurve::Create({{1, 1}});
    /// Real seconds.
    float Duration = 1;
    /// Puts the time scale back to 1 at the end while on.
    bool ResetOnEnd = false;
    /// Time scale at blend 0 (x) and 1 (y).
    engine::Vector2 TimeScaleRange{0.1f, 1};
  };

  /// Blend factor over normalised time of `StartSlowdown()`.
  engine::AnimationCurvePtr TimeCurve = engine::AnimationCurve::Create({{1, 1}});
  /// Time scale at blend 0 (x) and 1 (y) of `StartSlowdown()`.
  engine::Vector2 TimeCurveRange{0.1f, 1};
  /// Real seconds of `StartSlowdown()`.
  float RealtimeSlowdownDuration = 1;
  /// A new slow-down may replace a running one while on.
  bool CanRestartSlowdown = true;
  /// Named presets.
  std::vector<SlowdownData> SlowdownDataList;

  /// The cached controller, or the scene's first one.
  static engine::Ref<TimeSlowGameplayController> Instance();

  /// Starts every preset with this exact ID, in list order; nothing when none matches.
  void StartSlowdownByID(const std::string& id);
  /// The same as `StartSlowdownByID`.
  void StartSlowdown(const std::string& id) { StartSlowdownByID(id); }
  /// Starts a preset.
  void StartSlowdown(const SlowdownData& data);
  /// Starts the own settings, always restoring the scale at the end.
  void StartSlowdown();
  /// Starts a slow-down (ignored while one runs and restarts are off).
  void StartSlowdown(engine::AnimationCurvePtr curve, float duration, bool resetOnEnd, float lowValue,
                     float highValue);
  /// Stops the running slow-down and puts the time scale back to 1.
  void StopSlowdown();
  /// True while a slow-down runs.
  bool IsInSlowdown() const { return _isInSlowdown; }

  void Setup() override {}
  void Stop() override { StopSlowdown(); }
  void Unsetup(bool) override { StopSlowdown(); }
  void OnDisable() override;

 private:
  engine::Routine SlowdownCRT(engine::AnimationCurvePtr curve, float duration, bool resetOnEnd,
                              float lowValue, float highValue);

  bool _isInSlowdown = false;
  engine::RoutineHandle _slowdownCRT;
};
