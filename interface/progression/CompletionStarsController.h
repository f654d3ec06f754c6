// The number of stars a level has earned, set by level content.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"

/// Holds the star count; level content sets it through wired calls. Not reset at a level start.
class CompletionStarsController : public engine::Behaviour {
 public:
  /// Stars earned (0 up to the number of star images in practice).
  int CurrentStarCount = 0;
  /// The count after every set.
  SafeEvent<int> OnStarCountChanged;

  /// Stores `count` and raises `OnStarCountChanged`.
  void SetStarCount(int count);
};
