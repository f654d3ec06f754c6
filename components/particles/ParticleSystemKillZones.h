// Kill zones: a circle and a rectangle that, once, end the particles of an entering body's
// proximity-kill controller lying inside them (no bursts, no replacement particles).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class ParticleSystemPeriodicProximityKillController;

/// Shared trigger handling: finds the kill controller of an entering body.
class ParticleSystemKillZoneBase : public engine::Behaviour {
 public:
  /// Runs `Execute` as soon as a controller is found.
  bool _executeOnTriggerEnter = true;
  /// The zone's centre (the own transform when first placed).
  engine::Ref<engine::Transform> _transform;
  /// The last kill controller found on an entering body.
  engine::Ref<ParticleSystemPeriodicProximityKillController> _killController;

  /// Fills `_transform` with the own transform.
  void Reset();
  /// Looks for a kill controller on the entering collider's body and below it.
  void OnTriggerEnter(engine::Collider* other) override;
  /// One kill pass of the last controller found (nothing before one was found).
  virtual void Execute() = 0;

 protected:
  // The zone centre in world space.
  engine::Vector3 Centre() const;
};

/// Ends the particles within `_radius` (x and z, inclusive) of the zone.
class ParticleSystemKillWorldSpaceCircleController : public ParticleSystemKillZoneBase {
 public:
  /// Radius of the zone.
  float _radius = 1.0f;
  /// The kill pass.
  void Execute() override;
  /// A wire sphere of the radius.
  void OnDrawGizmos() override;
};

/// Ends the particles inside `_size` (x and z, strict) around the zone.
class ParticleSystemKillWorldSpaceRectangleController : public ParticleSystemKillZoneBase {
 public:
  /// Extent of the zone; y is not used.
  engine::Vector3 _size = engine::Vector3(1.0f, 1.0f, 1.0f);
  /// The kill pass.
  void Execute() override;
  /// A wire box of the size.
  void OnDrawGizmos() override;
};
