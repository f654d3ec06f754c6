// The explosion and the directed push over listed bodies.
#include "components/physics/ExplosionForceEffect.h"

#include "core/utilities/MonoUtilityZyr.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

// Pushes the body of each live object in BodyGameObjects once per hit, either as a physics
// explosion or with an impulse summed from separate parts. The Hit variants only choose the
// centre; HitAt does the work. The list can be set by hand or filled here, which replaces what it
// held. With an empty list a hit still destroys the ComponentsToRemove.
void ExplosionForceEffect::CacheAllRigidbodiesInChildren() {
  BodyGameObjects.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(false))
    BodyGameObjects.emplace_back(body->gameObject());
}

void ExplosionForceEffect::Hit() { HitAt(transform()->position()); }

void ExplosionForceEffect::HitFrom(engine::Transform* t) {
  HitAt(t ? t->position() : transform()->position());
}

void ExplosionForceEffect::HitAt(engine::Vector3 fromPosition) {
  std::vector<engine::Ref<engine::Component>> doomed;
  // The swap empties the member before anything is destroyed, so later hits find nothing to remove
  // and the list being walked cannot change underneath the loop.
  doomed.swap(ComponentsToRemove);
  for (const auto& c : doomed)
    if (c) engine::Destroy(c.get());
  for (const engine::Ref<engine::GameObject>& ref : BodyGameObjects) {
    engine::GameObject* go = ref.get();
    if (!go) continue;
    if (_changeLayerOnHitRigidbodies) go->set_layer(_changeLayerIndex);
    // A listed object needs no body beforehand; it gets one at its first hit and keeps it.
    auto* body = MonoUtilityZyr::GetOrAddComponent<engine::Rigidbody>(go);
    if (_useExplosionForce) {
      body->AddExplosionForce(_forceAmount, fromPosition, _explosionRadius, _forceUpwardsModifier,
                              engine::ForceMode::Impulse);
      continue;
    }
    engine::Vector3 d = body->position() - fromPosition;
    // Flattened before normalising, so the horizontal push keeps its full strength: (3, 4, 0)
    // becomes (1, 0, 0) and gives 250 along x, where normalising first would leave 0.6 * 250 =
    // 150.
    if (_setForceYToZero) d.y = 0;
    // A body exactly at the centre keeps a zero direction and gets only the other parts of the
    // impulse.
    if (d.sqrMagnitude() > 0) d = d.normalized();
    float s = 1;
    // The sign matters for one-sided ranges: 20 to 50 then also yields -50 to -20.
    if (_randomHorizontalSign) s = engine::Random::value() < 0.5f ? 1.0f : -1.0f;
    const float r = engine::Random::Range(_randomForceHorizontal.x, _randomForceHorizontal.y);
    // With the defaults, d = (1, 0, 0), s = -1 and r = 30, the impulse is (250 - 30, 100, 0) =
    // (220, 100, 0).
    const engine::Vector3 impulse = d * _forceInDirection + engine::Vector3(0, 0, 1) * _forceForward +
                                    engine::Vector3(0, 1, 0) * _forceUp + engine::Vector3(1, 0, 0) * (s * r);
    body->AddForce(impulse, engine::ForceMode::Impulse);
  }
}

ENGINE_REGISTER_TYPE(ExplosionForceEffect) {
  using T = ExplosionForceEffect;
  type.Base<engine::Behaviour>();
  type.Field("ComponentsToRemove", &T::ComponentsToRemove);
  type.Field("BodyGameObjects", &T::BodyGameObjects);
  type.Field("_useExplosionForce", &T::_useExplosionForce);
  type.Field("_forceAmount", &T::_forceAmount);
  type.Field("_forceUpwardsModifier", &T::_forceUpwardsModifier);
  type.Field("_explosionRadius", &T::_explosionRadius);
  type.Field("_forceForward", &T::_forceForward);
  type.Field("_forceInDirection", &T::_forceInDirection);
  type.Field("_forceUp", &T::_forceUp);
  type.Field("_randomHorizontalSign", &T::_randomHorizontalSign);
  type.Field("_randomForceHorizontal", &T::_randomForceHorizontal);
  type.Field("_setForceYToZero", &T::_setForceYToZero);
  type.Field("_changeLayerOnHitRigidbodies", &T::_changeLayerOnHitRigidbodies);
  type.Field("_changeLayerIndex", &T::_changeLayerIndex);
  type.Method("CacheAllRigidbodiesInChildren", &T::CacheAllRigidbodiesInChildren);
  // Hit is overloaded, so the cast selects the version without arguments; the other two are
  // reachable as HitFrom and HitAt.
  type.Method("Hit", static_cast<void (T::*)()>(&T::Hit));
  type.Method("HitFrom", &T::HitFrom);
  type.Method("HitAt", &T::HitAt);
}
