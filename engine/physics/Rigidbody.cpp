// The 3D rigid body: its settings, and the body API that forwards to its world while it is in one.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/internal/World.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::PhysicsService;
using physics_internal::ToBt;
using physics_internal::World;

// Keeps a body's settings in its own fields and, while it is in a world, drives the Bullet body
// held in state_. OnEnable adds it to its scene's world, and OnDisable or destruction takes it
// out; world() tells the two situations apart and must be asked before state_ is used. Outside a
// world, velocities go to the fields and poses to the transform, while forces are dropped. Inside
// one, a kinematic body ignores forces, velocities and sleep calls. Impulses and move targets are
// only recorded in state_ here.
Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still in a world, which would otherwise keep a pointer to it.
Rigidbody::~Rigidbody() {
  if (World* w = world()) w->RemoveBody(this);
}

World* Rigidbody::world() const { return state_ ? state_->world : nullptr; }

// Tells the world that a setting it mirrors has changed. Outside a world this does nothing, as the
// fields already hold the new value.
void Rigidbody::Changed(bool kinematicSwitched) {
  if (World* w = world()) w->BodyChanged(this, kinematicSwitched);
}

void Rigidbody::OnEnable() {
  // A body already in a world must not be added a second time.
  if (world()) return;
  if (World* w = PhysicsService::Get().WorldOf(gameObject()->scene())) w->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (World* w = world()) w->RemoveBody(this);
}

void Rigidbody::set_mass(float value) {
  // Keeps the mass above zero, since Bullet treats a body of zero mass as static.
  mass_ = std::max(value, 1e-7f);
  Changed();
}
void Rigidbody::set_drag(float value) { drag_ = std::max(value, 0.0f); }
void Rigidbody::set_angularDrag(float value) { angularDrag_ = std::max(value, 0.0f); }
void Rigidbody::set_useGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  if (world()) {
    // A kinematic body gets zero gravity whatever the flag says. The body is then woken, because a
    // sleeping one would not react to the change.
    state_->rb->setGravity(value && !isKinematic_ ? ToBt(PhysicsService::Get().gravity) : btVector3(0, 0, 0));
    state_->rb->activate(true);
  }
}
void Rigidbody::set_isKinematic(bool value) {
  // Setting the same value again must not get past here, as the steps below would stop a moving
  // body.
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (world()) {
    // A switched body starts at rest either way.
    state_->rb->setLinearVelocity(btVector3(0, 0, 0));
    state_->rb->setAngularVelocity(btVector3(0, 0, 0));
    // Drops targets left by MovePosition and MoveRotation, so that none carries over into the new
    // mode.
    state_->hasMovePosition = state_->hasMoveRotation = false;
  }
  velocity_ = angularVelocity_ = Vector3::zero();
  Changed(true);
}
void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode value) {
  collisionDetectionMode_ = value;
  Changed();
}
void Rigidbody::set_constraints(RigidbodyConstraints value) {
  constraints_ = value;
  Changed();
}
bool Rigidbody::freezeRotation() const {
  // True only when all three rotation axes are frozen; one or two of them give false.
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}
void Rigidbody::set_freezeRotation(bool value) {
  int c = static_cast<int>(constraints_);
  // 112 is the three rotation bits, 16 + 32 + 64. Freezing turns 2 into 114, and releasing turns
  // 126 into 14, so position bits are kept. Releasing also clears axes that were frozen one by
  // one.
  c = value ? (c | 112) : (c & ~112);
  set_constraints(static_cast<RigidbodyConstraints>(c));
}
void Rigidbody::set_maxAngularVelocity(float value) { maxAngularVelocity_ = std::max(value, 0.0f); }
void Rigidbody::set_sleepThreshold(float value) {
  sleepThreshold_ = std::max(value, 0.0f);
  if (world()) {
    // The threshold is an energy per unit of mass, v²/2, while Bullet wants speeds, so it is
    // solved for v: 0.005 gives 0.1. The same number serves as linear and angular limit.
    float v = std::sqrt(2.0f * sleepThreshold_);
    state_->rb->setSleepingThresholds(v, v);
  }
}

Vector3 Rigidbody::velocity() const { return world() ? FromBt(state_->rb->getLinearVelocity()) : velocity_; }
void Rigidbody::set_velocity(const Vector3& value) {
  if (!world()) {
    velocity_ = value;
    return;
  }
  if (isKinematic_) return;
  // The factor scales each axis, so one with factor 0 gets no velocity: (3, 4, 5) with factor (1,
  // 0, 1) becomes (3, 0, 5).
  state_->rb->setLinearVelocity(ToBt(value) * state_->rb->getLinearFactor());
  state_->rb->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
  return world() ? FromBt(state_->rb->getAngularVelocity()) : angularVelocity_;
}
void Rigidbody::set_angularVelocity(const Vector3& value) {
  if (!world()) {
    angularVelocity_ = value;
    return;
  }
  if (isKinematic_) return;
  state_->rb->setAngularVelocity(ToBt(value) * state_->rb->getAngularFactor());
  state_->rb->activate(true);
}

Vector3 Rigidbody::position() const {
  World* w = world();
  if (!w) return transform()->position();
  // The body is synced before its position is read. SyncBody takes a non-const body, hence the
  // cast in this const getter.
  w->SyncBody(const_cast<Rigidbody*>(this));
  return w->BodyPosition(this);
}
void Rigidbody::set_position(const Vector3& value) {
  // SetBodyPose takes both parts as pointers; null marks the part this call does not supply.
  if (World* w = world())
    w->SetBodyPose(this, &value, nullptr);
  else
    transform()->set_position(value);
}
Quaternion Rigidbody::rotation() const {
  World* w = world();
  if (!w) return transform()->rotation();
  w->SyncBody(const_cast<Rigidbody*>(this));
  return w->BodyRotation(this);
}
void Rigidbody::set_rotation(const Quaternion& value) {
  if (World* w = world())
    w->SetBodyPose(this, nullptr, &value);
  else
    transform()->set_rotation(value);
}
// In a world this only records the target, so position() does not change through this call, and a
// second call replaces the first target.
void Rigidbody::MovePosition(const Vector3& position) {
  if (!world()) {
    transform()->set_position(position);
    return;
  }
  state_->hasMovePosition = true;
  state_->movePosition = position;
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!world()) {
    transform()->set_rotation(rotation);
    return;
  }
  state_->hasMoveRotation = true;
  state_->moveRotation = rotation.normalized();
}

Vector3 Rigidbody::centerOfMass() const {
  return world() ? world()->BodyCenterOfMass(this) : Vector3::zero();
}
Vector3 Rigidbody::worldCenterOfMass() const {
  if (!world()) return transform()->position();
  // The local center is turned by the body's rotation before the position is added: center (0, 1,
  // 0) on a body at (5, 0, 0) turned 90 degrees about z lies at (4, 0, 0). Scale plays no part.
  return position() + rotation() * centerOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!world() || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  btVector3 f = ToBt(force);
  // Acceleration and VelocityChange are multiplied by the mass, which cancels the later division
  // by it: acceleration 3 on mass 2 is applied as force 6. The impulse modes add up in state_ and
  // leave the velocity unchanged here.
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      state_->impulse += f;
      break;
    case ForceMode::VelocityChange:
      state_->impulse += f * mass_;
      break;
  }
  rb.activate(true);
}
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!world() || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  btVector3 t = ToBt(torque);
  // Mass-independent modes scale by the inertia tensor, so that they act as an angular acceleration.
  btMatrix3x3 inverseInertia = rb.getInvInertiaTensorWorld();
  // A tensor with determinant 0 has no inverse. The identity then stands in, and the
  // mass-independent modes apply the torque unscaled.
  btMatrix3x3 inertia =
      inverseInertia.determinant() != 0 ? inverseInertia.inverse() : btMatrix3x3::getIdentity();
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      state_->angularImpulse += t;
      break;
    case ForceMode::VelocityChange:
      state_->angularImpulse += inertia * t;
      break;
  }
  rb.activate(true);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!world() || isKinematic_) return;
  // The lever arm runs from the center of mass, so a push straight through that point gives no
  // torque.
  Vector3 arm = position - worldCenterOfMass();
  AddForce(force, mode);
  Vector3 torque = Vector3::Cross(arm, force);
  // The turning part of a mass-independent push still acts through the body's real inertia.
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Impulse:
      AddTorque(torque, mode);
      break;
    case ForceMode::Acceleration:
      // Scaled by mass and sent as Force, because AddTorque's own Acceleration mode would multiply
      // by inertia instead. With mass 2, a torque of 3 becomes 6, matching the doubled linear
      // force.
      AddTorque(torque * mass_, ForceMode::Force);
      break;
    case ForceMode::VelocityChange:
      AddTorque(torque * mass_, ForceMode::Impulse);
      break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones.
  if (!world() || isKinematic_ || !(explosionRadius > 0.0f)) return;
  Vector3 center = worldCenterOfMass();
  float d = Vector3::Distance(center, explosionPosition);
  if (d > explosionRadius) return;
  // Lowering the blast point by `upwardsModifier` tilts the push upwards. Only the direction uses
  // the lowered point; the distance above is measured from the real one.
  Vector3 direction = center - (explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f));
  if (direction.magnitude() <= Vector3::kEpsilon) return;
  // The strength falls off linearly: force 100, radius 10 and distance 4 give 60, and at the very
  // edge it is 0.
  AddForce(direction.normalized() * (explosionForce * (1.0f - d / explosionRadius)), mode);
}

bool Rigidbody::IsSleeping() const {
  return world() && !isKinematic_ && state_->rb->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::Sleep() {
  if (!world() || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  // Bullet's plain setActivationState can refuse a change in some states, so the state is forced.
  rb.forceActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (world() && !isKinematic_) state_->rb->activate(true);
}

}  // namespace engine

// Fields are bound to the members themselves, so a write through them skips the setters' limits
// and Changed. Velocity is a property because its live value is in the Bullet body.
ENGINE_REGISTER_TYPE(engine::Rigidbody) {
  type.Base<Component>();
  type.Field("mass", &Rigidbody::mass_);
  type.Field("drag", &Rigidbody::drag_);
  type.Field("angularDrag", &Rigidbody::angularDrag_);
  type.Field("useGravity", &Rigidbody::useGravity_);
  type.Field("isKinematic", &Rigidbody::isKinematic_);
  type.Field("interpolation", &Rigidbody::interpolation_);
  type.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
  type.Field("constraints", &Rigidbody::constraints_);
  type.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
  type.Field("sleepThreshold", &Rigidbody::sleepThreshold_);
  type.Method("set_isKinematic", &Rigidbody::set_isKinematic);
  type.Method("set_useGravity", &Rigidbody::set_useGravity);
  type.Property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity);
  type.Method("WakeUp", &Rigidbody::WakeUp);
  type.Method("Sleep", &Rigidbody::Sleep);
}

namespace {
// Runs once during static initialization. Combined constraints are sums of the axis bits, 14 = 2 +
// 4 + 8 and 126 = 14 + 112, and set_freezeRotation relies on the same 112.
[[maybe_unused]] const bool kRigidbodyEnums = [] {
  using engine::EnumRegistry;
  EnumRegistry::Add("ForceMode", "Force", 0);
  EnumRegistry::Add("ForceMode", "Impulse", 1);
  EnumRegistry::Add("ForceMode", "VelocityChange", 2);
  EnumRegistry::Add("ForceMode", "Acceleration", 5);
  EnumRegistry::Add("CollisionDetectionMode", "Discrete", 0);
  EnumRegistry::Add("CollisionDetectionMode", "Continuous", 1);
  EnumRegistry::Add("CollisionDetectionMode", "ContinuousDynamic", 2);
  EnumRegistry::Add("CollisionDetectionMode", "ContinuousSpeculative", 3);
  EnumRegistry::Add("RigidbodyInterpolation", "None", 0);
  EnumRegistry::Add("RigidbodyInterpolation", "Interpolate", 1);
  EnumRegistry::Add("RigidbodyInterpolation", "Extrapolate", 2);
  const std::pair<const char*, int> constraints[] = {{"None", 0},
                                                     {"FreezePositionX", 2},
                                                     {"FreezePositionY", 4},
                                                     {"FreezePositionZ", 8},
                                                     {"FreezeRotationX", 16},
                                                     {"FreezeRotationY", 32},
                                                     {"FreezeRotationZ", 64},
                                                     {"FreezePosition", 14},
                                                     {"FreezeRotation", 112},
                                                     {"FreezeAll", 126}};
  for (const auto& [name, number] : constraints) EnumRegistry::Add("RigidbodyConstraints", name, number);
  return true;
}();
}  // namespace
