// A gate that opens by chance: one random draw, held until the gate is consumed or reset.
#pragma once

#include "core/conditions/SerializableConditionBase.h"

/// Valid when a uniform draw in [0, 1] is at most `Chance`; the draw is made at the first
/// `IsValid` after construction, `Consume` or `Reset`, and every later `IsValid` repeats it.
class ExecutionChanceSerializableCondition : public SerializableConditionBase {
 public:
  /// Ready for a first draw.
  ExecutionChanceSerializableCondition() { ExecutionChanceSerializableCondition::Reset(); }

  /// Probability of a valid draw, [0, 1] (0 is valid only for a draw of exactly 0).
  float Chance = 0.5f;

  /// Draws once when not ready and answers with the held draw.
  bool IsValid() override;
  /// The next ask draws again.
  void Consume() override { _isReady = false; }
  /// The next ask draws again.
  void Reset() override { _isReady = false; }

 private:
  bool _isNextChanceValid = false;
  bool _isReady = false;
};
