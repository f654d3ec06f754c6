// Draws the scores: the best score in the menu and on the end screen, the display score during
// play with an optional bounce, the new-record badge, "+N" pop-ups where points were scored and
// "Perfect!" after a flawless win.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

/// Every label is optional; of a plain and a rich label the plain one is used when both are set.
/// The pop-ups only decorate: without a `FloatingTextUI` they are skipped (reported once).
class ScoreView : public engine::Behaviour {
 public:
  /// Best score in the menu.
  engine::Ref<engine::Text> HighScoreMenuText;
  /// Its rich-text form, used when the plain label is not set.
  engine::Ref<engine::RichText> HighScoreMenuText_Glyphon;
  /// Best score on the end screen.
  engine::Ref<engine::Text> HighScoreGameOver;
  /// Its rich-text form, used when the plain label is not set.
  engine::Ref<engine::RichText> HighScoreGameOver_Glyphon;
  /// Display score during play.
  engine::Ref<engine::Text> CurrentScoreGameplay;
  /// Its rich-text form, used when the plain label is not set.
  engine::Ref<engine::RichText> CurrentScoreGameplay_Glyphon;
  /// Bounce the gameplay counter on each display change.
  bool UseGameplayScoreScalingOnChange = false;
  /// What the bounce scales.
  engine::Ref<engine::Transform> CurrentScoreGameplayTransform;
  /// Normalised time to scale factor.
  engine::AnimationCurvePtr ScoreScalingCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  /// Seconds of scaled time of the bounce.
  float ScoreScalingTime = 0.25f;
  /// Scale multiplier.
  float ScoreScalingAmplitude = 1.0f;
  /// Badge announcing a new best score.
  engine::Ref<engine::GameObject> NewRecordGameOver;
  /// Pop-up of scored points (holds a `FloatingText`).
  engine::Ref<engine::GameObject> FloatingTextScorePrefab;
  /// Where the scored-points pop-ups fly to.
  engine::Ref<engine::RectTransform> ScoreFloatingTextTargetTransform;
  /// Added to the scoring point, pixels.
  engine::Vector3 FloatingTextStartOffset{};
  /// Added to the target's position.
  engine::Vector3 FloatingTextEndOffset{};

  /// Both best-score labels show `maxScore`.
  void OnMaxScoreChanged(int maxScore);
  /// The gameplay label shows `newScore`; restarts the bounce when asked.
  void OnDisplayScoreChanged(int newScore);
  /// Shows or hides the badge.
  void OnNewRecordReached(bool isNewRecordReached);
  /// A "+N" pop-up from `pos` to the target.
  void OnScoreAdded(int scoreAmount, engine::Vector2 pos);
  /// "Perfect!" when all lives are left (or there are no lives) and a `TutorialManager` is not
  /// playing the tutorial.
  void OnGameWon(int passedLevelIndex);
  /// "Perfect!" at the pop-up service's default root with its default template.
  void ApplyPerfectWin();

  /// Without a `ScoreManager` disables itself; otherwise follows the scores and the wins.
  void Start() override;

 private:
  engine::Routine ScoreScalingCRT();
};
