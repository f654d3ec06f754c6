// The trodden grass patch.
#include "levels/painting/GenericGrassPatchController.h"

#include "components/particles/ParticleSystemPeriodicProximityKillController.h"
#include "components/particles/ParticleSystemPeriodicRotationController.h"
#include "core/utilities/PhysicsUtilityZyr.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "levels/painting/UVPaintingInputControllers.h"

// Follows a rigidbody that steps into the patch's trigger and passes its transform to the
// rotation, particle and painting controllers. The shared set holds the patches that have a target
// at the moment. A target is dropped either by the trigger's exit or, with _canUseBoxOverlap, by a
// box query in FixedUpdate that finds no body left.
std::set<GenericGrassPatchController*> GenericGrassPatchController::_set;

// Null ends the tracking and is passed on as well, so the controllers let go of the old target.
// Each of them is optional.
void GenericGrassPatchController::SetTransform(engine::Transform* t) {
  _hasTransform = t != nullptr;
  if (_hasTransform)
    _set.insert(this);
  else
    _set.erase(this);
  if (auto* k = _proximityKillController.get()) k->SetTargetTransform(t);
  if (auto* r = _rotationController.get()) r->SetTargetTransform(t);
  if (auto* p = _paintingController.get()) p->SetTargetTransform(t);
}

engine::Transform* GenericGrassPatchController::TrackedBody(engine::Collider* other) const {
  if (!other) return nullptr;
  auto* body = other->gameObject()->GetComponentInParent<engine::Rigidbody>();
  // The layer is tested on the body's object and not on the collider, so a child collider on
  // another layer still counts.
  if (!body || !PhysicsUtilityZyr::IsInLayerMask(body->gameObject(), _trackedLayerRigidbody)) return nullptr;
  return body->transform();
}

void GenericGrassPatchController::OnTriggerEnter(engine::Collider* other) {
  engine::Transform* body = TrackedBody(other);
  if (!body) return;
  // The target is in place before OnEnter is raised, so listeners already find the patch in the
  // set.
  SetTransform(body);
  OnEnter.Invoke();
  if (_canUseBoxOverlap) _isUsingBoxOverlap = true;
}

void GenericGrassPatchController::OnTriggerExit(engine::Collider* other) {
  // In box mode an exit proves little, since another collider of the body may still be inside;
  // FixedUpdate decides instead.
  if (_canUseBoxOverlap) return;
  if (TrackedBody(other)) SetTransform(nullptr);
}

void GenericGrassPatchController::FixedUpdate() {
  if (!_isUsingBoxOverlap) return;
  const engine::Vector3 centre = _boxTransform ? _boxTransform->position() : transform()->position();
  // The query takes half extents, so a _boxSize of 2 reaches 1 each way from the centre. The box
  // stays aligned to the world axes even when the patch is turned.
  const auto hits =
      engine::Physics::OverlapBox(centre, _boxSize * 0.5f, engine::Quaternion::identity(),
                                  _trackedLayerRigidbody.value, engine::QueryTriggerInteraction::Ignore);
  // One collider with a rigidbody above it is enough to keep the target.
  for (engine::Collider* c : hits)
    if (c && c->gameObject()->GetComponentInParent<engine::Rigidbody>()) return;
  // Polling goes on after the body has left, and this check keeps the reset to a single call.
  if (_hasTransform) SetTransform(nullptr);
}

// The set holds plain pointers, so a destroyed patch must take itself out.
void GenericGrassPatchController::OnDestroy() { _set.erase(this); }

void GenericGrassPatchController::OnDrawGizmosSelected() {
  const engine::Vector3 centre = _boxTransform ? _boxTransform->position() : transform()->position();
  // Takes the full size, so the drawn box matches the one FixedUpdate queries.
  engine::Gizmos::DrawWireCube(centre, _boxSize);
}

ENGINE_REGISTER_TYPE(GenericGrassPatchController) {
  using C = GenericGrassPatchController;
  type.Base<engine::Behaviour>();
  type.Field("_rotationController", &C::_rotationController);
  type.Field("_proximityKillController", &C::_proximityKillController);
  type.Field("_paintingController", &C::_paintingController);
  type.Field("_trackedLayerRigidbody", &C::_trackedLayerRigidbody);
  type.Field("OnEnter", &C::OnEnter);
  type.Field("_canUseBoxOverlap", &C::_canUseBoxOverlap);
  type.Field("_boxTransform", &C::_boxTransform);
  type.Field("_boxSize", &C::_boxSize);
}
