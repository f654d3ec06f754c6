// A launched projectile: the ballistic aim that hits a target at a given speed, the flight path
// sampled against the scene, and the launch itself.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

/// Once fired, the path stays anchored at the launch pose. `GravityScale` applies to the aim and the
/// path only: the fired body falls under the world gravity like any other.
class Projectile : public engine::Behaviour {
 public:
  /// Most points one path samples; larger counts are cut to it.
  static constexpr int kMaxPathSteps = 10000;

  /// The projectile's body (its own when first placed).
  engine::Ref<engine::Rigidbody> Rigidbody;
  /// Enabled when fired.
  engine::Ref<engine::Collider> Collider;
  /// Of two solutions, take the flatter one.
  bool UseSmallerAngle = true;
  /// Launch speed, units per second.
  float Speed = 100.0f;
  /// Factor on the world gravity for the aim and the path.
  float GravityScale = 1.0f;
  /// Radius of the path's collision tests.
  float SphereRadius = 1.0f;
  /// Layers the path tests against (none).
  engine::LayerMask CastMask{0};
  /// Fired at least once.
  bool _isFired = false;
  /// Launch pose of the last `Fire()`.
  engine::Vector3 _firedPosition;
  /// Launch rotation of the last `Fire()`.
  engine::Quaternion _firedRotation = engine::Quaternion::identity();
  /// Path test by sphere overlap at each point; false: sphere cast between points.
  bool UseSphereOverlap = true;
  /// Editor drawing of the path.
  bool DrawGizmos = false;
  /// Time span of the sampled path, seconds.
  float GizmoTime = 10.0f;
  /// Sampling step, seconds; raised to the fixed physics step when smaller.
  float GizmoStepTime = 0.02f;
  /// Editor colour of the path.
  engine::Color GizmoColor = engine::Color::red();
  /// Editor colour of the path towards the test target.
  engine::Color GizmosTestTransformPathColor = engine::Color::green();
  /// Editor colour of the aim towards the test target.
  engine::Color GizmoColorTestDirection = engine::Color::yellow();
  /// A test target.
  engine::Ref<engine::Transform> GizmosTestTransform;
  /// Editor drawing of the path towards the test target.
  bool GizmoDrawPathFromTestTransform = false;

  /// Launch velocities that reach `target` from `proj_pos` at `proj_speed` under a downward
  /// `gravity` (a positive magnitude): 0 (out of range, both zero), 1 or 2 solutions, s0 the flatter.
  static int SolveBallisticArc(engine::Vector3 proj_pos, float proj_speed, engine::Vector3 target,
                               float gravity, engine::Vector3& s0, engine::Vector3& s1);
  /// The rotation looking along the chosen launch velocity (world up); identity out of range.
  static engine::Quaternion GetRotationToFireAtPosition(engine::Vector3 sourceposition,
                                                        engine::Vector3 targetPosition, float speed,
                                                        float gravityScale, bool useSmallerAngle);
  /// The same from the body's position with this component's settings (identity without a body).
  engine::Quaternion GetRotationToFireAtPosition(engine::Vector3 targetPosition) const;

  /// `stepCount` points of the flight from `position` along rotation × forward at `speed`, cut after
  /// the first point that touches `mask` (that point included); empty for stepCount ≤ 0.
  static std::vector<engine::Vector3> GetPath(bool useSphereOverlap, engine::Vector3 position,
                                              engine::Quaternion rotation, float speed, float time,
                                              int stepCount, float sphereRadius, int mask,
                                              float gravityScale);
  /// The path from the launch pose when fired, else from the body's pose.
  std::vector<engine::Vector3> GetPath();
  /// The path for a given launch rotation (from the launch position when fired); empty without a body.
  std::vector<engine::Vector3> GetPathForRotation(engine::Quaternion rotation);

  /// Launches along the body's forward at `Speed`: collider on, body dynamic.
  void Fire();
  /// Turns towards the aim for `position`, then fires.
  void FireToPosition(engine::Vector3 position);
  /// `FireToPosition` at the test transform (nothing without one).
  void FireToTestPosition();

  /// Takes its own body.
  void Reset();
  /// The path (and the test aim) in the editor, when `DrawGizmos`.
  void OnDrawGizmos() override;

 private:
  bool _warnedSteps = false;
};
