// The circle and rectangle kill zones.
#include "components/particles/ParticleSystemKillZones.h"

#include "components/particles/ParticleSystemPeriodicProximityKillController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Connects trigger events to kill passes on the particles of whatever body enters a zone. The base
// class goes from the collider to its body and on to a kill controller, stores that controller
// and, if configured, calls Execute at once. The derived zones only choose the shape and hand
// their centre and extent to the stored controller, which does the killing.
void ParticleSystemKillZoneBase::Reset() { _transform = engine::Ref<engine::Transform>(transform()); }

engine::Vector3 ParticleSystemKillZoneBase::Centre() const {
  // Falls back to the own transform when the reference is empty.
  return _transform ? _transform->position() : transform()->position();
}

void ParticleSystemKillZoneBase::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  auto* body = other->gameObject()->GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  // The search includes inactive children. A body without a controller leaves the previously
  // stored one in place, so a manual Execute still acts on that one.
  auto* controller =
      body->gameObject()->GetComponentInChildren<ParticleSystemPeriodicProximityKillController>(true);
  if (!controller) return;
  _killController = engine::Ref<ParticleSystemPeriodicProximityKillController>(controller);
  if (_executeOnTriggerEnter) Execute();
}

void ParticleSystemKillWorldSpaceCircleController::Execute() {
  // The controller flattens the centre to the ground, so the zone's height has no effect.
  if (auto* c = _killController.get()) c->CustomUpdateWithRadius(Centre(), _radius, false, false);
}

void ParticleSystemKillWorldSpaceCircleController::OnDrawGizmos() {
  engine::Gizmos::DrawWireSphere(Centre(), _radius);
}

void ParticleSystemKillWorldSpaceRectangleController::Execute() {
  // With the default size, a particle 0.4 from the centre on x and z is ended, while one at
  // exactly 0.5 stays.
  if (auto* c = _killController.get()) c->CustomUpdateWithSize(Centre(), _size, false, false);
}

void ParticleSystemKillWorldSpaceRectangleController::OnDrawGizmos() {
  engine::Gizmos::DrawWireCube(Centre(), _size);
}

ENGINE_REGISTER_TYPE(ParticleSystemKillZoneBase) {
  using C = ParticleSystemKillZoneBase;
  type.Base<engine::Behaviour>();
  type.Field("_executeOnTriggerEnter", &C::_executeOnTriggerEnter);
  type.Field("_transform", &C::_transform);
  type.Field("_killController", &C::_killController);
  type.Method("Execute", &C::Execute);
  type.Reset(&C::Reset);
}

ENGINE_REGISTER_TYPE(ParticleSystemKillWorldSpaceCircleController) {
  type.Base<ParticleSystemKillZoneBase>();
  type.Field("_radius", &ParticleSystemKillWorldSpaceCircleController::_radius);
}

ENGINE_REGISTER_TYPE(ParticleSystemKillWorldSpaceRectangleController) {
  type.Base<ParticleSystemKillZoneBase>();
  type.Field("_size", &ParticleSystemKillWorldSpaceRectangleController::_size);
}
