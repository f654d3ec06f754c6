// The modules of a particle system: main settings, emission with bursts, emission shape,
// colour over lifetime and size over lifetime. Plain records a system holds by value.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

namespace engine {

/// Space particles live in (stored numbers).
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
/// What happens once a system has stopped and its last particle died (stored numbers).
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
/// Shape particles are emitted from (stored numbers).
enum class ParticleSystemShapeType {
  Sphere = 0,
  Hemisphere = 2,
  Cone = 4,
  Box = 5,
  Circle = 10,
  SingleSidedEdge = 12,
  Rectangle = 18
};

/// Main settings.
struct MainModule {
  /// Length of one emission cycle, seconds.
  float duration = 5.0f;
  /// Starts another cycle after each one ends.
  bool loop = true;
  /// Seconds before emission starts, drawn at each `Play` (over the cycle's normalised time 0).
  MinMaxCurve startDelay = 0.0f;
  /// Seconds a new particle lives.
  MinMaxCurve startLifetime = 5.0f;
  /// Speed of a new particle along its emission direction, units per second.
  MinMaxCurve startSpeed = 5.0f;
  /// Size of a new particle, world units.
  MinMaxCurve startSize = 1.0f;
  /// Rotation of a new particle, radians.
  MinMaxCurve startRotation = 0.0f;
  /// Colour of a new particle.
  MinMaxGradient startColor = Color::white();
  /// Factor on the gravity (evaluated over the cycle's normalised time).
  MinMaxCurve gravityModifier = 0.0f;
  /// Space particles move in.
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  /// Transform of the custom simulation space.
  Ref<Transform> customSimulationSpace;
  /// Factor on the simulation's time step.
  float simulationSpeed = 1.0f;
  /// Simulates in unscaled time.
  bool useUnscaledTime = false;
  /// Plays each time the system's object becomes active.
  bool playOnAwake = true;
  /// Most particles alive at once; emission beyond it is dropped.
  int maxParticles = 1000;
  /// What happens once stopped and empty.
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  /// Overall scales of the values above (see `MinMaxCurve::multiplier`).
  float startLifetimeMultiplier() const { return startLifetime.multiplier(); }
  void set_startLifetimeMultiplier(float v) { startLifetime.set_multiplier(v); }
  float startSpeedMultiplier() const { return startSpeed.multiplier(); }
  void set_startSpeedMultiplier(float v) { startSpeed.set_multiplier(v); }
  float startSizeMultiplier() const { return startSize.multiplier(); }
  void set_startSizeMultiplier(float v) { startSize.set_multiplier(v); }
  float gravityModifierMultiplier() const { return gravityModifier.multiplier(); }
  void set_gravityModifierMultiplier(float v) { gravityModifier.set_multiplier(v); }
};

/// A number of particles emitted at a time of the cycle, possibly repeated.
struct Burst {
  /// Seconds into the cycle.
  float time = 0.0f;
  /// Particles emitted each time (rounded down).
  MinMaxCurve count = 30.0f;
  /// Times it fires per cycle; 0 repeats for the whole cycle.
  int cycleCount = 1;
  /// Seconds between repeats.
  float repeatInterval = 0.01f;
  /// Chance in [0, 1] that each repeat fires.
  float probability = 1.0f;

  Burst() = default;
  /// `count` particles at `time`.
  Burst(float time_, float count_) : time(time_), count(count_) {}
  Burst(float time_, float count_, int cycles, float interval)
      : time(time_), count(count_), cycleCount(cycles), repeatInterval(interval) {}
};

/// Continuous emission and bursts.
struct EmissionModule {
  /// Emission on or off (`Emit` works either way).
  bool enabled = true;
  /// Particles per second (evaluated over the cycle's normalised time).
  MinMaxCurve rateOverTime = 10.0f;
  /// Particles per unit the system's object moves.
  MinMaxCurve rateOverDistance = 0.0f;
  /// Bursts of the cycle.
  std::vector<Burst> bursts;

  float rateOverTimeMultiplier() const { return rateOverTime.multiplier(); }
  void set_rateOverTimeMultiplier(float v) { rateOverTime.set_multiplier(v); }
  float rateOverDistanceMultiplier() const { return rateOverDistance.multiplier(); }
  void set_rateOverDistanceMultiplier(float v) { rateOverDistance.set_multiplier(v); }
  /// Number of bursts.
  int burstCount() const { return static_cast<int>(bursts.size()); }
};

/// Where particles start and which way they go.
struct ShapeModule {
  /// When off, particles start at the shape origin going along +z.
  bool enabled = true;
  /// Shape kind.
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  /// Radius of spheres, circles, cones and edges (half length), world units.
  float radius = 1.0f;
  /// 0 emits from the surface or rim only, 1 from the whole volume or area.
  float radiusThickness = 1.0f;
  /// Opening angle of the cone, degrees from its axis, [0, 90].
  float angle = 25.0f;
  /// Part of the circle or cone used, degrees, [0, 360].
  float arc = 360.0f;
  /// Offset, rotation (Euler degrees) and scale of the shape in the system's space; the scale is the size of
  /// boxes and rectangles.
  Vector3 position;
  Vector3 rotation;
  Vector3 scale = Vector3(1.0f, 1.0f, 1.0f);
  /// Blend of the direction toward a random one, [0, 1].
  float randomDirectionAmount = 0.0f;
};

/// Tint over each particle's normalised age.
struct ColorOverLifetimeModule {
  bool enabled = false;
  MinMaxGradient color = Color::white();
};

/// Size factor over each particle's normalised age.
struct SizeOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve size = 1.0f;
  float sizeMultiplier() const { return size.multiplier(); }
  void set_sizeMultiplier(float v) { size.set_multiplier(v); }
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ParticleSystemSimulationSpace, "ParticleSystemSimulationSpace")
ENGINE_ENUM_NAME(engine::ParticleSystemStopAction, "ParticleSystemStopAction")
ENGINE_ENUM_NAME(engine::ParticleSystemShapeType, "ParticleSystemShapeType")
