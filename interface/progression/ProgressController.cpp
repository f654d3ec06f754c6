// Progress value, thresholds and their once-per-level report.
#include "interface/progression/ProgressController.h"

#include <string>

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps the progress value and turns changes to it into events. `SetProgress` stores a value,
// marks the thresholds it passes and then tells the listeners; `ResetProgress` clears the marks so
// they can be reported again. The flags run parallel to the thresholds, so `FitFlags` has to come
// before any access by index.
engine::Ref<ProgressController> ProgressController::Instance() {
  return SceneSingleton<ProgressController>::Find();
}

void ProgressController::FitFlags() {
  if (ProgressPointsPassed.size() == ProgressPointValues.size()) return;
  // One flag for three thresholds gives a warning and two new unset flags, and the existing one
  // keeps its value. Surplus flags are cut off without a warning.
  if (ProgressPointsPassed.size() < ProgressPointValues.size())
    engine::Log::Warning("ProgressController - ProgressPointsPassed has " +
                             std::to_string(ProgressPointsPassed.size()) + " flags for " +
                             std::to_string(ProgressPointValues.size()) +
                             " thresholds; the missing flags are added as not passed",
                         this);
  ProgressPointsPassed.resize(ProgressPointValues.size(), false);
}

void ProgressController::Start() {
  FitFlags();
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnGameStart.AddListener(this, &ProgressController::OnGameStart);
    manager->OnGameOver.AddListener(this, &ProgressController::OnGameFinished);
    manager->OnGameWon.AddListener(this, &ProgressController::OnGameFinished);
  }
}

void ProgressController::SetProgress(float newProgress) {
  // An equal value is let through and raises the change event again.
  if (newProgress < ProgressValue && !CanReduceValue) return;
  // Thresholds changed at run time since the last reset must not be read past the flags' end.
  FitFlags();
  ProgressValue = newProgress;
  bool passed = false;
  for (std::size_t i = 0; i < ProgressPointValues.size(); ++i) {
    // A threshold already passed is not tested again, so falling below it and rising once more
    // brings no second report before a reset.
    if (ProgressPointsPassed[i]) continue;
    // With thresholds 0.5 and 0.8, a step from 0.2 to 0.9 marks both but gives one report; exactly
    // 0.5 marks neither.
    if (ProgressValue > ProgressPointValues[i]) {
      ProgressPointsPassed[i] = true;
      passed = true;
    }
  }
  // The flags are set before this call, so a listener that sets the progress again does not report
  // the same thresholds twice.
  OnProgressValueChanged.Invoke(ProgressValue);
  if (passed) OnReportProgressPointPassed.Invoke();
}

void ProgressController::ResetProgress() {
  ProgressValue = 0.0f;
  FitFlags();
  for (std::size_t i = 0; i < ProgressPointsPassed.size(); ++i) ProgressPointsPassed[i] = false;
  OnProgressValueChanged.Invoke(0.0f);
}

void ProgressController::OnGameStart(int level) {
  // The reset sends 0 to the value listeners first, so a smoothed bar has its new target before
  // the instant update makes it jump.
  ResetProgress();
  OnInstantlyUpdateProgress.Invoke(ProgressValue);
}

void ProgressController::OnGameFinished(int level) { OnInstantlyUpdateProgress.Invoke(ProgressValue); }

ENGINE_REGISTER_TYPE(ProgressController) {
  using C = ProgressController;
  type.Base<engine::Behaviour>();
  type.Field("CanReduceValue", &C::CanReduceValue);
  type.Field("ProgressPointValues", &C::ProgressPointValues);
  type.Field("ProgressPointsPassed", &C::ProgressPointsPassed);
  type.Field("ProgressValue", &C::ProgressValue);
  type.Method("SetProgress", &C::SetProgress);
  type.Method("ResetProgress", &C::ResetProgress);
}
