// Warms a particle effect up when its object wakes: one burst emitted far behind the camera, out
// of view, so the first real burst does not stall.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

/// On `Awake`: moves `PSTransform` `BackDistance` units behind `CameraTransform`, emits `EmitCount`
/// particles on `PS`, stops `PS` (children included; live particles finish) and moves `PSTransform` back.
class ParticleEffectPreEmitOnAwake : public engine::Behaviour {
 public:
  /// The system pre-emitted.
  engine::Ref<engine::ParticleSystem> PS;
  /// The object moved out of view (the system's own when empty).
  engine::Ref<engine::Transform> PSTransform;
  /// The camera the burst hides behind.
  engine::Ref<engine::Transform> CameraTransform;
  /// Particles pre-emitted.
  int EmitCount = 400;
  /// World units behind the camera.
  float BackDistance = 1000.0f;

  /// The pre-emission; without `PS` or `CameraTransform` an error and nothing else.
  void Awake() override;
};
