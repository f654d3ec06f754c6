// The input manager that reports each press: a touch-began event on top of the pointer poll.
#pragma once

#include "components/input/GameplayBehaviourInputManagerBase.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector3.h"

/// Everything but the event is the pointer manager's: it polls while the level is played, waits
/// for a release after a set-up from the menu, and skips pointers over the interface. `OnTouch`
/// is raised from `CustomUpdate` inside the engine's update; listeners may change the game state.
class InputManagerPressDown : public GameplayBehaviourInputManagerBase {
 public:
  /// A press began, with its screen position (pixels, z = 0).
  SafeEvent<engine::Vector3> OnTouch;

  /// The base hook, then `OnTouch(screenSpacePosition)`.
  void OnTouchBegan(engine::Vector3 screenSpacePosition) override;
};
