// One particle as `GetParticles` and `SetParticles` exchange it, and the overrides `Emit`
// can take.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleSystem;

/// A live particle, in the system's simulation space.
struct Particle {
  /// Position (simulation space).
  Vector3 position;
  /// Velocity, units per second.
  Vector3 velocity;
  /// Lifetime it started with, seconds; ≤ 0 removes it at the next step.
  float startLifetime = 0.0f;
  /// Seconds left; ≤ 0 removes it at the next step.
  float remainingLifetime = 0.0f;
  /// Size it started with, world units.
  float startSize = 1.0f;
  /// Rotation about the view axis, degrees.
  float rotation = 0.0f;
  /// Rotation as Euler angles, degrees.
  Vector3 rotation3D;
  /// Spin, degrees per second.
  float angularVelocity = 0.0f;
  /// Colour it started with.
  Color32 startColor = Color32(255, 255, 255, 255);
  /// Per-particle seed (picks between the bounds of over-lifetime values).
  std::uint32_t randomSeed = 0;

  /// Age over lifetime, [0, 1].
  float normalizedAge() const;
  /// Colour now: the start colour tinted by the system's colour over lifetime.
  Color GetCurrentColor(const ParticleSystem& system) const;
  /// Size now: the start size scaled by the system's size over lifetime.
  float GetCurrentSize(const ParticleSystem& system) const;
  /// The seed mapped to [0, 1) for picking between bounds.
  float SeedFactor(std::uint32_t salt) const;
};

/// Values `Emit(params, count)` uses instead of the system's own; each applies only once set.
struct EmitParams {
  /// Position in the simulation space (replaces the shape's, or adds to it with `applyShapeToPosition`).
  void set_position(const Vector3& v) { position = v, positionSet = true; }
  void set_velocity(const Vector3& v) { velocity = v, velocitySet = true; }
  void set_startLifetime(float v) { startLifetime = v, startLifetimeSet = true; }
  void set_startSize(float v) { startSize = v, startSizeSet = true; }
  void set_startColor(Color32 v) { startColor = v, startColorSet = true; }
  void set_rotation(float v) { rotation = v, rotationSet = true; }
  void set_rotation3D(const Vector3& v) { rotation3D = v, rotation3DSet = true; }
  void set_angularVelocity(float v) { angularVelocity = v, angularVelocitySet = true; }
  void set_randomSeed(std::uint32_t v) { randomSeed = v, randomSeedSet = true; }
  /// Forgets every override.
  void ResetAll() { *this = EmitParams(); }

  Vector3 position;
  bool positionSet = false;
  Vector3 velocity;
  bool velocitySet = false;
  float startLifetime = 0.0f;
  bool startLifetimeSet = false;
  float startSize = 0.0f;
  bool startSizeSet = false;
  Color32 startColor;
  bool startColorSet = false;
  float rotation = 0.0f;
  bool rotationSet = false;
  Vector3 rotation3D;
  bool rotation3DSet = false;
  float angularVelocity = 0.0f;
  bool angularVelocitySet = false;
  std::uint32_t randomSeed = 0;
  bool randomSeedSet = false;
  /// With a position set, the shape's position is added to it.
  bool applyShapeToPosition = false;
};

}  // namespace engine
