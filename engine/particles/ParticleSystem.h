// The particle system: CPU simulation of particles emitted from a shape by rate, distance,
// bursts and `Emit`, with play, pause, stop and clear (optionally with child systems) and
// direct access to the live particles.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/Component.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// What `Stop` does with live particles (stored numbers).
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// Emits and simulates particles; runs in the particle step of the frame (after `LateUpdate`) while its
/// object is active, in scaled time × `simulationSpeed` (or unscaled time when the main module says so).
/// Every random draw comes from the runtime's random source, so runs repeat exactly.
class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  /// The modules, changed in place.
  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

  /// Starts a new cycle (or resumes after `Pause`), with the child systems by default.
  void Play() { Play(true); }
  void Play(bool withChildren);
  /// Freezes simulation and emission; `Play` resumes.
  void Pause() { Pause(true); }
  void Pause(bool withChildren);
  /// Ends emission at once (`isPlaying` false); live particles finish unless the behaviour clears them.
  void Stop() { Stop(true); }
  void Stop(bool withChildren,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  /// Removes every live particle (the play state stays).
  void Clear() { Clear(true); }
  void Clear(bool withChildren);
  /// Emits `count` particles now from the shape with the main settings (up to `maxParticles`).
  void Emit(int count);
  /// The same with the values set in `params` replacing the system's.
  void Emit(const EmitParams& params, int count);

  /// True while particles live or emission goes on (child systems included by default).
  bool IsAlive(bool withChildren = true) const;
  /// Playing and not paused: from `Play` until `Stop`, or until the last particle of a finished cycle died.
  bool isPlaying() const { return playing_ && !paused_; }
  /// Paused by `Pause`.
  bool isPaused() const { return paused_; }
  /// Neither playing nor paused, with no particle left.
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  /// Emission is going on.
  bool isEmitting() const { return emitting_ && !paused_; }
  /// Particles alive.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  /// Copies the live particles into `buffer` (as many as fit; its size is left alone); returns the number
  /// copied, which `SetParticles(buffer)` remembers.
  int GetParticles(std::vector<Particle>& buffer);
  /// Replaces the live particles with the first `count` entries of `buffer` (−1: what the last `GetParticles`
  /// put into this buffer, or all of it if none did), at most `maxParticles`.
  void SetParticles(const std::vector<Particle>& buffer, int count = -1);
  /// The live particles (simulation space).
  const std::vector<Particle>& particles() const { return particles_; }

  /// World-space box of the live particles grown by their largest size; false when there are none.
  bool TryGetWorldBounds(Bounds& out) const;
  /// One simulation step of `dt` seconds of system time (the frame's particle step calls it).
  void Step(float dt);
  /// Runs the stop action when the system has just finished; called after the frame's particle step.
  void RunPendingStopAction();

  void OnEnable() override;
  void OnDisable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void StartCycle();
  void EmitOne(const EmitParams* params);
  void SampleShape(Vector3& position, Vector3& direction) const;
  void EmitSpan(float from, float to);
  float NormalizedTime() const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;

  std::vector<Particle> particles_;
  std::unordered_map<const std::vector<Particle>*, int> lastGetCount_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool stopActionPending_ = false;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float rateCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  float gravityLerp_ = 0.0f;
  Vector3 lastWorldPosition_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ParticleSystemStopBehavior, "ParticleSystemStopBehavior")
