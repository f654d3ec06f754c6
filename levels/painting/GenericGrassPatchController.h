// The trodden grass patch: tracks a rigid body in its trigger and hands it to the particle
// bending, the particle kill and the trail painter together.
#pragma once

#include <set>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class ParticleSystemPeriodicProximityKillController;
class ParticleSystemPeriodicRotationController;
class WorldSpaceUVPaintingController;

/// Follows the last tracked-layer body that entered; optionally keeps it while a box still overlaps one.
class GenericGrassPatchController : public engine::Behaviour {
 public:
  /// Bends the grass toward the body.
  engine::Ref<ParticleSystemPeriodicRotationController> _rotationController;
  /// Ends grass blades under the body.
  engine::Ref<ParticleSystemPeriodicProximityKillController> _proximityKillController;
  /// Paints the trail.
  engine::Ref<WorldSpaceUVPaintingController> _paintingController;
  /// Layers of the bodies tracked.
  engine::LayerMask _trackedLayerRigidbody = engine::LayerMask(-1);
  /// Raised each time a tracked body enters.
  engine::WiredEvent<> OnEnter;
  /// Keeps the body while the check box overlaps a body, instead of letting go on trigger exit.
  bool _canUseBoxOverlap = false;
  engine::Ref<engine::Transform> _boxTransform;
  engine::Vector3 _boxSize = engine::Vector3(1.0f, 1.0f, 1.0f);
  /// Set at the first tracked entry with the box check on; never cleared.
  bool _isUsingBoxOverlap = false;

  /// Patches that currently track a body.
  static std::set<GenericGrassPatchController*> _set;

  /// Whether a body is tracked.
  bool HasTransform() const { return _hasTransform; }
  /// Hands `t` (or none) to the kill controller, the bending and the painter, in that order.
  void SetTransform(engine::Transform* t);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// The box check.
  void FixedUpdate() override;
  /// Leaves the class-wide set.
  void OnDestroy() override;
  /// The check box.
  void OnDrawGizmosSelected() override;

 private:
  // The tracked-layer body of a collider, or null.
  engine::Transform* TrackedBody(engine::Collider* other) const;
  bool _hasTransform = false;
};
