// The score labels, badge and pop-ups.
#include "interface/progression/ScoreView.h"

#include <string>

#include "core/gameplay/GameplayManager.h"
#include "core/levels/TutorialManager.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/progression/LivesController.h"
#include "interface/progression/ScoreManager.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

namespace {
// Writes to at most one label: a plain label that is set hides the rich one from the update, and
// with neither set the number is dropped silently, which is what makes the labels optional.
void Show(const engine::Ref<engine::Text>& plain, const engine::Ref<engine::RichText>& rich, int value) {
  if (plain)
    plain->set_text(std::to_string(value));
  else if (rich)
    rich->set_text(std::to_string(value));
}
}  // namespace

void ScoreView::Start() {
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    set_enabled(false);
    return;
  }
  // The handlers are subscribed only once a manager is known to exist, since each subscription
  // goes through it.
  score->OnDisplayScoreChanged.AddListener(this, &ScoreView::OnDisplayScoreChanged);
  score->OnMaxScoreChanged.AddListener(this, &ScoreView::OnMaxScoreChanged);
  score->OnCurrentScoreChangedNewRecordReached.AddListener(this, &ScoreView::OnNewRecordReached);
  score->OnScoreAddedAtPosition.AddListener(this, &ScoreView::OnScoreAdded);
  // The manager announces the stored best score while waking, which can be before this listener
  // exists, so the value is pulled once by hand.
  OnMaxScoreChanged(score->MaxScore);
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameWon.AddListener(this, &ScoreView::OnGameWon);
}

void ScoreView::OnMaxScoreChanged(int maxScore) {
  Show(HighScoreMenuText, HighScoreMenuText_Glyphon, maxScore);
  Show(HighScoreGameOver, HighScoreGameOver_Glyphon, maxScore);
}

void ScoreView::OnDisplayScoreChanged(int newScore) {
  Show(CurrentScoreGameplay, CurrentScoreGameplay_Glyphon, newScore);
  if (!UseGameplayScoreScalingOnChange) return;
  // The old bounce is stopped first; otherwise two routines would write the same scale in one
  // frame. Display changes are announced even when the number stays equal, so that also restarts
  // the bounce.
  StopRoutine("ScoreScalingCRT");
  if (gameObject()->activeInHierarchy()) StartRoutine("ScoreScalingCRT", ScoreScalingCRT());
}

void ScoreView::OnNewRecordReached(bool isNewRecordReached) {
  // The event comes after each score change, with false as well as true, so a later score that
  // sets no record hides the badge again.
  if (NewRecordGameOver) NewRecordGameOver->SetActive(isNewRecordReached);
}

void ScoreView::OnScoreAdded(int scoreAmount, engine::Vector2 pos) {
  engine::Ref<FloatingTextUI> popUps = FloatingTextUI::Instance();
  if (!popUps) {
    MissingService::Report(this, "FloatingTextUI", "the scored-points pop-up");
    return;
  }
  // Only positive adds raise the event, so the fixed plus sign fits: 25 points show as "+25". The
  // screen point gets depth 0 because the spawner takes three coordinates.
  popUps->SpawnScreenSpaceFloatingText(
      "+" + std::to_string(scoreAmount), nullptr, FloatingTextScorePrefab.get(), {pos.x, pos.y, 0.0f},
      FloatingTextStartOffset, FloatingTextEndOffset, ScoreFloatingTextTargetTransform.get());
}

void ScoreView::OnGameWon(int) {
  engine::Ref<LivesController> lives = LivesController::Instance();
  // A scene without lives passes this test, while a scene without a tutorial manager fails the
  // next one and shows nothing.
  if (lives && !lives->HasAllLives()) return;
  engine::Ref<TutorialManager> tutorial = TutorialManager::Instance();
  if (tutorial && !tutorial->IsPlayingTutorial) ApplyPerfectWin();
}

void ScoreView::ApplyPerfectWin() {
  engine::Ref<FloatingTextUI> popUps = FloatingTextUI::Instance();
  if (!popUps) {
    MissingService::Report(this, "FloatingTextUI", "the \"Perfect!\" pop-up");
    return;
  }
  // The cast gives the null a pointer type, so the overload that takes a RectTransform is chosen.
  popUps->SpawnScreenSpaceFloatingText("Perfect!", static_cast<engine::RectTransform*>(nullptr), nullptr);
}

engine::Routine ScoreView::ScoreScalingCRT() {
  // A duration of zero or less skips the loop, so the division below never sees zero. With 0.25 s
  // and frames of 0.1 s the curve is read at 0, 0.4 and 0.8; the next t, 0.3, ends the loop.
  for (float t = 0.0f; t < ScoreScalingTime;) {
    // Checked again on every pass, because the target can be destroyed while the routine waits for
    // the next frame.
    if (!CurrentScoreGameplayTransform) co_return;
    const float a = ScoreScalingAmplitude *
                    (ScoreScalingCurve ? ScoreScalingCurve->Evaluate(t / ScoreScalingTime) : 1.0f);
    CurrentScoreGameplayTransform->set_localScale({a, a, a});
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The last sample rarely falls on the curve's end, and the curve need not end at 1, so the
  // normal size is set outright.
  if (CurrentScoreGameplayTransform) CurrentScoreGameplayTransform->set_localScale(engine::Vector3::one());
}

// The strings are the names under which the members are registered, so they have to follow a
// rename. The event handlers are absent because Start binds them by member pointer.
ENGINE_REGISTER_TYPE(ScoreView) {
  using C = ScoreView;
  type.Base<engine::Behaviour>();
  type.Field("HighScoreMenuText", &C::HighScoreMenuText);
  type.Field("HighScoreMenuText_Glyphon", &C::HighScoreMenuText_Glyphon);
  type.Field("HighScoreGameOver", &C::HighScoreGameOver);
  type.Field("HighScoreGameOver_Glyphon", &C::HighScoreGameOver_Glyphon);
  type.Field("CurrentScoreGameplay", &C::CurrentScoreGameplay);
  type.Field("CurrentScoreGameplay_Glyphon", &C::CurrentScoreGameplay_Glyphon);
  type.Field("UseGameplayScoreScalingOnChange", &C::UseGameplayScoreScalingOnChange);
  type.Field("CurrentScoreGameplayTransform", &C::CurrentScoreGameplayTransform);
  type.Field("ScoreScalingCurve", &C::ScoreScalingCurve);
  type.Field("ScoreScalingTime", &C::ScoreScalingTime);
  type.Field("ScoreScalingAmplitude", &C::ScoreScalingAmplitude);
  type.Field("NewRecordGameOver", &C::NewRecordGameOver);
  type.Field("FloatingTextScorePrefab", &C::FloatingTextScorePrefab);
  type.Field("ScoreFloatingTextTargetTransform", &C::ScoreFloatingTextTargetTransform);
  type.Field("FloatingTextStartOffset", &C::FloatingTextStartOffset);
  type.Field("FloatingTextEndOffset", &C::FloatingTextEndOffset);
  type.Method("ApplyPerfectWin", &C::ApplyPerfectWin);
}
