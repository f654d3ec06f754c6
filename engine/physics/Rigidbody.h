// The 3D rigid body component and its enumerations (force modes, constraints, interpolation,
// collision detection). A body simulates the colliders of its object and of descendants with no nearer body.
#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace physics_internal {
class World;
struct BodyState;
}  // namespace physics_internal

/// How `AddForce` and its relatives use their vector (stored numbers).
enum class ForceMode {
  Force = 0,           ///< Newtons, applied over the next step, divided by mass.
  Impulse = 1,         ///< Newton-seconds, an instant change of momentum.
  VelocityChange = 2,  ///< Metres per second added at once, mass ignored.
  Acceleration = 5,    ///< Metres per second squared over the next step, mass ignored.
};

/// Axes a body may not move or turn along, in world space (bit flags, stored numbers).
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
/// Combines constraint flags.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// Intersects constraint flags.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

/// How a body's pose reaches its transform between fixed steps.
enum class RigidbodyInterpolation {
  None = 0,         ///< The pose of the last step.
  Interpolate = 1,  ///< Between the last two steps by the frame's leftover fraction.
  Extrapolate = 2,  ///< The last step's pose moved on by its velocity for the leftover time.
};

/// Collision detection of fast bodies (stored numbers).
enum class CollisionDetectionMode {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3,
};

/// A simulated body on Bullet. It joins its scene's world while its object is active.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms, > 0 (smaller values are raised to 1e-7).
  float mass() const { return mass_; }
  void set_mass(float value);
  /// Linear drag: the velocity shrinks by 1 / (1 + drag · dt) each step; ≥ 0.
  float drag() const { return drag_; }
  void set_drag(float value);
  /// Angular drag, as `drag` for the angular velocity; ≥ 0.
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  /// True when the world's gravity pulls this body.
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  /// A kinematic body is moved by code only (transform, `MovePosition`); it pushes dynamic bodies. Switchable
  /// at run time.
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);
  /// How the transform follows the body between steps.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void set_interpolation(RigidbodyInterpolation value) { interpolation_ = value; }
  /// Discrete or continuous (swept) collision detection.
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void set_collisionDetectionMode(CollisionDetectionMode value);
  /// Frozen axes.
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints value);
  /// True while rotation is frozen on every axis (the same as `constraints` holding FreezeRotation).
  bool freezeRotation() const;
  void set_freezeRotation(bool value);

  /// Metres per second, world space.
  Vector3 velocity() const;
  void set_velocity(const Vector3& value);
  /// Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& value);
  /// Largest angular speed the simulation allows, radians per second (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void set_maxAngularVelocity(float value);

  /// World position of the body: the latest `MovePosition` target before the next step, else the simulated
  /// pose.
  Vector3 position() const;
  /// Moves the body at once (the transform follows at the next step).
  void set_position(const Vector3& value);
  /// World rotation, with the same rules as `position`.
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  /// Sets a target the body reaches at the next step; later moves before that step replace it.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /// Centre of mass in the body's local space (the volume-weighted centre of its solid colliders).
  Vector3 centerOfMass() const;
  /// Centre of mass in world space.
  Vector3 worldCenterOfMass() const;

  /// Adds a force (see `ForceMode`) through the centre of mass; does nothing on kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// `AddForce` with the vector given in the body's local space.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Adds a torque about world axes (N·m for `Force`).
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// `AddTorque` about local axes.
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// A force applied at a world point: it also turns the body.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// A push away from `explosionPosition`: direction from the centre lowered by `upwardsModifier` to the
  /// centre of mass, magnitude `explosionForce` × (1 − d / radius) with d measured from the unlowered centre;
  /// nothing when d > radius, when radius ≤ 0 or when the direction is zero.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  /// True while the simulation has put the body to sleep (kinematic bodies never sleep).
  bool IsSleeping() const;
  /// Puts the body to sleep until something touches or moves it.
  void Sleep();
  /// Wakes the body.
  void WakeUp();
  /// Mass-normalised kinetic energy below which the body may fall asleep (default 0.005).
  float sleepThreshold() const { return sleepThreshold_; }
  void set_sleepThreshold(float value);

  /// Joins the world of the object's scene (with the colliders it owns).
  void OnEnable() override;
  /// Leaves the world; its colliders go to the next body up or become static.
  void OnDisable() override;

 private:
  friend class physics_internal::World;
  ENGINE_REGISTRY_ACCESS;

  physics_internal::World* world() const;
  void Changed(bool kinematicSwitched = false);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  float sleepThreshold_ = 0.005f;
  // Velocities kept while the body is outside a world.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  std::unique_ptr<physics_internal::BodyState> state_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ForceMode, "ForceMode")
ENGINE_ENUM_NAME(engine::RigidbodyConstraints, "RigidbodyConstraints")
ENGINE_ENUM_NAME(engine::RigidbodyInterpolation, "RigidbodyInterpolation")
ENGINE_ENUM_NAME(engine::CollisionDetectionMode, "CollisionDetectionMode")
