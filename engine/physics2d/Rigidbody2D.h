// The 2D rigid body on Box2D: body types, mass, gravity scale, drag, velocities, forces,
// and moves with the same rules as the 3D body.
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace physics2d_internal {
class World2D;
struct Body2DState;
}  // namespace physics2d_internal

/// How a 2D body moves (stored numbers).
enum class RigidbodyType2D {
  Dynamic = 0,    ///< Moved by forces, gravity and contacts.
  Kinematic = 1,  ///< Moved by code and its velocity only; pushes dynamic bodies.
  Static = 2,     ///< Never moves.
};

/// How `AddForce` uses its vector (stored numbers).
enum class ForceMode2D {
  Force = 0,    ///< Newtons over the next step.
  Impulse = 1,  ///< Newton-seconds, at once.
};

/// Collision detection of fast 2D bodies (stored numbers).
enum class CollisionDetectionMode2D {
  Discrete = 0,
  Continuous = 1,
};

/// A body in the XY plane; it simulates the 2D colliders of its object and of descendants with no nearer
/// body.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  /// Dynamic, kinematic or static; switchable at run time.
  RigidbodyType2D bodyType() const { return bodyType_; }
  void set_bodyType(RigidbodyType2D value);
  /// True for kinematic bodies (setting false makes the body dynamic).
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool value) {
    set_bodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  /// Kilograms, > 0.
  float mass() const { return mass_; }
  void set_mass(float value);
  /// Multiplier of the world's gravity for this body.
  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float value);
  /// Linear drag: velocity shrinks by 1 / (1 + drag · dt) each step; ≥ 0.
  float drag() const { return drag_; }
  void set_drag(float value);
  /// Angular drag, as `drag`; ≥ 0.
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  /// True to stop the body turning.
  bool freezeRotation() const { return freezeRotation_; }
  void set_freezeRotation(bool value);
  /// Discrete or continuous collision detection.
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetectionMode_; }
  void set_collisionDetectionMode(CollisionDetectionMode2D value);

  /// Metres per second.
  Vector2 velocity() const;
  void set_velocity(const Vector2& value);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void set_angularVelocity(float value);

  /// World position: the latest `MovePosition` target before the next step, else the simulated pose.
  Vector2 position() const;
  /// Moves the body at once.
  void set_position(const Vector2& value);
  /// Rotation about Z in degrees, with the same rules as `position`.
  float rotation() const;
  void set_rotation(float degrees);
  /// Sets a target the body reaches at the next step; later moves before that step replace it.
  void MovePosition(const Vector2& position);
  void MoveRotation(float degrees);

  /// Adds a force or impulse through the centre of mass (dynamic bodies only).
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  /// Adds a force at a world point (it also turns the body).
  void AddForceAtPosition(const Vector2& force, const Vector2& position,
                          ForceMode2D mode = ForceMode2D::Force);
  /// Adds a torque (N·m) or angular impulse, counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// True while Box2D has put the body to sleep.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// Joins the 2D world of the object's scene.
  void OnEnable() override;
  /// Leaves it; its colliders go to the next body up or become static.
  void OnDisable() override;

 private:
  friend class physics2d_internal::World2D;
  ENGINE_REGISTRY_ACCESS;
  physics2d_internal::World2D* world() const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
  Vector2 velocity_;
  float angularVelocity_ = 0.0f;
  std::unique_ptr<physics2d_internal::Body2DState> state_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::RigidbodyType2D, "RigidbodyType2D")
ENGINE_ENUM_NAME(engine::ForceMode2D, "ForceMode2D")
ENGINE_ENUM_NAME(engine::CollisionDetectionMode2D, "CollisionDetectionMode2D")
