// Particle settings driven by a factor or a call: simulation speed of several systems, emission
// rate, start size, the emission switch, and play and stop of a list of systems.
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/MinMaxCurve.h"

namespace engine {
class ParticleSystem;
}

/// Maps a magnitude onto the simulation speed of every listed system, optionally pausing them at 0.
class ParticleSystemFloatFactorController : public engine::Behaviour {
 public:
  /// Plays the systems for a factor other than 0 and pauses them at 0.
  bool _usePausing = false;
  /// Factor range mapped onto the speed range.
  engine::Vector2 _magnitudeRange = engine::Vector2(0.0f, 1.0f);
  /// Simulation speeds at the ends of the factor range.
  engine::Vector2 _simulationSpeedRange = engine::Vector2(0.0f, 5.0f);
  /// The systems (every system below the component when first placed).
  std::vector<engine::Ref<engine::ParticleSystem>> _psList;
  /// The last factor applied; a repeat changes nothing.
  float _lastFactor = -1.0f;

  /// Lists every system below the component.
  void Reset();
  /// Applies `_lastFactor` (a no-op: the first real factor applies).
  void Start() override;
  /// Sets the speed of every listed system from `f`.
  void UpdateFactor(float f);
};

/// Plays or stops a list of systems.
class ParticleSystemMultiplePlayStopController : public engine::Behaviour {
 public:
  /// The systems.
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystemList;
  /// Whether `Play()` and `Stop()` include child systems.
  bool UseChildren = false;

  /// Plays every listed system (children by `UseChildren`).
  void Play() { Play(UseChildren); }
  void Play(bool useChildren);
  /// Stops emission of every listed system; live particles finish.
  void Stop() { Stop(UseChildren); }
  void Stop(bool useChildren);
};

/// Switches the emission of one system on or off.
class ParticleSystemSetEmissionEnabledEffect : public engine::Behaviour {
 public:
  /// The system.
  engine::Ref<engine::ParticleSystem> PS;
  /// The state `Execute()` sets.
  bool EmissionToSet = false;

  /// Sets the emission to `EmissionToSet`.
  void Execute() { Execute(EmissionToSet); }
  /// Sets the emission to the argument.
  void Execute(bool emissionToSet);
};

/// Sets the emission rate from a normalised factor.
class ParticleSystemSetEmissionRateByNormalizedFactor : public engine::Behaviour {
 public:
  ParticleSystemSetEmissionRateByNormalizedFactor();
  /// The system (the own one when first placed).
  engine::Ref<engine::ParticleSystem> PS;
  /// Stored factor `Execute()` applies.
  float Factor = 0.0f;
  /// Rate over time when set, else rate over distance.
  bool UseEmissionOverTime = true;
  /// Rates at factor 0 and 1.
  engine::Vector2 EmissionValueRange = engine::Vector2(0.0f, 100.0f);
  /// Reshapes the factor through `ScaleCurve` first.
  bool UseScaleCurve = false;
  engine::AnimationCurvePtr ScaleCurve;

  /// Takes the own system.
  void Reset();
  /// Stores the factor only.
  void SetFactor(float factor) { Factor = factor; }
  /// Applies `Factor`.
  void Execute() { Execute(Factor); }
  /// Applies `factor` (not stored).
  void Execute(float factor);
};

/// Scales the start size from a normalised factor, always from the size found at the first call.
class ParticleSystemSetStartSizeByNormalizedFactor : public engine::Behaviour {
 public:
  /// The system (the own one when first placed).
  engine::Ref<engine::ParticleSystem> PS;
  /// Stored factor `Execute()` applies.
  float Factor = 0.0f;
  /// Sizes (or multipliers) at factor 0 and 1.
  engine::Vector2 FactorRange = engine::Vector2(0.0f, 100.0f);
  /// Sets the start size multiplier instead of scaling the cached size.
  bool UseStartSizeMultiplier = false;
  /// Whether `_mmc` holds the cached size.
  bool _didCacheValues = false;
  /// The start size at the first scaling call.
  engine::MinMaxCurve _mmc;

  /// Takes the own system.
  void Reset();
  /// Stores the factor only.
  void SetFactor(float factor) { Factor = factor; }
  /// Applies `Factor`.
  void Execute() { Execute(Factor); }
  /// Applies `factor` (not stored).
  void Execute(float factor);
};
