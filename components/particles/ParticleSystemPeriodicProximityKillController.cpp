// The interval proximity kill and the kill passes around a position.
#include "components/particles/ParticleSystemPeriodicProximityKillController.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {
// Upper bound of a buffer: the maximum particle count comes from scene data.
constexpr int kMaxBuffer = 1 << 20;
}  // namespace

std::vector<engine::Particle>& ParticleSystemPeriodicProximityKillController::Particles() {
  // The flag records creation, so a maximum of 0 is not sized again on each call. Without PS
  // nothing is marked, and a later call tries again.
  if (!_hasBuffer && PS) {
    _particles.resize(static_cast<std::size_t>(std::clamp(PS->main().maxParticles, 0, kMaxBuffer)));
    _hasBuffer = true;
  }
  return _particles;
}

void ParticleSystemPeriodicProximityKillController::Start() {
  Particles();
  // SetTargetTransform enables the component again. Passes around a given position need no target.
  if (!TargetTransform) set_enabled(false);
}

void ParticleSystemPeriodicProximityKillController::Update() {
  if (!CanKillParticles) return;
  _currentDelay += engine::Time::deltaTime();
  if (_currentDelay >= UpdateDelay) {
    // Subtracting keeps the remainder, so the average interval holds: 0.13 gathered against a
    // delay of 0.1 leaves 0.03. At most one pass runs per frame.
    _currentDelay -= UpdateDelay;
    CustomUpdate();
  }
}

void ParticleSystemPeriodicProximityKillController::SetTargetTransform(engine::Transform* t) {
  TargetTransform = engine::Ref<engine::Transform>(t);
  set_enabled(t != nullptr);
  if (!t) return;
  // Cleared because the pass below already counts as the first; the next one is a full UpdateDelay
  // away.
  _currentDelay = 0.0f;
  CustomUpdate();
}

engine::Vector3 ParticleSystemPeriodicProximityKillController::GroundToLocal(engine::Vector3 world) const {
  // Flattened in world space before the conversion, since the local y axis may point elsewhere
  // when the system is rotated. The parameter is a copy, so the caller's value is untouched.
  world.y = 0.0f;
  return MyTransform ? MyTransform->InverseTransformPoint(world) : world;
}

bool ParticleSystemPeriodicProximityKillController::Read(int& count) {
  engine::ParticleSystem* ps = PS.get();
  if (!ps) return false;
  // Particles() creates the buffer on demand, so a pass also works before Start has run.
  count = ps->GetParticles(Particles());
  return true;
}

void ParticleSystemPeriodicProximityKillController::OnKilled(const engine::Particle& p, bool emitDeathPS,
                                                             bool emitNewPS) {
  if (emitDeathPS && DeathPS) {
    // The full transform: a rotated or scaled system still bursts where its particle was.
    const engine::Vector3 at = MyTransform ? MyTransform->TransformPoint(p.position) : p.position;
    // The move must come before the emit. Without DeathPSTransform the burst fires wherever
    // DeathPS stands.
    if (DeathPSTransform) DeathPSTransform->set_position(at);
    DeathPS->Emit(DeathPSCount);
  }
  if (emitNewPS && NewPS) {
    engine::EmitParams params;
    // Unlike the burst, this position is passed on without conversion to world space.
    params.set_position(p.position);
    NewPS->Emit(params, 1);
  }
}

void ParticleSystemPeriodicProximityKillController::CustomUpdate() {
  if (!TargetTransform) return;
  engine::Vector3 ground = TargetTransform->position();
  // Only the target's own height is dropped. PositionOffset is added afterwards, so its y still
  // raises or lowers the kill centre.
  ground.y = 0.0f;
  const engine::Vector3 target =
      MyTransform ? MyTransform->InverseTransformPoint(ground + PositionOffset) : ground + PositionOffset;
  int n = 0;
  if (!Read(n)) return;
  const float radius = _useOverrideRadius ? _overrideRadius : TargetRadius;
  // Cleared as soon as it is read, so the override serves one pass and the next interval pass uses
  // TargetRadius again.
  _useOverrideRadius = false;
  // Squared once to avoid a root per particle. For a radius of 3 the limit is 9, and a particle
  // exactly 3 away survives. Distances are measured in the space of MyTransform, so its scale
  // affects the reach in the world.
  const float r2 = radius * radius;
  std::vector<engine::Particle>& buffer = _particles;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = buffer[static_cast<std::size_t>(i)];
    // With a target at z = 5, a particle at z = 4.9 is skipped however close it is.
    if (UseForwardZAxis && p.position.z < target.z) continue;
    if ((p.position - target).sqrMagnitude() < r2) {
      // Changes only the buffered copy; the system sees it when SetParticles writes the buffer
      // back after the loop.
      p.startLifetime = 0.0f;
      OnKilled(p, true, true);
    }
  }
  // Exactly what was read: slots of an earlier, larger read must not come back to life.
  PS->SetParticles(buffer, n);
}

void ParticleSystemPeriodicProximityKillController::CustomUpdateWithRadius(float radius) {
  // CustomUpdate would return early without a target and leave the override pending for a later
  // pass, so the check comes before the flag is set.
  if (!TargetTransform) return;
  _useOverrideRadius = true;
  _overrideRadius = radius;
  CustomUpdate();
}

void ParticleSystemPeriodicProximityKillController::CustomUpdateWithRadius(const engine::Vector3& position,
                                                                           float radius, bool emitDeathPS,
                                                                           bool emitNewPS) {
  const engine::Vector3 centre = GroundToLocal(position);
  int n = 0;
  if (!Read(n)) return;
  const float r2 = radius * radius;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    const float dx = p.position.x - centre.x, dz = p.position.z - centre.z;
    // Height is ignored here, unlike in the tracked pass. With a radius of 1, offsets of 0.6 and
    // 0.8 sum to 1 when squared, which is on the edge and counts as inside.
    if (dx * dx + dz * dz <= r2) {
      p.startLifetime = 0.0f;
      OnKilled(p, emitDeathPS, emitNewPS);
    }
  }
  PS->SetParticles(_particles, n);
}

void ParticleSystemPeriodicProximityKillController::CustomUpdateWithSize(const engine::Vector3& position,
                                                                         const engine::Vector3& size,
                                                                         bool emitDeathPS, bool emitNewPS) {
  const engine::Vector3 centre = GroundToLocal(position);
  int n = 0;
  if (!Read(n)) return;
  for (int i = 0; i < n; ++i) {
    engine::Particle& p = _particles[static_cast<std::size_t>(i)];
    // The box is aligned to the local axes of MyTransform. For a centre x of 10 and a size.x of 4,
    // x must lie between 8 and 12, with both ends excluded.
    if (std::fabs(p.position.x - centre.x) < size.x * 0.5f &&
        std::fabs(p.position.z - centre.z) < size.z * 0.5f) {
      p.startLifetime = 0.0f;
      OnKilled(p, emitDeathPS, emitNewPS);
    }
  }
  // All n particles are written back, survivors included, since the call replaces the system's
  // live set.
  PS->SetParticles(_particles, n);
}

ENGINE_REGISTER_TYPE(ParticleSystemPeriodicProximityKillController) {
  using C = ParticleSystemPeriodicProximityKillController;
  type.Base<engine::Behaviour>();
  type.Field("CanKillParticles", &C::CanKillParticles);
  type.Field("MyTransform", &C::MyTransform);
  type.Field("PS", &C::PS);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("TargetRadius", &C::TargetRadius);
  type.Field("DeathPS", &C::DeathPS);
  type.Field("DeathPSTransform", &C::DeathPSTransform);
  type.Field("DeathPSCount", &C::DeathPSCount);
  type.Field("NewPS", &C::NewPS);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("UseForwardZAxis", &C::UseForwardZAxis);
  type.Field("UpdateDelay", &C::UpdateDelay);
  type.Method("CustomUpdate", &C::CustomUpdate);
}
