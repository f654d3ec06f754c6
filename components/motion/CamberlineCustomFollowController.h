// A gameplay behaviour placeholder of the camber-line follow; it takes part in the level's lifecycle
// and does nothing.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"

/// `Setup` and `Unsetup` do nothing.
class CamberlineCustomFollowController : public GameplayBehaviourBase {
 public:
  /// Nothing.
  void Setup() override {}
  /// Nothing.
  void Unsetup(bool isQuittingGameplay) override {}
};
