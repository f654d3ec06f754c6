// Bends particles near a tracked object towards it at an interval (the trodden grass), and the
// every-frame world-space variant of the bending.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/Particle.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

/// Every `UpdateDelay` seconds turns the particles of `PS` within `TargetRadius` (x and z) of the target
/// between facing it and their rest rotation. Disabled while it has no target.
class ParticleSystemPeriodicRotationController : public engine::Behaviour {
 public:
  ParticleSystemPeriodicRotationController();

  /// The particle system's object; particle positions are in its space.
  engine::Ref<engine::Transform> MyTransform;
  /// The system whose particles turn.
  engine::Ref<engine::ParticleSystem> PS;
  /// The tracked object.
  engine::Ref<engine::Transform> TargetTransform;
  /// Rest rotation from each particle's own rotation instead of the stored one.
  bool UseCachedRotation = false;
  /// Bending radius (strict, x and z).
  float TargetRadius = 3.0f;
  /// Added to the height of the facing direction.
  float YOffset = 0.0f;
  /// Blend toward the rest rotation over distance / radius.
  engine::AnimationCurvePtr StrengthCurve;
  /// Seconds between passes.
  float UpdateDelay = 0.1f;
  /// Time gathered toward the next pass.
  float _currentDelay = 0.0f;

  /// The particle buffer.
  std::vector<engine::Particle>& Particles();
  /// Rest rotations, one per buffer slot.
  const std::vector<engine::Quaternion>& rotations() {
    Particles();
    return _rotations;
  }

  /// Creates the buffer and rest rotations; disables itself without a target.
  void Start() override;
  /// The interval pass.
  void Update() override;
  /// Tracks `t`; enabled exactly when set, and then restarts the interval and runs a pass at once.
  void SetTargetTransform(engine::Transform* t);
  /// Replaces the buffer (rest rotations grow to match it).
  void SetParticles(const std::vector<engine::Particle>& buffer);
  /// One rotation pass (nothing without a target).
  void CustomUpdate();

 private:
  std::vector<engine::Particle> _particles;
  std::vector<engine::Quaternion> _rotations;
  bool _hasBuffer = false;
};

/// Each frame turns every particle of `PS` between facing the target (world space) and its rest rotation.
class ParticleSystemRotationController : public engine::Behaviour {
 public:
  ParticleSystemRotationController();

  /// The system whose particles turn.
  engine::Ref<engine::ParticleSystem> PS;
  /// The tracked object.
  engine::Ref<engine::Transform> TargetTransform;
  /// Distance that maps to the curve's end.
  float TargetRadius = 3.0f;
  /// Blend toward the rest rotation over distance / radius.
  engine::AnimationCurvePtr StrengthCurve;

  /// Creates the buffer and rest rotations.
  void Start() override;
  /// The bending of this frame.
  void Update() override;

 private:
  std::vector<engine::Particle> _particles;
  std::vector<engine::Quaternion> _rotations;
};

namespace particle_rotation {
/// A buffer sized by the system's maximum particle count and a random rest turn about y for each slot.
void MakeBuffer(const engine::ParticleSystem* ps, std::vector<engine::Particle>& particles,
                std::vector<engine::Quaternion>& rotations);
}  // namespace particle_rotation
