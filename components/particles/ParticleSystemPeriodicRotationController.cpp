// Interval and every-frame bending of particles toward a tracked object.
#include "components/particles/ParticleSystemPeriodicRotationController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace particle_rotation {
// Turns particles toward a tracked object by blending, per particle, between a rotation that faces
// the target and a rest rotation. Both controllers read the live particles into a buffer, rewrite
// `rotation3D` and hand the same count back; one does so on a timer in the space of `MyTransform`,
// the other each frame on the particle positions as they stand. Rest rotations are indexed by
// buffer slot, so the two vectors sized here must stay equally long. A null system leaves both
// empty, and a negative maximum becomes 0 before the unsigned cast.
void MakeBuffer(const engine::ParticleSystem* ps, std::vector<engine::Particle>& particles,
                std::vector<engine::Quaternion>& rotations) {
  // The maximum count comes from scene data: bounded so a bad value cannot exhaust memory.
  const int n = ps ? std::clamp(ps->main().maxParticles, 0, 1 << 20) : 0;
  particles.resize(static_cast<std::size_t>(n));
  rotations.resize(static_cast<std::size_t>(n));
  for (engine::Quaternion& q : rotations)
    q = engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f);
}
}  // namespace particle_rotation

ParticleSystemPeriodicRotationController::ParticleSystemPeriodicRotationController()
    : StrengthCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.5f, 1.0f, 1.0f)) {}

std::vector<engine::Particle>& ParticleSystemPeriodicRotationController::Particles() {
  // Without a system the flag stays false, so one assigned later still gets its buffer on the next
  // call. The flag, not the size, marks the buffer as built, because a maximum of 0 gives an empty
  // one.
  if (!_hasBuffer && PS) {
    particle_rotation::MakeBuffer(PS.get(), _particles, _rotations);
    _hasBuffer = true;
  }
  return _particles;
}

void ParticleSystemPeriodicRotationController::Start() {
  Particles();
  if (!TargetTransform) set_enabled(false);
}

void ParticleSystemPeriodicRotationController::Update() {
  _currentDelay += engine::Time::deltaTime();
  if (_currentDelay >= UpdateDelay) {
    // Subtracting instead of zeroing carries the excess: with a delay of 0.1, a frame of 0.35 runs
    // one pass and leaves 0.25 for the following frames.
    _currentDelay -= UpdateDelay;
    CustomUpdate();
  }
}

void ParticleSystemPeriodicRotationController::SetTargetTransform(engine::Transform* t) {
  TargetTransform = engine::Ref<engine::Transform>(t);
  set_enabled(t != nullptr);
  if (!t) return;
  _currentDelay = 0.0f;
  CustomUpdate();
}

void ParticleSystemPeriodicRotationController::SetParticles(const std::vector<engine::Particle>& buffer) {
  // Builds the rest rotations first, so slots that already have one keep it and only slots beyond
  // the old size draw a new one.
  Particles();
  _particles = buffer;
  const std::size_t had = _rotations.size();
  _rotations.resize(buffer.size());
  for (std::size_t i = had; i < _rotations.size(); ++i)
    _rotations[i] = engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f);
  // Set even without a system, or a later `Particles()` call would overwrite the given buffer.
  _hasBuffer = true;
}

void ParticleSystemPeriodicRotationController::CustomUpdate() {
  engine::ParticleSystem* ps = PS.get();
  if (!ps || !TargetTransform) return;
  const int n = ps->GetParticles(Particles());
  const engine::Vector3 world = TargetTransform->position();
  // Brings the target into the space of the particle positions; without `MyTransform` they are
  // taken to be in world space.
  const engine::Vector3 target = MyTransform ? MyTransform->InverseTransformPoint(world) : world;
  const float r2 = TargetRadius * TargetRadius;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    const engine::Vector3 d = target - p.position;
    const float h2 = d.x * d.x + d.z * d.z;
    // Strict, so a radius of 0 skips every particle and the division below is not reached. The
    // negated form also skips a NaN distance.
    if (!(h2 < r2)) continue;
    const float g = engine::Mathf::Clamp01(std::sqrt(h2) / TargetRadius);
    // The constructor's curve runs from 0.5 at the target to 1 at the radius: a particle at the
    // centre turns halfway, one near the edge hardly leaves its rest rotation.
    const float strength = StrengthCurve ? StrengthCurve->Evaluate(g) : g;
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(engine::Vector3(d.x, d.y + YOffset, d.z));
    // With `UseCachedRotation` the rest is whatever the particle holds now, including the result
    // of an earlier pass.
    const engine::Quaternion rest =
        UseCachedRotation ? engine::Quaternion::Euler(p.rotation3D) : _rotations[static_cast<std::size_t>(i)];
    const engine::Quaternion blended = engine::Quaternion::Lerp(look, rest, strength);
    p.rotation3D = -blended.eulerAngles();
  }
  // Only the first `n` slots were read in this pass; later ones may hold older particles.
  ps->SetParticles(_particles, n);
}

ParticleSystemRotationController::ParticleSystemRotationController()
    : StrengthCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.5f, 1.0f, 1.0f)) {}

void ParticleSystemRotationController::Start() {
  particle_rotation::MakeBuffer(PS.get(), _particles, _rotations);
}

void ParticleSystemRotationController::Update() {
  engine::ParticleSystem* ps = PS.get();
  if (!ps || !TargetTransform) return;
  // Covers a system assigned after `Start`, which would have left the buffer empty.
  if (_particles.empty()) particle_rotation::MakeBuffer(ps, _particles, _rotations);
  const int n = ps->GetParticles(_particles);
  const engine::Vector3 target = TargetTransform->position();
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    const engine::Vector3 d = target - p.position;
    // No particle is skipped here: beyond `TargetRadius` the ratio is clamped to 1, where the
    // constructor's curve gives the full rest rotation.
    const float g = engine::Mathf::Clamp01(std::sqrt(d.x * d.x + d.z * d.z) / TargetRadius);
    const float strength = StrengthCurve ? StrengthCurve->Evaluate(g) : g;
    const engine::Quaternion blended = engine::Quaternion::Slerp(
        engine::Quaternion::LookRotation(d), _rotations[static_cast<std::size_t>(i)], strength);
    p.rotation3D = -blended.eulerAngles();
  }
  ps->SetParticles(_particles, n);
}

ENGINE_REGISTER_TYPE(ParticleSystemPeriodicRotationController) {
  using C = ParticleSystemPeriodicRotationController;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("PS", &C::PS);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("UseCachedRotation", &C::UseCachedRotation);
  type.Field("TargetRadius", &C::TargetRadius);
  type.Field("YOffset", &C::YOffset);
  type.Field("StrengthCurve", &C::StrengthCurve);
  type.Field("UpdateDelay", &C::UpdateDelay);
  type.Method("CustomUpdate", &C::CustomUpdate);
}

ENGINE_REGISTER_TYPE(ParticleSystemRotationController) {
  using C = ParticleSystemRotationController;
  type.Base<engine::Behaviour>();
  type.Field("PS", &C::PS);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("TargetRadius", &C::TargetRadius);
  type.Field("StrengthCurve", &C::StrengthCurve);
}
