// The switch between an animated character and a ragdoll. It flips animation and physics at once,
// so it sits in the lowest layer above both.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Animator;
class Collider;
class Rigidbody;

/// On: the bodies simulate (not kinematic), their colliders are enabled and the animator is disabled.
/// Off: the bodies are kinematic, the colliders disabled and the animator enabled. Empty lists are filled
/// from the object's subtree when it wakes; the state given by `ragdoll` is applied then.
class RagdollSwitch : public Behaviour {
 public:
  /// The bodies made dynamic when on.
  std::vector<Ref<Rigidbody>> bodies;
  /// The colliders enabled when on.
  std::vector<Ref<Collider>> colliders;
  /// The animator disabled when on.
  Ref<Animator> animator;

  /// True while the ragdoll is on.
  bool ragdoll() const { return on_; }
  /// Switches on or off (again when already so, re-applying the states).
  void set_ragdoll(bool on);
  void EnableRagdoll() { set_ragdoll(true); }
  void DisableRagdoll() { set_ragdoll(false); }

  void Awake() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  bool on_ = false;
};

}  // namespace engine
