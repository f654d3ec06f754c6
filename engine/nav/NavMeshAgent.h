// An agent that walks a navigation mesh: it plans paths at once, steers along them with
// acceleration and avoids other agents on the same data; it moves in the navigation stage.
#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Moves its object over the navigation data it stands on. Agents placed on the same instance avoid each
/// other; an agent that is not on data (none under it, or its data removed) plans nothing until warped.
class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  /// Top speed along the path (0 holds the agent where it is).
  float speed() const { return speed_; }
  void set_speed(float value);
  /// Degrees a second the agent turns toward where it moves.
  float angularSpeed() const { return angularSpeed_; }
  void set_angularSpeed(float value) { angularSpeed_ = value; }
  /// Gain and loss of speed per second.
  float acceleration() const { return acceleration_; }
  void set_acceleration(float value);
  /// The agent stops when it is this close to the end of its path (along the corners).
  float stoppingDistance() const { return stoppingDistance_; }
  void set_stoppingDistance(float value) { stoppingDistance_ = value; }
  /// Size used for avoidance.
  float radius() const { return radius_; }
  void set_radius(float value);
  float height() const { return height_; }
  void set_height(float value);
  /// Whether the agent writes its object's position and turns its object.
  bool updatePosition() const { return updatePosition_; }
  void set_updatePosition(bool value) { updatePosition_ = value; }
  bool updateRotation() const { return updateRotation_; }
  void set_updateRotation(bool value) { updateRotation_ = value; }
  /// Areas the agent may walk on.
  int areaMask() const { return areaMask_; }
  void set_areaMask(int value) { areaMask_ = value; }

  /// Plans a path to `target` now and follows it; false (with a warning) when the agent is not on data, or
  /// when no path starts under it.
  bool SetDestination(Vector3 target);
  /// The end of the current path (where the agent is when it has none).
  Vector3 destination() const;
  /// Plans a path to `target` without following it; true unless the path is invalid.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  /// Follows a path computed earlier; false for an invalid path or an agent off the data.
  bool SetPath(const NavMeshPath& path);
  /// Drops the path; the agent slows to a halt.
  void ResetPath();
  /// The path being followed (invalid when none).
  const NavMeshPath& path() const { return path_; }
  NavMeshPathStatus pathStatus() const { return path_.status(); }
  /// Distance still to go along the corners from where the agent is (0 without a path).
  float remainingDistance() const;
  /// Requests are planned at once, so this is always false.
  bool pathPending() const { return false; }
  bool hasPath() const { return hasPath_; }
  /// Stops along the path without dropping it; clearing it walks on.
  bool isStopped() const { return isStopped_; }
  void set_isStopped(bool value);
  /// The current velocity; a written one is where the next step starts from.
  Vector3 velocity() const;
  void set_velocity(Vector3 value);
  /// The velocity the agent steers for.
  Vector3 desiredVelocity() const;
  /// The next corner the agent heads for (its position without a path).
  Vector3 steeringTarget() const;
  /// Where the agent is on the data (its object's position when `updatePosition` is off).
  Vector3 nextPosition() const;
  /// True while the agent stands on added data.
  bool isOnNavMesh() const { return instance_ != 0; }
  /// Moves the agent at once to the data nearest `position` (its path dropped); false, the agent unchanged,
  /// when no data lies near it.
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavService;
  ENGINE_REGISTRY_ACCESS;
  void PushParameters();

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  int areaMask_ = NavMesh::AllAreas;

  // Run-time state the navigation service keeps up to date.
  int instance_ = 0;     // the data the agent stands on, 0 when none
  int crowdIndex_ = -1;  // its slot in that data's crowd
  bool placedOnce_ = false;
  NavMeshPath path_;
  bool hasPath_ = false;
  bool isStopped_ = false;
  bool arrived_ = false;
  bool halted_ = false;  // the crowd holds the agent still (stopped, speed 0 or arrived)
  Vector3 destination_;
  Vector3 position_;
};

}  // namespace engine
