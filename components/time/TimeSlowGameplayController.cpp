// The slow-down routine on real time, restarts, and the level's end.
#include "components/time/TimeSlowGameplayController.h"

#include <algorithm>

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameLogic.h"
#include "core/states/GameStates.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// A pause owns the time scale while it lasts: writing it would unpause the game.
bool GamePaused() {
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  // With no game logic or no current state the answer is false, so the scale may be written.
  return logic && logic->CurrentState && dynamic_cast<const GameStatePaused*>(logic->CurrentState.get());
}

// A range starting at -0.5 with blend 0 gives -0.5, which is written as 0.
void WriteScale(float value) { engine::Time::set_timeScale(std::max(0.0f, value)); }

}  // namespace

engine::Ref<TimeSlowGameplayController> TimeSlowGameplayController::Instance() {
  return SceneSingleton<TimeSlowGameplayController>::Find();
}

void TimeSlowGameplayController::StartSlowdownByID(const std::string& id) {
  // A copy: a restart inside the loop must not read a list that listeners could change.
  const std::vector<SlowdownData> presets = SlowdownDataList;
  // While restarts are on, each match replaces the one before, so the last one runs. While they
  // are off, a match still running blocks the later ones.
  for (const SlowdownData& preset : presets)
    if (preset.ID == id) StartSlowdown(preset);
}

void TimeSlowGameplayController::StartSlowdown(const SlowdownData& data) {
  StartSlowdown(data.LerpCurve, data.Duration, data.ResetOnEnd, data.TimeScaleRange.x, data.TimeScaleRange.y);
}

void TimeSlowGameplayController::StartSlowdown() {
  StartSlowdown(TimeCurve, RealtimeSlowdownDuration, true, TimeCurveRange.x, TimeCurveRange.y);
}

void TimeSlowGameplayController::StartSlowdown(engine::AnimationCurvePtr curve, float duration,
                                               bool resetOnEnd, float lowValue, float highValue) {
  if (!CanRestartSlowdown && _isInSlowdown) return;
  // Set before the routine starts, because its first pass runs inside StartRoutine and clears the
  // flag at once for a duration of 0 or less. Set afterwards, the flag would stay true with
  // nothing running.
  _isInSlowdown = true;
  // Without this the old loop would go on writing its own scale beside the new one.
  StopRoutine(_slowdownCRT);
  _slowdownCRT = StartRoutine(SlowdownCRT(std::move(curve), duration, resetOnEnd, lowValue, highValue));
}

void TimeSlowGameplayController::StopSlowdown() {
  StopRoutine(_slowdownCRT);
  _slowdownCRT = engine::RoutineHandle();
  // During a pause the scale stays at 0, and resuming sets it back to 1.
  if (!GamePaused()) engine::Time::set_timeScale(1);
  _isInSlowdown = false;
}

void TimeSlowGameplayController::OnDisable() {
  // The routine dies with the component; a scale left low would slow the game for good.
  if (_isInSlowdown) StopSlowdown();
}

engine::Routine TimeSlowGameplayController::SlowdownCRT(engine::AnimationCurvePtr curve, float duration,
                                                        bool resetOnEnd, float lowValue, float highValue) {
  float accumulated = 0;
  float last = engine::Time::realtimeSinceStartup();
  while (true) {
    // Tested before the division below, so a duration of 0 or less ends here without writing the
    // curve. A positive duration ends one frame after it is reached: with 0.2 s and 0.05 s frames,
    // the pass that brings the sum to 0.2 still writes the curve at t = 1, and the next pass
    // finishes. Without a reset that last written scale remains.
    if (accumulated >= duration) {
      if (resetOnEnd && !GamePaused()) engine::Time::set_timeScale(1);
      _isInSlowdown = false;
      co_return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // Real time also counts during a pause, so a slow-down can run out while the game is paused.
    accumulated += now - last;
    last = now;
    if (!GamePaused()) {
      const float t = std::clamp(accumulated / duration, 0.0f, 1.0f);
      // An unset curve gives blend 1, the high value. The clamp keeps an overshooting curve inside
      // the range: from 0.1 to 1, blend 0.5 gives 0.55.
      const float blend = std::clamp(curve ? curve->Evaluate(t) : 1.0f, 0.0f, 1.0f);
      WriteScale(lowValue + (highValue - lowValue) * blend);
    }
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(TimeSlowGameplayController::SlowdownData) {
  using T = TimeSlowGameplayController::SlowdownData;
  type.Field("ID", &T::ID);
  type.Field("LerpCurve", &T::LerpCurve);
  type.Field("Duration", &T::Duration);
  type.Field("ResetOnEnd", &T::ResetOnEnd);
  type.Field("TimeScaleRange", &T::TimeScaleRange);
}
ENGINE_REGISTER_TYPE(TimeSlowGameplayController) {
  using T = TimeSlowGameplayController;
  type.Base<GameplayBehaviourBase>();
  type.Field("TimeCurve", &T::TimeCurve);
  type.Field("TimeCurveRange", &T::TimeCurveRange);
  type.Field("RealtimeSlowdownDuration", &T::RealtimeSlowdownDuration);
  type.Field("CanRestartSlowdown", &T::CanRestartSlowdown);
  type.Field("SlowdownDataList", &T::SlowdownDataList);
  // The cast picks the overload without arguments, since the bare name is ambiguous.
  type.Method("StartSlowdown", static_cast<void (T::*)()>(&T::StartSlowdown));
  type.Method("StartSlowdownByID", &T::StartSlowdownByID);
  type.Method("StopSlowdown", &T::StopSlowdown);
}
