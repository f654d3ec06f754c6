// The 2D rigid body: settings and the body API, forwarding to its world while it is in one.
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics2d/internal/World2D.h"

namespace engine {

using physics2d_internal::Physics2DService;
using physics2d_internal::World2D;

namespace {
// Each setting lives in a member and, while the body is in a world, is also passed on to its Box2D
// body. `state_` is the switch: `World2D::AddBody` creates it, `RemoveBody` drops it, and `world`
// reads it. Velocities are kept in the members while outside a world and in Box2D while inside,
// with the world copying them across on joining and leaving. `MovePosition` and `MoveRotation`
// just record a target, which the world uses up at its next step.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

// The world and the states of attached colliders hold plain pointers to this body, so it has to
// leave before its memory goes.
Rigidbody2D::~Rigidbody2D() {
  if (World2D* w = world()) w->RemoveBody(this);
}

World2D* Rigidbody2D::world() const { return state_ ? state_->world : nullptr; }

void Rigidbody2D::OnEnable() {
  if (world()) return;
  if (World2D* w = Physics2DService::Get().WorldOf(gameObject()->scene())) w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (World2D* w = world()) w->RemoveBody(this);
}

// Setting the type it already has keeps the motion. A real change stops the body and drops pending
// moves, since a target is carried out differently for kinematic and other bodies.
void Rigidbody2D::set_bodyType(RigidbodyType2D value) {
  if (bodyType_ == value) return;
  bodyType_ = value;
  velocity_ = Vector2();
  angularVelocity_ = 0;
  if (World2D* w = world()) {
    state_->b2->SetLinearVelocity(b2Vec2(0, 0));
    state_->b2->SetAngularVelocity(0);
    state_->hasMovePosition = state_->hasMoveRotation = false;
    w->BodyChanged(this);
  }
}
void Rigidbody2D::set_mass(float value) {
  // The floor matters because Box2D takes a mass of zero or less as 1 kg.
  mass_ = std::max(value, 1e-6f);
  if (World2D* w = world()) w->BodyChanged(this);
}
void Rigidbody2D::set_gravityScale(float value) {
  gravityScale_ = value;
  if (world()) {
    state_->b2->SetGravityScale(value);
    // A sleeping body is not integrated, so without waking it the new scale would have no effect
    // yet.
    state_->b2->SetAwake(true);
  }
}
void Rigidbody2D::set_drag(float value) {
  drag_ = std::max(value, 0.0f);
  if (world()) state_->b2->SetLinearDamping(drag_);
}
void Rigidbody2D::set_angularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  if (world()) state_->b2->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::set_freezeRotation(bool value) {
  freezeRotation_ = value;
  // Goes through the full configuration because Box2D recomputes the mass from the fixtures when
  // fixed rotation changes, and the chosen mass must then be put back.
  if (World2D* w = world()) w->BodyChanged(this);
}
void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D value) {
  collisionDetectionMode_ = value;
  if (world()) state_->b2->SetBullet(value == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::velocity() const {
  if (!world()) return velocity_;
  // During a kinematic move Box2D holds the travel speed. A body set to 2 m/s that must cover 0.1
  // m in 0.02 s runs at 5 m/s, but this still answers 2.
  b2Vec2 v = state_->restoreVelocity ? state_->savedVelocity : state_->b2->GetLinearVelocity();
  return {v.x, v.y};
}
void Rigidbody2D::set_velocity(const Vector2& value) {
  if (!world()) {
    velocity_ = value;
    return;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  state_->b2->SetLinearVelocity(ToB2(value));
  state_->b2->SetAwake(true);
}
float Rigidbody2D::angularVelocity() const {
  if (!world()) return angularVelocity_;
  return state_->b2->GetAngularVelocity() * kRadToDeg;
}
void Rigidbody2D::set_angularVelocity(float value) {
  if (!world()) {
    angularVelocity_ = value;
    return;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  state_->b2->SetAngularVelocity(value * kDegToRad);
  state_->b2->SetAwake(true);
}

Vector2 Rigidbody2D::position() const {
  World2D* w = world();
  if (!w) return transform()->position();
  // Takes in a transform moved since the last sync, so the answer isn't stale. The cast is needed
  // because syncing writes to the body's state.
  w->SyncBody(const_cast<Rigidbody2D*>(this));
  return w->BodyPosition(this);
}
void Rigidbody2D::set_position(const Vector2& value) {
  if (World2D* w = world()) {
    w->SetBodyPose(this, &value, nullptr);
    return;
  }
  // Physics knows no depth, so the object's Z is kept.
  Vector3 p = transform()->position();
  transform()->set_position({value.x, value.y, p.z});
}
float Rigidbody2D::rotation() const {
  World2D* w = world();
  if (!w) return transform()->eulerAngles().z;
  w->SyncBody(const_cast<Rigidbody2D*>(this));
  return w->BodyRotation(this);
}
void Rigidbody2D::set_rotation(float degrees) {
  if (World2D* w = world()) {
    w->SetBodyPose(this, nullptr, &degrees);
    return;
  }
  Vector3 e = transform()->eulerAngles();
  transform()->set_eulerAngles({e.x, e.y, degrees});
}
void Rigidbody2D::MovePosition(const Vector2& position) {
  // Outside a world no step would carry the target out, so the pose is set directly.
  if (!world()) {
    set_position(position);
    return;
  }
  state_->hasMovePosition = true;
  state_->movePosition = position;
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (!world()) {
    set_rotation(degrees);
    return;
  }
  state_->hasMoveRotation = true;
  state_->moveRotation = degrees;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  // Calls on a body that is outside a world or not dynamic are dropped, not stored for later.
  if (!world() || bodyType_ != RigidbodyType2D::Dynamic) return;
  // An impulse changes the velocity at once: 10 N·s on 2 kg adds 5 m/s. A force of 10 N acts over
  // the step, adding 0.1 m/s in 0.02 s.
  if (mode == ForceMode2D::Impulse)
    state_->b2->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    state_->b2->ApplyForceToCenter(ToB2(force), true);
}
void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
  if (!world() || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse)
    state_->b2->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else
    state_->b2->ApplyForce(ToB2(force), ToB2(position), true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!world() || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse)
    state_->b2->ApplyAngularImpulse(torque, true);
  else
    state_->b2->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return world() && !state_->b2->IsAwake(); }
void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and gathered forces of a body it is told to put to sleep.
  if (world()) state_->b2->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (world()) state_->b2->SetAwake(true);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Rigidbody2D) {
  type.Base<Component>();
  // Fields are registered by member pointer, so values written this way skip the setters' limits;
  // `World2D` applies the limits for mass and drag again.
  type.Field("bodyType", &Rigidbody2D::bodyType_);
  type.Field("mass", &Rigidbody2D::mass_);
  type.Field("gravityScale", &Rigidbody2D::gravityScale_);
  type.Field("drag", &Rigidbody2D::drag_);
  type.Field("angularDrag", &Rigidbody2D::angularDrag_);
  type.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
  type.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode_);
  type.Method("set_isKinematic", &Rigidbody2D::set_isKinematic);
  type.Method("WakeUp", &Rigidbody2D::WakeUp);
}

namespace {
// The variable exists to run this at static initialization. The numbers must match the enumerators
// in the header.
[[maybe_unused]] const bool kRigidbody2DEnums = [] {
  using engine::EnumRegistry;
  EnumRegistry::Add("RigidbodyType2D", "Dynamic", 0);
  EnumRegistry::Add("RigidbodyType2D", "Kinematic", 1);
  EnumRegistry::Add("RigidbodyType2D", "Static", 2);
  EnumRegistry::Add("ForceMode2D", "Force", 0);
  EnumRegistry::Add("ForceMode2D", "Impulse", 1);
  EnumRegistry::Add("CollisionDetectionMode2D", "Discrete", 0);
  EnumRegistry::Add("CollisionDetectionMode2D", "Continuous", 1);
  return true;
}();
}  // namespace
