// The slide of a grid player: an eased move of a rigid body to the end cell, then the stop and,
// after a short delay, the finish.
#pragma once

#include "components/input/SwipeDirection.h"
#include "core/events/SafeEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

/// A slide runs as the routine "MoveCRT" in scaled time; its events are raised from `MoveTo` and
/// from the routine pass, and listeners may start the next slide or destroy objects.
class GenericGridMovementController : public engine::Behaviour {
 public:
  /// The moved body (this object's own when the component is added); without one the transform moves.
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// Ease of the slide over its duration (linear from (0, 0) to (1, 1) by default).
  engine::AnimationCurvePtr MoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Cells per second; at or below 0 a slide is instant (with a warning).
  float _playerMoveSpeed = 5.0f;
  /// Seconds of scaled time between the stop and the finish.
  float _delayBeforeNextMove = 0.15f;
  /// The running slide routine.
  engine::RoutineHandle _moveCRT;
  /// A slide starts (raised inside `MoveTo`, before the routine starts).
  engine::WiredEvent<> OnMovementStart;
  /// The body reached the end cell.
  engine::WiredEvent<> OnMovementStop;
  /// The slide is over, `_delayBeforeNextMove` after the stop; the next slide may start.
  SafeEvent<> OnMovementFinish;
  /// Right after `OnMovementStop`, with the slide's direction.
  SafeEvent<SwipeDirection> OnMovementStopDirection;

  /// Cells per second.
  float Speed() const { return _playerMoveSpeed; }
  /// Seconds between the stop and the finish.
  float MoveDelay() const { return _delayBeforeNextMove; }
  /// Seconds one cell takes at `Speed` (0 when the speed is at or below 0).
  float SecondsPerCell() const { return _playerMoveSpeed > 0.0f ? 1.0f / _playerMoveSpeed : 0.0f; }

  /// Raises `OnMovementStart`, then slides to the world position `endPos` over `distance` cells:
  /// `distance` / `Speed` seconds on `MoveCurve`, then the stop events, the delay and the finish.
  void MoveTo(engine::Vector3 endPos, SwipeDirection dir, int distance);
  /// Stops the slide routine (a move already handed to the tween library runs to its end).
  void Unsetup();
  /// Takes this object's rigid body.
  void Reset();

  /// The routine "MoveCRT" of one slide.
  engine::Routine MoveCRT(engine::Vector3 endPos, SwipeDirection dir, float duration);

 private:
  bool _warnedSpeed = false;
};
