// A back-and-forth patrol along the object's right direction, with a wait at each end, that a lost
// level can stop.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Routine.h"

class GameplayManager;

/// Patrols from enable until `Stop` or until the object is deactivated (disabling only the component
/// leaves the patrol running). Leg lengths come from `_initialX`, `_minX` and `_maxX` but are walked as
/// offsets along `_right` from wherever the body stands when a leg begins: first `_maxX` − `_initialX`
/// to the right, then `_maxX` − `_minX` back and forth for ever. A speed of 0 or less is refused with a
/// warning (the body stays where it is).
class LocalRightPatrolMovementController : public engine::Behaviour {
 public:
  /// Moved by physics moves when `_useTransform` is false; its own when first placed.
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// Gives the right direction; moved when `_useTransform`; its own when first placed.
  engine::Ref<engine::Transform> _transform;
  /// Move the transform directly instead of the rigid body.
  bool _useTransform = true;
  /// Starting coordinate on the patrol axis, world units.
  float _initialX = -2.0f;
  /// Left end of the patrol on that axis, world units.
  float _minX = -2.0f;
  /// Right end of the patrol on that axis, world units.
  float _maxX = 2.0f;
  /// Walking speed, world units per second of scaled time; must be above 0.
  float _speed = 2.0f;
  /// Stop patrolling when the level is lost (the gameplay manager's `OnGameOver`; a win does not stop it).
  bool _stopOnWin = true;
  /// Seconds of scaled time waited at each end (none when 0 or less).
  float _pauseDelay = 0.0f;
  /// Step once per physics step instead of once per frame.
  bool _useFixedUpdateWait = false;
  /// Take `_initialX` from the object's world x when enabled.
  bool _cacheInitialX = false;
  /// The patrol axis: the right direction of `_transform` when enabled (kept when the transform still
  /// holds the facing the patrol itself gave it).
  engine::Vector3 _right;

  /// Ends the patrol where it is (every routine "CRT" of this component).
  void Stop();
  /// Puts the patrolled thing at a world position (the transform, or the body as a physics move).
  void SetPosition(const engine::Vector3& position);

  /// Takes the rigid body and transform of its own object.
  void Reset();
  /// Stores `_right`, listens for a lost level when `_stopOnWin`, caches `_initialX` when asked and
  /// starts the routine "CRT" (a patrol still running from an earlier enable is stopped first). The
  /// patrol turns its object to face each leg, so an object that still faces the way the patrol left
  /// it keeps its axis; one turned by someone else since patrols along its new right.
  void OnEnable() override;
  /// Stops listening to the gameplay manager (skipped while the application quits).
  void OnDisable() override;
  /// Marks the quit.
  void OnApplicationQuit() override { _isQuitting = true; }

 private:
  engine::Routine CRT();
  // One leg from the current position along `_right` by `offset` in `duration` seconds, then the end
  // wait; always waits at least one step so that zero-length legs cannot spin inside one frame.
  engine::Routine Leg(engine::Vector3 facing, float offset, float duration);
  engine::Vector3 CurrentPosition() const;
  void Face(const engine::Vector3& direction);
  engine::RoutineWait StepWait() const;
  void OnGameOverListener(int levelIndex);

  engine::Ref<GameplayManager> _subscribedManager;
  // The rotation the last facing gave the transform, while `_hasFaced`.
  engine::Quaternion _lastFacing = engine::Quaternion::identity();
  bool _hasFaced = false;
  bool _isQuitting = false;
};
