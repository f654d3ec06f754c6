// The score bridge to the gameplay manager.
#include "interface/progression/ScoreBridge.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/progression/LivesController.h"
#include "interface/progression/SaturatingSum.h"
#include "interface/progression/ScoreManager.h"
#include "interface/views/MissingService.h"

// Turns level events into score changes. A fresh play-through clears the score, a win adds the
// bonus, and both win and loss bring the display level with the current score. In between,
// `AddDelayedValueToScore` lets the display catch up step by step. The scores themselves live in
// `ScoreManager`, which is looked up on each call, and the sums saturate instead of wrapping.
engine::Ref<ScoreBridge> ScoreBridge::Instance() { return SceneSingleton<ScoreBridge>::Find(); }

std::int32_t ScoreBridge::CurrentLevelScoreFactor() const {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  // Without a level manager the ordinary factor applies.
  return levels && levels->IsBonusLevel() ? ScoreFactorOnBonusLevel : ScoreFactorDefault;
}

void ScoreBridge::AddDelayedValueToScore() {
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    MissingService::Report(this, "ScoreManager", "ScoreBridge.AddDelayedValueToScore");
    return;
  }
  if (score->DisplayScore >= score->CurrentScore) return;
  // The step may overshoot, because `SetDisplayScore` caps it: at display 10, score 12, step 1 and
  // bonus factor 5, the sum 15 becomes 12.
  score->SetDisplayScore(
      SaturatingSum(score->DisplayScore, SaturatingProduct(ScoreDelayedValue, CurrentLevelScoreFactor())));
}

void ScoreBridge::OnSetupGameplayDone(bool didWin, bool keepScore) {
  // After a win, or when asked to keep it, the score carries over into the level being set up.
  if (didWin || keepScore) return;
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    MissingService::Report(this, "ScoreManager", "ScoreBridge resetting the score");
    return;
  }
  // The current score goes first, because the display is capped by it. Reading it back below also
  // takes in a change made by a listener.
  score->SetCurrentScore(0);
  score->SetDisplayScore(score->CurrentScore);
}

void ScoreBridge::OnGameWon(int) {
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    MissingService::Report(this, "ScoreManager", "ScoreBridge giving the win bonus");
    return;
  }
  if (CanGiveScoreOnWin) {
    engine::Ref<LivesController> lives = LivesController::Instance();
    // With a fixed part of 500, 100 per life and 3 lives left, the bonus is 800. Without a lives
    // controller only the fixed part counts.
    const std::int32_t bonus =
        SaturatingSum(ScoreOnLevelCompleteTotal,
                      SaturatingProduct(ScoreOnLevelCompletePerLife, lives ? lives->CurrentLives : 0));
    // Goes through `SetCurrentScore`, so the bonus can set a new record.
    score->SetCurrentScore(SaturatingSum(score->CurrentScore, bonus));
  }
  // Outside the condition, so the display catches up even when no bonus is given.
  score->SetDisplayScore(score->CurrentScore);
}

void ScoreBridge::OnGameOver(int) {
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    MissingService::Report(this, "ScoreManager", "ScoreBridge showing the score");
    return;
  }
  // A loss changes no score; it only ends a display that was still counting up.
  score->SetDisplayScore(score->CurrentScore);
}

void ScoreBridge::Start() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  if (!manager) {
    MissingService::Report(this, "GameplayManager", "ScoreBridge");
    return;
  }
  manager->OnSetupGameplayDone.AddListener(this, &ScoreBridge::OnSetupGameplayDone);
  manager->OnGameWon.AddListener(this, &ScoreBridge::OnGameWon);
  manager->OnGameOver.AddListener(this, &ScoreBridge::OnGameOver);
}

ENGINE_REGISTER_TYPE(ScoreBridge) {
  using C = ScoreBridge;
  type.Base<engine::Behaviour>();
  type.Field("ScoreDelayedValue", &C::ScoreDelayedValue);
  type.Field("CanGiveScoreOnWin", &C::CanGiveScoreOnWin);
  type.Field("ScoreOnLevelCompleteTotal", &C::ScoreOnLevelCompleteTotal);
  type.Field("ScoreOnLevelCompletePerLife", &C::ScoreOnLevelCompletePerLife);
  type.Field("ScoreFactorDefault", &C::ScoreFactorDefault);
  type.Field("ScoreFactorOnBonusLevel", &C::ScoreFactorOnBonusLevel);
  type.Method("AddDelayedValueToScore", &C::AddDelayedValueToScore);
}
