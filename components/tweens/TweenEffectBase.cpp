// The tween routine, the zero-duration shortcut and the three completion rules.
#include "components/tweens/TweenEffectBase.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Runs one tween from start to report. CustomExecute picks the completion rule, then either starts
// TweenCRT or, for a zero duration, calls BeginRun and EndStep directly. Subclasses supply the
// values through BeginRun, WriteFrame and WriteEnd, in that order. Duration and rule travel as
// arguments, so changing the fields during a run affects later runs only.
void TweenEffectBase::CustomExecute() {
  ExecutionType rule = _executionType;
  if (rule != ExecutionType::ExecuteImmediately && rule != ExecutionType::UseDurationToExecute &&
      rule != ExecutionType::UseCustomExecuteDelay) {
    engine::Log::Warning("TweenEffectBase - unknown _executionType " +
                             std::to_string(static_cast<int>(rule)) + " on \"" + name() +
                             "\"; the effect completes when its tween ends",
                         this);
    rule = ExecutionType::UseDurationToExecute;
  }
  const float duration = _duration;
  if (duration > 0.0f) {
    StartRoutine("TweenCRT", TweenCRT(duration, rule));
  } else {
    BeginRun(false);
    EndStep(rule);
  }
  // Comes after the tween has started, so the first value is in place when a report goes out here.
  // The delay runs in a routine of its own: with the default 0.5 s duration and 0.25 s delay the
  // report falls about halfway through the tween.
  switch (rule) {
    case ExecutionType::UseCustomExecuteDelay:
      StartRoutine("ExecuteDelayCRT", ExecuteDelayCRT(_customExecuteDelay));
      break;
    case ExecutionType::ExecuteImmediately:
      ReportExecuted();
      break;
    case ExecutionType::UseDurationToExecute:
      break;
  }
}

float TweenEffectBase::Ease(float fraction) const { return _curve ? _curve->Evaluate(fraction) : fraction; }

void TweenEffectBase::WarnMissing(const std::string& typeName, const std::string& fields) const {
  engine::Log::Warning(typeName + " - " + fields + " not set on \"" + name() +
                           "\"; the tween keeps its time and completes but changes nothing there",
                       this);
}

void TweenEffectBase::EndStep(ExecutionType rule) {
  // The end value is written before the report, so whatever reacts to the completion finds the
  // final state.
  WriteEnd();
  if (rule == ExecutionType::UseDurationToExecute) ReportExecuted();
}

engine::Routine TweenEffectBase::TweenCRT(float duration, ExecutionType rule) {
  BeginRun(true);
  float t = 0.0f;
  // With a duration of 0.5 and frames of 0.2 s the fractions written are 0, 0.4 and 0.8; then t is
  // 0.6, the loop ends and EndStep writes the end value.
  while (t < duration) {
    WriteFrame(t / duration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  EndStep(rule);
}

engine::Routine TweenEffectBase::ExecuteDelayCRT(float delay) {
  co_await engine::WaitForSeconds(delay);
  ReportExecuted();
}

ENGINE_ENUM_VALUES(TweenEffectBase::ExecutionType, ExecuteImmediately, UseDurationToExecute,
                   UseCustomExecuteDelay)

ENGINE_REGISTER_TYPE(TweenEffectBase) {
  type.Base<SequenceEffectBase>();
  type.Field("_duration", &TweenEffectBase::_duration);
  type.Field("_executionType", &TweenEffectBase::_executionType);
  type.Field("_customExecuteDelay", &TweenEffectBase::_customExecuteDelay);
  type.Field("_curve", &TweenEffectBase::_curve);
}
