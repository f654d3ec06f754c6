// The agent component: settings kept here, movement and planning done by the navigation service.
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/nav/internal/NavService.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {
// Forwards agent calls to the navigation service and keeps the settings the service reads. Setters
// for speed, acceleration, radius and height store a clamped value first, then push it, because
// the service is handed only the agent. NonNegative turns a negative, infinite or NaN value into
// 0. Reads and disabling go through Find and cope with a null service, while commands such as
// SetDestination and Warp go through Get.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::set_speed(float value) {
  speed_ = NonNegative(value);
  if (NavService* s = NavService::Find()) s->PushParameters(this);
}

void NavMeshAgent::set_acceleration(float value) {
  acceleration_ = NonNegative(value);
  if (NavService* s = NavService::Find()) s->PushParameters(this);
}

void NavMeshAgent::set_radius(float value) {
  radius_ = NonNegative(value);
  if (NavService* s = NavService::Find()) s->PushParameters(this);
}

void NavMeshAgent::set_height(float value) {
  height_ = NonNegative(value);
  if (NavService* s = NavService::Find()) s->PushParameters(this);
}

void NavMeshAgent::PushParameters() {
  if (NavService* s = NavService::Find()) s->PushParameters(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) { return NavService::Get().SetDestination(this, target); }

// Without a path destination_ means nothing current, so the agent's own position is the answer.
Vector3 NavMeshAgent::destination() const { return hasPath_ ? destination_ : nextPosition(); }

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  return NavService::Get().AgentPath(this, target, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) { return NavService::Get().SetPath(this, path); }

void NavMeshAgent::ResetPath() { NavService::Get().ResetPath(this); }

float NavMeshAgent::remainingDistance() const {
  NavService* s = NavService::Find();
  return s ? s->Remaining(this) : 0.0f;
}

// Only the flag changes: nothing is pushed and the path stays, so clearing the flag can resume it.
void NavMeshAgent::set_isStopped(bool value) { isStopped_ = value; }

// The flag passed to Velocity picks the result: false asks for the actual velocity, true in
// desiredVelocity for the one steered for.
Vector3 NavMeshAgent::velocity() const {
  NavService* s = NavService::Find();
  return s ? s->Velocity(this, false) : Vector3::zero();
}

void NavMeshAgent::set_velocity(Vector3 value) { NavService::Get().SetVelocity(this, value); }

Vector3 NavMeshAgent::desiredVelocity() const {
  NavService* s = NavService::Find();
  return s ? s->Velocity(this, true) : Vector3::zero();
}

Vector3 NavMeshAgent::steeringTarget() const {
  NavService* s = NavService::Find();
  return s ? s->SteeringTarget(this) : nextPosition();
}

// position_ counts only while instance_ is not 0; off the data the transform gives the place.
Vector3 NavMeshAgent::nextPosition() const { return isOnNavMesh() ? position_ : transform()->position(); }

bool NavMeshAgent::Warp(Vector3 position) { return NavService::Get().Warp(this, position); }

void NavMeshAgent::OnEnable() { NavService::Get().Enable(this); }

// Find rather than Get, so disabling does nothing when there is no service.
void NavMeshAgent::OnDisable() {
  if (NavService* s = NavService::Find()) s->Disable(this);
}

}  // namespace engine

// Settings are bound straight to their members, so the setters take no part here. Run-time state
// such as the path, instance and crowd slot is not registered.
ENGINE_REGISTER_TYPE(engine::NavMeshAgent) {
  type.Base<Behaviour>();
  type.Field("speed", &NavMeshAgent::speed_);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed_);
  type.Field("acceleration", &NavMeshAgent::acceleration_);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance_);
  type.Field("radius", &NavMeshAgent::radius_);
  type.Field("height", &NavMeshAgent::height_);
  type.Field("updatePosition", &NavMeshAgent::updatePosition_);
  type.Field("updateRotation", &NavMeshAgent::updateRotation_);
  type.Field("areaMask", &NavMeshAgent::areaMask_);
  type.Method("ResetPath", &NavMeshAgent::ResetPath);
}
