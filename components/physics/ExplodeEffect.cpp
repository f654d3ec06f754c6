// The piece scatter: detach, body, spin, push, delayed destroy.
#include "components/physics/ExplodeEffect.h"

#include "core/utilities/MonoUtilityZyr.h"
#include "core/utilities/VectorUtilityZyr.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the listed objects into loose flying pieces and schedules their destruction. Execute does
// all of it in one call, whether it comes from OnEnable or from outside. OnBeforeExplode runs
// first and may still change the list or destroy this component. The list is not emptied
// afterwards, so a second run before the delay ends spins and pushes the same pieces again.
void ExplodeEffect::OnEnable() {
  if (_executeOnEnable) Execute();
}

void ExplodeEffect::Execute() {
  engine::Ref<ExplodeEffect> self(this);
  OnBeforeExplode.Invoke();
  // A listener may have destroyed this component, and its members must not be read after that.
  if (!self) return;
  // Copied after the event, so pieces a listener adds still take part, while edits made during the
  // loop do not disturb it.
  const std::vector<engine::Ref<engine::GameObject>> pieces = _objects;  // listeners may edit the list
  for (const engine::Ref<engine::GameObject>& ref : pieces) {
    engine::GameObject* piece = ref.get();
    if (!piece) continue;  // destroyed since it was listed
    piece->transform()->SetParent(nullptr, true);
    piece->SetActive(true);
    auto* body = MonoUtilityZyr::GetOrAddComponent<engine::Rigidbody>(piece);
    body->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
    // A listed piece may already carry a kinematic body, which torques and forces would not move.
    body->set_isKinematic(false);
    // Draw order per piece: axis, spin, direction, push.
    const engine::Vector3 axis = engine::Random::insideUnitSphere().normalized();
    const float spin =
        _useRotationImpulseRange ? VectorUtilityZyr::Random(_rotationImpulseRange) : _rotationImpulse;
    if (_isRotationTorqueRelative)
      body->AddRelativeTorque(axis * spin, _torqueForceMode);
    else
      body->AddTorque(axis * spin, _torqueForceMode);
    const engine::Vector3 direction = engine::Random::onUnitSphere();
    const float amount = _useForceAmountRange ? VectorUtilityZyr::Random(_forceAmountRange) : _forceAmount;
    // The direction has length one, so amount is the whole impulse. At the default 20, a piece of
    // mass 1 gains a speed of 20 and one of mass 2 gains 10, while the default torque mode ignores
    // mass.
    body->AddForce(direction * amount, engine::ForceMode::Impulse);
    engine::Destroy(piece, _delayBeforeDestroy);
  }
}

ENGINE_REGISTER_TYPE(ExplodeEffect) {
  using T = ExplodeEffect;
  type.Base<engine::Behaviour>();
  type.Field("_executeOnEnable", &T::_executeOnEnable);
  type.Field("_forceAmount", &T::_forceAmount);
  type.Field("_useForceAmountRange", &T::_useForceAmountRange);
  type.Field("_forceAmountRange", &T::_forceAmountRange);
  type.Field("_rotationImpulse", &T::_rotationImpulse);
  type.Field("_useRotationImpulseRange", &T::_useRotationImpulseRange);
  type.Field("_rotationImpulseRange", &T::_rotationImpulseRange);
  type.Field("_delayBeforeDestroy", &T::_delayBeforeDestroy);
  type.Field("_isRotationTorqueRelative", &T::_isRotationTorqueRelative);
  type.Field("_torqueForceMode", &T::_torqueForceMode);
  type.Field("_objects", &T::_objects);
  type.Field("OnBeforeExplode", &T::OnBeforeExplode);
  type.Method("Execute", &T::Execute);
}
