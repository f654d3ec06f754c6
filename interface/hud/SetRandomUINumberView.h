// A label that shows a new random number at every level set-up.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/utilities/VectorUtilityZyr.h"
#include "engine/object/Ref.h"

namespace engine {
class RichText;
}

/// Writes a number drawn from `NumberRange` into `NumberText` in `Setup`.
class SetRandomUINumberView : public GameplayBehaviourBase {
 public:
  /// The label.
  engine::Ref<engine::RichText> NumberText;
  /// From x (included) to y (excluded); x alone when y ≤ x.
  Vector2Int NumberRange{12, 100};

  /// Shows a uniformly drawn integer of the range, in decimal, from the runtime's random source.
  void Setup() override;
  /// Nothing.
  void Unsetup(bool isQuittingGameplay) override {}
};
