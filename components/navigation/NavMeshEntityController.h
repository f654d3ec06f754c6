// The character-side driver of a navigation agent: destinations with a final facing, arrival by a
// manual distance or the agent's own stopping rule, and the turn to that facing.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

/// Sends its agent to a destination and reports travelling, arrival and the final turn through wired
/// events. Idle until the first `SetupOnce` (explicit or by the first accepted destination); from then it
/// checks arrival every physics step.
class NavMeshEntityController : public engine::Behaviour {
 public:
  /// Body whose rotation is set and read for the final facing.
  engine::Ref<engine::Rigidbody> _myRigidbody;
  /// The agent that walks.
  engine::Ref<engine::NavMeshAgent> _myNavMeshAgent;
  /// Gives the current position for the at-once arrival test.
  engine::Ref<engine::Transform> _myTransform;
  /// Arrival by `_manualMoveStopDistance` instead of the agent's stopping rule.
  bool _useManualStop = true;
  /// Arrival distance; a new destination closer than this counts as reached at once.
  float _manualMoveStopDistance = 0.5f;
  /// Ignore height in the at-once arrival test.
  bool _zeroVectorToTargetY = true;
  /// Turn rate towards the final facing; 0 or less turns at once.
  float _rotationLerpSpeed = 5.0f;
  /// Degrees under which the facing is set exactly.
  float _rotationMinAngleToSet = 1.0f;
  /// A path was found and the agent set off.
  engine::WiredEvent<> OnStartNavigation;
  /// No path to the destination.
  engine::WiredEvent<> OnStartNavigationFailed;
  /// Arrived at the destination.
  engine::WiredEvent<> OnReachDestinationPosition;
  /// The final facing is reached.
  engine::WiredEvent<> OnReachDestinationRotation;
  /// Stopped (also at the start of every accepted destination).
  engine::WiredEvent<> OnStop;

  /// The first call only: arms the arrival checks and creates an empty path.
  void SetupOnce();
  /// Walks to `targetPosition` and turns to `targetRotation` there.
  void SetDestination(engine::Vector3 targetPosition, engine::Quaternion targetRotation);
  /// Walks to `target`'s world position and takes its world rotation.
  void SetDestinationTransform(engine::Transform* target);
  /// Walks to `pos`, facing the identity rotation on arrival.
  void SetDestinationPosition(engine::Vector3 pos);
  /// Overloads under the common name for game code.
  void SetDestination(engine::Transform* target) { SetDestinationTransform(target); }
  void SetDestination(engine::Vector3 pos) { SetDestinationPosition(pos); }
  /// Once set up: halts the agent and raises `OnStop`.
  void Stop();
  /// Corner points of the last computed path; empty before set-up or for an invalid path.
  std::vector<engine::Vector3> GetPath() const;
  /// One turning step towards the final facing.
  void RotateToTarget();
  /// Checks arrival (manual or automatic) once set up.
  void FixedUpdate() override;

  /// True from the first `SetupOnce` on.
  bool canUpdate() const { return _canUpdate; }
  /// The destination and final facing in use.
  engine::Vector3 targetPosition() const { return _targetPosition; }
  engine::Quaternion targetRotation() const { return _targetRotation; }

 private:
  ENGINE_REGISTRY_ACCESS;
  engine::Quaternion BodyRotation() const;
  void SetBodyRotation(engine::Quaternion q);

  bool _canUpdate = false;
  bool _didSetup = false;
  engine::Vector3 _targetPosition;
  engine::Quaternion _targetRotation = engine::Quaternion::identity();
  bool _hasPath = false;  // `_path` exists (from `SetupOnce` on)
  engine::NavMeshPath _path;
  bool _lastIsDone = false;
  bool _walkStarted = false;  // the current destination was handed to the agent
};
