// A character's ragdoll: its bodies, the switch from animation to physics at death, and mass tools.
#pragma once

#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"

class SimpleAnimationController;

/// Owns the ragdoll bodies and turns the character into a ragdoll once, at death.
class GenericRagdoll : public engine::Behaviour {
 public:
  /// A body and the mass recorded for it.
  class RigidbodyMassData : public engine::Record {
   public:
    /// The body.
    engine::Ref<engine::Rigidbody> RB;
    /// Its mass when recorded.
    float Mass = 0;
  };

  /// Root of the ragdoll's bones; shown at death.
  engine::Ref<engine::GameObject> RagdollRootObject;
  /// The ragdoll's bodies.
  std::vector<engine::Ref<engine::Rigidbody>> RagdollRigidbodies;
  /// Makes the ragdoll kinematic whenever enabled.
  bool SetToKinematicOnEnable = true;
  /// Moves objects to `PhysicsLayerName` at death.
  bool ChangePhysicsLayerOnDie = false;
  /// The layer of the dead.
  std::string PhysicsLayerName = "NonPlayer";
  /// Every object below this one instead of the ragdoll bodies only.
  bool ChangeLayerOfAllSubobjects = false;
  /// The living character's body; removed at death.
  engine::Ref<engine::Rigidbody> MyRigidbody;
  /// The character's animation; stopped at death.
  engine::Ref<SimpleAnimationController> AC;
  /// The living character's collider; disabled at death.
  engine::Ref<engine::Collider> MainCollider;
  /// Factor of `ApplyRigidbodyMassScale`.
  float RigidbodyMassScale = 1;
  /// Result of `SumRigidbodyMass`.
  float TotalRigidbodyMass = 0;
  /// Masses recorded by `CacheRigidbodiesMass`.
  std::vector<RigidbodyMassData> RigidbodyMassDataList;
  /// Raised at death with the character's position.
  OstrelEventVector3 OnDiePosition;

  /// Switches to the ragdoll (once; later calls do nothing).
  void Die();
  /// Every ragdoll body kinematic or not.
  void SetRagdollKinematic(bool value);
  /// Lists every body below `RagdollRootObject`, inactive included.
  void CacheRagdollColliders();
  /// Records every body below this component with its present mass.
  void CacheRigidbodiesMass();
  /// Each recorded body's mass = scale × recorded mass.
  void ApplyRigidbodyMassScale();
  /// Sums the recorded bodies' present masses.
  void SumRigidbodyMass();
  /// True after `Die`.
  bool IsDead() const { return _isDead; }

  void OnEnable() override;

 private:
  void ChangeLayers();
  bool _isDead = false;
};
