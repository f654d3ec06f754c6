// The three scores.
#include "interface/progression/ScoreManager.h"

#include <algorithm>

#include "core/base/SceneSingleton.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/SaturatingSum.h"

// Holds the current, displayed and highest score and announces each change. Additions saturate and
// pass through `SetCurrentScore`, which raises the highest score when it is beaten; `SetMaxScore`
// stores that in the preferences, from which `Awake` loads it. The display follows separately and
// is capped at the current score each time it is set.
engine::Ref<ScoreManager> ScoreManager::Instance() { return SceneSingleton<ScoreManager>::Find(); }

void ScoreManager::SetCurrentScore(std::int32_t newValue) {
  CurrentScore = newValue;
  OnCurrentScoreChanged.Invoke(newValue);
  bool record = false;
  // Only a higher score is a record: with a maximum of 100, a score of 100 reports false and 101
  // reports true.
  if (MaxScore < CurrentScore) {
    SetMaxScore(CurrentScore);
    record = true;
  }
  OnCurrentScoreChangedNewRecordReached.Invoke(record);
}

void ScoreManager::AddToCurrentScore(std::int32_t addValue) {
  SetCurrentScore(SaturatingSum(CurrentScore, addValue));
}

void ScoreManager::AddToCurrentScore(std::int32_t addValue, engine::Vector2 screenSpacePosition) {
  // The flag blocks only this overload; the one without a position adds regardless.
  if (!IsScoringAllowed) return;
  SetCurrentScore(SaturatingSum(CurrentScore, addValue));
  // Zero or a deduction still sets the score but raises no event at the position.
  if (addValue > 0) OnScoreAddedAtPosition.Invoke(addValue, screenSpacePosition);
}

void ScoreManager::SetDisplayScore(std::int32_t newDisplayScore) {
  // The cap is applied here only, so after the current score falls the display stays higher until
  // it is next set.
  DisplayScore = std::min(newDisplayScore, CurrentScore);
  OnDisplayScoreChanged.Invoke(DisplayScore);
}

void ScoreManager::SetDiplayScoreToCurrentScore() { SetDisplayScore(CurrentScore); }

void ScoreManager::SetMaxScore(std::int32_t value) {
  MaxScore = value;
  engine::Prefs::SetInt(PPKey_MaxScore, value);
  OnMaxScoreChanged.Invoke(value);
}

void ScoreManager::ResetMaxScore() { SetMaxScore(0); }

void ScoreManager::LoadMaxScore() {
  MaxScore = engine::Prefs::GetInt(PPKey_MaxScore, 0);
  OnMaxScoreChanged.Invoke(MaxScore);
}

// The stored maximum must be in place before the first score is set, or a low score could count as
// a record and overwrite it.
void ScoreManager::Awake() { LoadMaxScore(); }

ENGINE_REGISTER_TYPE(ScoreManager) {
  using C = ScoreManager;
  type.Base<engine::Behaviour>();
  type.Field("IsScoringAllowed", &C::IsScoringAllowed);
  type.Field("MaxScore", &C::MaxScore);
  type.Field("CurrentScore", &C::CurrentScore);
  type.Field("DisplayScore", &C::DisplayScore);
  type.Method("SetCurrentScore", &C::SetCurrentScore);
  // The cast picks one of the two overloads, as the bare name would be ambiguous.
  type.Method("AddToCurrentScore", static_cast<void (C::*)(std::int32_t)>(&C::AddToCurrentScore));
  type.Method("SetDisplayScore", &C::SetDisplayScore);
  type.Method("SetDiplayScoreToCurrentScore", &C::SetDiplayScoreToCurrentScore);
  type.Method("ResetMaxScore", &C::ResetMaxScore);
  type.Method("LoadMaxScore", &C::LoadMaxScore);
}
