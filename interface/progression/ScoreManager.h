// The score of the play-through, the display score the counter shows (it trails the score), and
// the best score, which persists.
#pragma once

#include <cstdint>

#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// The events run inside the setters; listeners may change the scores again. Sums saturate at the
/// 32-bit limits.
class ScoreManager : public engine::Behaviour {
 public:
  /// Preferences key of the best score (an int), written without a flush of its own.
  static constexpr const char* PPKey_MaxScore = "PPKey_MaxScore";

  /// The cached manager while it lives, else the first one in the loaded scenes; none is created.
  static engine::Ref<ScoreManager> Instance();

  /// Gates the positioned add only.
  bool IsScoringAllowed = true;
  /// Best score, loaded when the component wakes.
  std::int32_t MaxScore = 0;
  /// Score of the current play-through; never stored.
  std::int32_t CurrentScore = 0;
  /// Score shown by the counter; set only through `SetDisplayScore`.
  std::int32_t DisplayScore = 0;
  /// The new current score.
  SafeEvent<int> OnCurrentScoreChanged;
  /// The new best score (also at the load when waking, before later listeners exist).
  SafeEvent<int> OnMaxScoreChanged;
  /// After every current-score change: whether it set a new best.
  SafeEvent<bool> OnCurrentScoreChangedNewRecordReached;
  /// Points added and the screen point where they were scored.
  SafeEvent<int, engine::Vector2> OnScoreAddedAtPosition;
  /// The new display score, raised also when it did not change.
  SafeEvent<int> OnDisplayScoreChanged;

  /// Sets the score, announces it, then records a new best when it beats `MaxScore`.
  void SetCurrentScore(std::int32_t newValue);
  /// Adds, whatever `IsScoringAllowed` says.
  void AddToCurrentScore(std::int32_t addValue);
  /// Adds only when `IsScoringAllowed`; a positive add then raises `OnScoreAddedAtPosition` after it.
  void AddToCurrentScore(std::int32_t addValue, engine::Vector2 screenSpacePosition);
  /// The display becomes the smaller of `newDisplayScore` and the current score, and is announced.
  void SetDisplayScore(std::int32_t newDisplayScore);
  /// `SetDisplayScore(CurrentScore)`.
  void SetDiplayScoreToCurrentScore();
  /// Sets, stores (without flush) and announces the best score.
  void SetMaxScore(std::int32_t value);
  /// `SetMaxScore(0)`.
  void ResetMaxScore();
  /// Reads the stored best score and announces it.
  void LoadMaxScore();

  /// Loads the best score.
  void Awake() override;
};
