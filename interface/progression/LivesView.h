// One icon per life: lives still there in the normal colour, lost ones in the lost colour.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

/// Draws nothing until the first change of the lives (the refill at level start).
class LivesView : public engine::Behaviour {
 public:
  /// One icon per life, in order.
  std::vector<engine::Ref<engine::Image>> LivesImageList;
  /// Colour of a lost life.
  engine::Color LifeLostColor{1.0f, 0.0f, 0.0f, 1.0f};
  /// Colour of a life still there.
  engine::Color LifeNormalColor{1.0f, 1.0f, 1.0f, 1.0f};

  /// Without a `LivesController` disables itself; otherwise follows its changes.
  void Start() override;
  /// Icon i takes the normal colour when i < `newLives`, else the lost one.
  void OnLivesChanged(int oldLives, int newLives);
};
