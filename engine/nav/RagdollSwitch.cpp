// Flipping bodies, colliders and the animator together.
#include "engine/nav/RagdollSwitch.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// A list that already has entries is taken as it is, so a character can switch just some of its
// bodies or colliders.
void RagdollSwitch::Awake() {
  if (bodies.empty())
    for (Rigidbody* b : GetComponentsInChildren<Rigidbody>(true)) bodies.emplace_back(b);
  if (colliders.empty())
    for (Collider* c : GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
  if (!animator) animator = Ref<Animator>(GetComponentInChildren<Animator>(true));
  // The registered "ragdoll" field writes on_ alone, so the loaded state reaches the bodies,
  // colliders and animator only through this call.
  set_ragdoll(on_);
}

// Entries whose object is gone or was not set are skipped. The state is remembered first, so a
// call before Awake still decides what Awake applies.
void RagdollSwitch::set_ragdoll(bool on) {
  on_ = on;
  for (const Ref<Rigidbody>& b : bodies)
    if (b) b->set_isKinematic(!on);
  for (const Ref<Collider>& c : colliders)
    if (c) c->set_enabled(on);
  if (animator) animator->set_enabled(!on);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RagdollSwitch) {
  type.Base<Behaviour>();
  type.Field("bodies", &RagdollSwitch::bodies);
  type.Field("colliders", &RagdollSwitch::colliders);
  type.Field("animator", &RagdollSwitch::animator);
  type.Field("ragdoll", &RagdollSwitch::on_);
  type.Method("EnableRagdoll", &RagdollSwitch::EnableRagdoll);
  type.Method("DisableRagdoll", &RagdollSwitch::DisableRagdoll);
}
