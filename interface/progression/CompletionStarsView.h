// One image per star, enabled for the stars earned.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

/// Draws the scene's `CompletionStarsController`; disables itself when the scene has none.
class CompletionStarsView : public engine::Behaviour {
 public:
  /// One image per star, in order.
  std::vector<engine::Ref<engine::Image>> StarImageList;

  /// Finds the controller by type (or disables itself) and follows its count.
  void Awake() override;
  /// Image i is enabled when i < count, disabled otherwise.
  void OnStarCountChanged(int count);
};
