// The death switch and the ragdoll's body and mass tools.
#include "components/animation/GenericRagdoll.h"

#include "components/animation/SimpleAnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a character's ragdoll bodies kinematic on enable and hands the character over to physics
// once, in Die. Two lists carry the state: RagdollRigidbodies, used for the kinematic switch and
// the layer change, and RigidbodyMassDataList, used for scaling and summing masses. Each must be
// filled, by its Cache method or from data, before the methods that read it have any effect. Die
// runs the whole switch in order and raises OnDiePosition last.
void GenericRagdoll::OnEnable() {
  if (SetToKinematicOnEnable) SetRagdollKinematic(true);
}

void GenericRagdoll::SetRagdollKinematic(bool value) {
  for (const auto& body : RagdollRigidbodies)
    if (body) body->set_isKinematic(value);  // bodies destroyed since caching are skipped
}

// Replaces the list; without a root it ends up empty instead of keeping the earlier bodies.
void GenericRagdoll::CacheRagdollColliders() {
  RagdollRigidbodies.clear();
  if (!RagdollRootObject) return;
  for (engine::Rigidbody* body : RagdollRootObject->GetComponentsInChildren<engine::Rigidbody>(true))
    RagdollRigidbodies.emplace_back(body);
}

// Searches from this component, not from RagdollRootObject, so it can record bodies that are not
// in RagdollRigidbodies. Recording after a scale was applied makes the scaled mass the new base: 2
// at scale 3 becomes 6, and recording and applying again gives 18.
void GenericRagdoll::CacheRigidbodiesMass() {
  RigidbodyMassDataList.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
    RigidbodyMassData record;
    record.RB = engine::Ref<engine::Rigidbody>(body);
    record.Mass = body->mass();
    RigidbodyMassDataList.push_back(record);
  }
}

// Works from the recorded mass, not the present one, so repeated calls do not compound: a recorded
// 2 at scale 1.5 gives 3 every time.
void GenericRagdoll::ApplyRigidbodyMassScale() {
  for (const RigidbodyMassData& record : RigidbodyMassDataList)
    if (record.RB) record.RB->set_mass(RigidbodyMassScale * record.Mass);
}

// Reads the live masses, so after scaling recorded masses 2 and 4 by 1.5 the total is 9, not 6.
void GenericRagdoll::SumRigidbodyMass() {
  TotalRigidbodyMass = 0;
  for (const RigidbodyMassData& record : RigidbodyMassDataList)
    if (record.RB) TotalRigidbodyMass += record.RB->mass();
}

void GenericRagdoll::ChangeLayers() {
  const int layer = engine::LayerMask::NameToLayer(PhysicsLayerName);
  // An unknown name is caught before either loop, so no object is moved.
  if (layer < 0) {
    engine::Log::Error(
        "GenericRagdoll - layer \"" + PhysicsLayerName + "\" is not defined; layers are unchanged", this);
    return;
  }
  // This branch does not need the body list; the other one reaches only what RagdollRigidbodies
  // holds.
  if (ChangeLayerOfAllSubobjects) {
    for (engine::Transform* t : GetComponentsInChildren<engine::Transform>(true))
      t->gameObject()->set_layer(layer);
    return;
  }
  for (const auto& body : RagdollRigidbodies)
    if (body) body->gameObject()->set_layer(layer);
}

void GenericRagdoll::Die() {
  if (_isDead) return;
  // Set before any other step, so a listener that calls Die again from OnDiePosition returns at
  // once.
  _isDead = true;
  if (engine::Rigidbody* own = MyRigidbody.get()) {
    own->set_freezeRotation(false);
    own->set_interpolation(engine::RigidbodyInterpolation::None);
    own->set_collisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    engine::Destroy(own);  // at the end of the frame: its position is still read below
  }
  if (ChangePhysicsLayerOnDie) ChangeLayers();
  // The animator is stopped before the bodies are released, so that animation and physics do not
  // both drive the bones.
  if (SimpleAnimationController* ac = AC.get()) {
    if (engine::Animator* animator = ac->Animator.get()) {
      animator->set_speed(0);
      animator->set_enabled(false);
    }
  }
  // Switched off before the bodies turn dynamic, since they overlap the living collider and could
  // be pushed out of it.
  if (MainCollider) MainCollider->set_enabled(false);
  SetRagdollKinematic(false);
  if (RagdollRootObject) RagdollRootObject->SetActive(true);
  // Raised last, so listeners find the ragdoll already active and IsDead true. A character without
  // its own body reports its transform's position.
  OnDiePosition.Invoke(MyRigidbody ? MyRigidbody->position() : transform()->position());
}

ENGINE_REGISTER_TYPE(GenericRagdoll::RigidbodyMassData) {
  using T = GenericRagdoll::RigidbodyMassData;
  type.Field("RB", &T::RB);
  type.Field("Mass", &T::Mass);
}
// The death flag is not registered, so it cannot be read or reset through these names.
ENGINE_REGISTER_TYPE(GenericRagdoll) {
  using T = GenericRagdoll;
  type.Base<engine::Behaviour>();
  type.Field("RagdollRootObject", &T::RagdollRootObject);
  type.Field("RagdollRigidbodies", &T::RagdollRigidbodies);
  type.Field("SetToKinematicOnEnable", &T::SetToKinematicOnEnable);
  type.Field("ChangePhysicsLayerOnDie", &T::ChangePhysicsLayerOnDie);
  type.Field("PhysicsLayerName", &T::PhysicsLayerName);
  type.Field("ChangeLayerOfAllSubobjects", &T::ChangeLayerOfAllSubobjects);
  type.Field("MyRigidbody", &T::MyRigidbody);
  type.Field("AC", &T::AC);
  type.Field("MainCollider", &T::MainCollider);
  type.Field("RigidbodyMassScale", &T::RigidbodyMassScale);
  type.Field("TotalRigidbodyMass", &T::TotalRigidbodyMass);
  type.Field("RigidbodyMassDataList", &T::RigidbodyMassDataList);
  type.Field("OnDiePosition", &T::OnDiePosition);
  type.Method("Die", &T::Die);
  type.Method("SetRagdollKinematic", &T::SetRagdollKinematic);
  type.Method("CacheRagdollColliders", &T::CacheRagdollColliders);
  type.Method("CacheRigidbodiesMass", &T::CacheRigidbodiesMass);
  type.Method("ApplyRigidbodyMassScale", &T::ApplyRigidbodyMassScale);
  type.Method("SumRigidbodyMass", &T::SumRigidbodyMass);
}
