// Ends the live particles that come near a tracked object at an interval, and the one-off kill
// passes around a world position that kill zones ask for.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/Particle.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

/// Ends particles of `PS` within `TargetRadius` of `TargetTransform` every `UpdateDelay` seconds, with an
/// optional death burst and replacement particle where each one dies. Disabled while it has no target.
class ParticleSystemPeriodicProximityKillController : public engine::Behaviour {
 public:
  /// Gates the interval passes (the direct calls always run).
  bool CanKillParticles = true;
  /// The particle system's object; particle positions are in its space.
  engine::Ref<engine::Transform> MyTransform;
  /// The system whose particles are ended.
  engine::Ref<engine::ParticleSystem> PS;
  /// The tracked object.
  engine::Ref<engine::Transform> TargetTransform;
  /// Kill radius of the tracked passes (strict).
  float TargetRadius = 3.0f;
  /// Optional burst where a particle dies.
  engine::Ref<engine::ParticleSystem> DeathPS;
  /// Object of `DeathPS`, moved to each death.
  engine::Ref<engine::Transform> DeathPSTransform;
  /// Particles per death burst.
  int DeathPSCount = 5;
  /// Optional system that emits one particle where each particle dies.
  engine::Ref<engine::ParticleSystem> NewPS;
  /// Added to the target's ground position.
  engine::Vector3 PositionOffset;
  /// Only particles at or beyond the target along local z are considered.
  bool UseForwardZAxis = false;
  /// Seconds between interval passes.
  float UpdateDelay = 0.1f;
  /// Time gathered toward the next pass.
  float _currentDelay = 0.0f;
  /// The next tracked pass uses `_overrideRadius`.
  bool _useOverrideRadius = false;
  /// One-pass radius.
  float _overrideRadius = 0.0f;

  /// The particle buffer (sized by the system's maximum particle count when first needed).
  std::vector<engine::Particle>& Particles();

  /// Creates the buffer; disables itself without a target.
  void Start() override;
  /// The interval pass.
  void Update() override;

  /// Tracks `t`; enabled exactly when set, and then restarts the interval and runs a pass at once.
  void SetTargetTransform(engine::Transform* t);
  /// One kill pass around the target (nothing without a target).
  void CustomUpdate();
  /// One kill pass around the target with `radius` instead of `TargetRadius`.
  void CustomUpdateWithRadius(float radius);
  /// Ends particles within `radius` (inclusive, x and z only) of the world position, on the ground.
  void CustomUpdateWithRadius(const engine::Vector3& position, float radius, bool emitDeathPS,
                              bool emitNewPS);
  /// Ends particles with |dx| < size.x / 2 and |dz| < size.z / 2 around the world position.
  void CustomUpdateWithSize(const engine::Vector3& position, const engine::Vector3& size, bool emitDeathPS,
                            bool emitNewPS);

 private:
  // Reads the live particles; false when there is no system to read.
  bool Read(int& count);
  // The death burst and replacement particle of one ended particle.
  void OnKilled(const engine::Particle& p, bool emitDeathPS, bool emitNewPS);
  // A world position on the ground in the space of `MyTransform`.
  engine::Vector3 GroundToLocal(engine::Vector3 world) const;

  std::vector<engine::Particle> _particles;
  bool _hasBuffer = false;
};
