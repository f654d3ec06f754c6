// Particle systems: play state, emission (rate, distance, bursts, Emit), shapes, stepping and
// particle access.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// A cycle shorter than this would emit without end in one step.
constexpr float kMinDuration = 0.05f;

// Draws a lerp factor only for the forms that pick between two bounds, so a run's draws follow its settings.
float LerpFor(const MinMaxCurve& c) {
  bool two = c.mode == ParticleSystemCurveMode::TwoConstants || c.mode == ParticleSystemCurveMode::TwoCurves;
  return two ? Random::value() : 0.0f;
}
float LerpFor(const MinMaxGradient& g) {
  bool random = g.mode == ParticleSystemGradientMode::TwoColors ||
                g.mode == ParticleSystemGradientMode::TwoGradients ||
                g.mode == ParticleSystemGradientMode::RandomColor;
  return random ? Random::value() : 0.0f;
}

}  // namespace

// ---- Particle ----

float Particle::normalizedAge() const {
  // Written as a negated comparison so that a NaN lifetime, like zero or a negative one, counts as
  // fully aged and never reaches the division. With a lifetime of 4 and 1 second left the result
  // is 0.75.
  if (!(startLifetime > 0.0f)) return 1.0f;
  return std::clamp(1.0f - remainingLifetime / startLifetime, 0.0f, 1.0f);
}

// Hashes the particle's seed with a salt into a factor that stays the same for the particle's
// whole life, so its colour and size do not flicker between calls and no value is taken from the
// random source. Colour uses salt 1 and size salt 2, which keeps the two picks unrelated.
float Particle::SeedFactor(std::uint32_t salt) const {
  std::uint32_t h = randomSeed ^ (salt * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // The top 24 bits divided by 2^24 fit a float exactly, and the largest, 16777215 / 16777216,
  // stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
  Color c = startColor;
  const auto& col = system.colorOverLifetime();
  // The module tints the start colour by multiplication, and startColor itself is never changed,
  // so the result can be recomputed at any age.
  if (col.enabled) c = c * col.color.Evaluate(normalizedAge(), SeedFactor(1));
  return c;
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
  const auto& sol = system.sizeOverLifetime();
  if (!sol.enabled) return startSize;
  return startSize * sol.size.Evaluate(normalizedAge(), SeedFactor(2));
}

// ---- ParticleSystem ----

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  // IsAlive is const but shares this helper with the methods that change state, hence the cast;
  // IsAlive itself only reads through the pointers.
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Position in the cycle from 0 to 1, where the start curves are read: 1.25 s into a 5 s cycle
// gives 0.25. The lower bound on the duration also prevents a division by zero.
float ParticleSystem::NormalizedTime() const {
  float d = std::max(main_.duration, kMinDuration);
  return std::clamp(time_ / d, 0.0f, 1.0f);
}

// Resets the clock, the carries and the flags but leaves particles of an earlier cycle alive. It
// runs once per Play, not once per loop, so the start delay is not repeated when a looping system
// wraps around. Clearing stopActionPending_ cancels an action that a previous Stop was still
// waiting to run.
void ParticleSystem::StartCycle() {
  playing_ = true;
  emitting_ = true;
  paused_ = false;
  stopActionPending_ = false;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  distanceCarry_ = 0.0f;
  delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(0.0f, LerpFor(main_.startDelay)));
  // Drawn once and kept, so Step can evaluate gravity each frame without a new draw and the pull
  // does not jitter between two bounds.
  gravityLerp_ = LerpFor(main_.gravityModifier);
  // Without this, the first step would count the way moved since the last recorded position as
  // distance to emit over.
  lastWorldPosition_ = transform()->position();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Resuming keeps the time, remaining delay and carries, so the cycle goes on where it froze.
    if (ps->paused_) {
      ps->paused_ = false;
      continue;
    }
    // A system that is already playing is left alone. That includes a finished cycle whose last
    // particles still live, since playing_ stays true until they are gone.
    if (!ps->playing_) ps->StartCycle();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  // An idle system is not marked, because a set paused_ would make the next Play merely resume it
  // instead of starting a cycle.
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Read before the flags are cleared: only a system that was running or paused earns a stop
    // action, so calling Stop again on an idle one does not trigger another. The action itself
    // waits in RunPendingStopAction until the particles are gone.
    bool wasRunning = ps->playing_ || ps->paused_;
    ps->playing_ = false;
    ps->paused_ = false;
    ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    if (wasRunning) ps->stopActionPending_ = true;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

// A system still in its start delay counts as alive, since StartCycle sets emitting_ before the
// delay has run out. A paused one does too if it was emitting.
bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* ps : Family(withChildren))
    if (!ps->particles_.empty() || (ps->playing_ && ps->emitting_)) return true;
  return false;
}

// Looks at neither the play state nor emission_.enabled, so it works on a stopped system as well,
// and Step ages those particles all the same. A count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    // Particles over the limit are dropped, not saved for later.
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    EmitOne(nullptr);
  }
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    // The same overrides go to each particle, so a set randomSeed gives the whole batch one seed.
    EmitOne(&params);
  }
}

// Picks a start point and a direction in the object's local space; EmitOne moves them to the
// simulation space. With the shape disabled, particles leave the origin along forward, the shape's
// own position and rotation are ignored and nothing is drawn.
void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) const {
  position = Vector3::zero();
  direction = Vector3::forward();
  if (!shape_.enabled) return;
  const float thickness = std::clamp(shape_.radiusThickness, 0.0f, 1.0f);
  const float arc = std::clamp(shape_.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
  switch (shape_.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      direction = Random::onUnitSphere();
      // Folding the back half onto the front keeps the directions evenly spread.
      if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root spreads points evenly through the volume instead of crowding the centre.
      // With radius 2, thickness 1 and a draw of 0.125, r is 2 * 0.5 = 1; thickness 0 always gives
      // the surface.
      float r = shape_.radius * (1.0f - thickness * (1.0f - std::cbrt(Random::value())));
      position = direction * r;
      break;
    }
    case ParticleSystemShapeType::Cone: {
      float theta = arc * Random::value();
      // The square root does for a disc what the cube root does for a ball: at thickness 1 a draw
      // of 0.25 lands at half the radius. The smallest f is sqrt(1 - thickness), so thickness 0.75
      // leaves the inner half of the radius empty.
      float f = std::sqrt(1.0f - thickness * (1.0f - Random::value()));
      // The tangent grows without bound towards 90 degrees, so the angle stops just short of it.
      float tilt = std::tan(std::clamp(shape_.angle, 0.0f, 89.9f) * Mathf::Deg2Rad);
      Vector2 around(std::cos(theta), std::sin(theta));
      position = Vector3(around.x * f * shape_.radius, around.y * f * shape_.radius, 0.0f);
      // The tilt scales with f as the position does: a particle from the centre flies straight
      // ahead and one from the rim leans by the full angle. At 45 degrees the rim direction is one
      // part outward to one part forward.
      direction = Vector3(around.x * f * tilt, around.y * f * tilt, 1.0f).normalized();
      break;
    }
    case ParticleSystemShapeType::Box: {
      // Separate declarators are evaluated left to right, while constructor arguments have no
      // fixed order, so the draws map to the same axes with every compiler. The box is a unit cube
      // around the origin; shape_.scale gives it its size below.
      float x = Random::value() - 0.5f, y = Random::value() - 0.5f, z = Random::value() - 0.5f;
      position = Vector3(x, y, z);
      break;
    }
    case ParticleSystemShapeType::Circle: {
      float theta = arc * Random::value();
      float f = std::sqrt(1.0f - thickness * (1.0f - Random::value()));
      direction = Vector3(std::cos(theta), std::sin(theta), 0.0f);
      position = direction * (f * shape_.radius);
      break;
    }
    case ParticleSystemShapeType::SingleSidedEdge: {
      position = Vector3((Random::value() * 2.0f - 1.0f) * shape_.radius, 0.0f, 0.0f);
      direction = Vector3::up();
      break;
    }
    case ParticleSystemShapeType::Rectangle: {
      float x = Random::value() - 0.5f, y = Random::value() - 0.5f;
      position = Vector3(x, y, 0.0f);
      break;
    }
  }
  Matrix4x4 placement = Matrix4x4::TRS(shape_.position, Quaternion::Euler(shape_.rotation), shape_.scale);
  position = placement.MultiplyPoint3x4(position);
  // Only the rotation is applied, so the shape's scale moves start points but does not bend or
  // speed up the direction.
  direction = Quaternion::Euler(shape_.rotation) * direction;
  if (shape_.randomDirectionAmount > 0.0f) {
    Vector3 random = Random::onUnitSphere();
    direction = Vector3::Lerp(direction, random, shape_.randomDirectionAmount).normalized();
    // Blending with an opposite direction at 0.5 can cancel to zero, which would leave the
    // particle without speed; the random direction takes over then.
    if (direction == Vector3::zero()) direction = random;
  }
}

void ParticleSystem::EmitOne(const EmitParams* params) {
  const float nt = NormalizedTime();
  Vector3 pos, dir;
  SampleShape(pos, dir);
  // Particles are stored in the simulation space, so the shape sample is converted once, here.
  // Local needs no conversion, and Custom without a transform stays local too, which matches the
  // fallback in TryGetWorldBounds.
  if (main_.simulationSpace != ParticleSystemSimulationSpace::Local) {
    Transform* space = transform();
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
      pos = space->TransformPoint(pos);
      // Using the rotation alone keeps the object's scale out of the start speed.
      dir = space->rotation() * dir;
    } else if (Transform* custom = main_.customSimulationSpace.get()) {
      pos = custom->InverseTransformPoint(space->TransformPoint(pos));
      dir = custom->InverseTransformDirection(space->rotation() * dir);
    }
  }
  Particle p;
  float speed = main_.startSpeed.Evaluate(nt, LerpFor(main_.startSpeed));
  p.startLifetime = main_.startLifetime.Evaluate(nt, LerpFor(main_.startLifetime));
  p.startSize = main_.startSize.Evaluate(nt, LerpFor(main_.startSize));
  // The curve is in radians and the particle in degrees. A rotation from params is copied
  // unconverted and so must already be in degrees.
  p.rotation = main_.startRotation.Evaluate(nt, LerpFor(main_.startRotation)) * Mathf::Rad2Deg;
  p.startColor = Color32(main_.startColor.Evaluate(nt, LerpFor(main_.startColor)));
  p.randomSeed = Random::source().NextUInt();
  p.position = pos;
  p.velocity = dir * speed;
  // Overrides come after all the draws, so setting a value does not change how many random numbers
  // a particle uses, and later particles stay the same.
  if (params) {
    // The given position is taken in simulation space; applyShapeToPosition adds the converted
    // shape sample to it as an offset.
    if (params->positionSet)
      p.position = params->applyShapeToPosition ? params->position + pos : params->position;
    if (params->velocitySet) p.velocity = params->velocity;
    if (params->startLifetimeSet) p.startLifetime = params->startLifetime;
    if (params->startSizeSet) p.startSize = params->startSize;
    if (params->startColorSet) p.startColor = params->startColor;
    if (params->rotationSet) p.rotation = params->rotation;
    if (params->rotation3DSet) p.rotation3D = params->rotation3D;
    if (params->angularVelocitySet) p.angularVelocity = params->angularVelocity;
    if (params->randomSeedSet) p.randomSeed = params->randomSeed;
  }
  // Must follow the overrides, or a lifetime from params would not set the countdown.
  p.remainingLifetime = p.startLifetime;
  particles_.push_back(p);
}

// Emits for the part of the cycle from `from` up to but not including `to`, first by rate and then
// by bursts. Curves are read once, at the start of the span.
void ParticleSystem::EmitSpan(float from, float to) {
  if (!emission_.enabled) return;
  const float duration = std::max(main_.duration, kMinDuration);
  const float nt = std::clamp(from / duration, 0.0f, 1.0f);
  rateCarry_ +=
      std::max(0.0f, emission_.rateOverTime.Evaluate(nt, LerpFor(emission_.rateOverTime))) * (to - from);
  int n = static_cast<int>(std::floor(rateCarry_));
  // The fraction is carried so that slow rates still emit on average: 10 per second over 0.25 s
  // gives 2.5, which emits 2 and keeps 0.5, and the next such span reaches 3.0 and emits 3.
  rateCarry_ -= static_cast<float>(n);
  Emit(n);
  for (const Burst& b : emission_.bursts) {
    // A count of zero or less repeats practically without end; the duration check in the loop is
    // what stops it.
    int cycles = b.cycleCount > 0 ? b.cycleCount : 1000000;
    // Repeats closer than a tenth of a millisecond would only flood the step.
    const float interval = b.repeatInterval > 0.0f ? std::max(b.repeatInterval, 1e-4f) : 0.0f;
    // Repeats before this span were handled by earlier steps.
    int first = 0;
    if (interval > 0.0f && from > b.time) {
      // Jumps close to the span instead of walking through all past repeats. One repeat is held
      // back against rounding: with from 1.0, burst time 0 and interval 0.25, first is 3, the loop
      // skips 0.75 and fires at 1.0. The division is in double and capped at cycles before the
      // cast, so a large quotient cannot overflow the int.
      double skipped = std::floor(static_cast<double>(from - b.time) / interval) - 1.0;
      first = skipped >= cycles ? cycles : std::max(0, static_cast<int>(skipped));
    }
    for (int k = first; k < cycles; ++k) {
      float t = b.time + static_cast<float>(k) * interval;
      // The end is exclusive, so a burst on the boundary fires in the next span and not twice; one
      // at or past the duration does not fire.
      if (t >= duration || t >= to) break;
      if (t < from) {
        // Without an interval each repeat has the same time, so looking further is pointless.
        if (interval <= 0.0f) break;
        continue;
      }
      if (b.probability < 1.0f && Random::value() > b.probability) continue;
      Emit(static_cast<int>(std::floor(b.count.Evaluate(nt, LerpFor(b.count)))));
      if (interval <= 0.0f) break;
    }
  }
}

// Moves the living particles first and emits afterwards, so a new particle is neither aged nor
// moved until the next step. While paused nothing changes, including the countdown to the stop
// action.
void ParticleSystem::Step(float dt) {
  if (paused_) return;
  // A negative simulationSpeed would otherwise give particles lifetime back.
  if (dt < 0.0f) dt = 0.0f;

  // Age and move: a particle whose lifetime ran out (or was set to zero) goes now.
  Vector3 gravity =
      ParticleSimulation::Get().gravity * main_.gravityModifier.Evaluate(NormalizedTime(), gravityLerp_);
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  const Vector3 dv = gravity * dt;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    // Survivors are shifted down over the dead ones, which keeps their order and needs one pass;
    // resize then cuts the tail. The negated tests also drop NaN lifetimes.
    if (!(p.remainingLifetime > 0.0f) || !(p.startLifetime > 0.0f)) continue;
    p.velocity += dv;
    // Uses the velocity already changed by gravity, so swapping this with the line before would
    // alter the paths.
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);

  // Emission along the cycle.
  Vector3 here = transform()->position();
  if (playing_ && emitting_) {
    float remaining = dt;
    // Only the time left after the delay emits: with 0.1 s of delay and a 0.25 s step, the cycle
    // advances by 0.15 s.
    if (delayLeft_ > 0.0f) {
      float used = std::min(delayLeft_, remaining);
      delayLeft_ -= used;
      remaining -= used;
    }
    const float duration = std::max(main_.duration, kMinDuration);
    // A long step is split at cycle ends so each loop fires its own bursts. At time 0.75 of a 1 s
    // loop, a 0.5 s step runs 0.75 to 1.0, wraps, then runs 0 to 0.25.
    while (remaining > 0.0f && emitting_ && delayLeft_ <= 0.0f) {
      bool reachesEnd = remaining >= duration - time_;
      float chunk = reachesEnd ? duration - time_ : remaining;
      EmitSpan(time_, time_ + chunk);
      // Assigning the duration itself avoids a rounded sum that falls just short and would miss
      // the end of the cycle.
      time_ = reachesEnd ? duration : time_ + chunk;
      remaining = reachesEnd ? remaining - chunk : 0.0f;
      if (time_ >= duration) {
        if (main_.loop) {
          time_ = 0.0f;
        } else {
          time_ = duration;
          emitting_ = false;
        }
      }
    }
    if (emitting_ && emission_.enabled && delayLeft_ <= 0.0f) {
      float rate = emission_.rateOverDistance.Evaluate(NormalizedTime(), LerpFor(emission_.rateOverDistance));
      if (rate > 0.0f) {
        // Works like the rate carry, but per unit of world distance moved since the last step.
        distanceCarry_ += rate * Vector3::Distance(here, lastWorldPosition_);
        int n = static_cast<int>(std::floor(distanceCarry_));
        distanceCarry_ -= static_cast<float>(n);
        Emit(n);
      }
    }
  }
  // Updated even when nothing was emitted, so movement during the start delay is not charged once
  // emission begins.
  lastWorldPosition_ = here;

  // A finished cycle stops playing once its last particle died.
  if (playing_ && !emitting_ && particles_.empty()) {
    playing_ = false;
    stopActionPending_ = true;
  }
}

void ParticleSystem::RunPendingStopAction() {
  // After Stop the flag can be set while particles still live, so the call is repeated each frame
  // until the last one is gone.
  if (!stopActionPending_ || !particles_.empty() || playing_) return;
  // Cleared before the action, so a callback that plays and stops the system again can request a
  // new one.
  stopActionPending_ = false;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Destroy(gameObject());
      break;
    case ParticleSystemStopAction::Callback:
      for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) {
        if (!TypeRegistry::HasMethod(b, "OnParticleSystemStopped")) continue;
        Guarded(b, [&] { TypeRegistry::InvokeMethod(b, "OnParticleSystemStopped"); });
      }
      break;
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) {
  std::size_t n = std::min(buffer.size(), particles_.size());
  std::copy(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(n), buffer.begin());
  // Remembered by the buffer's address, not its contents, so SetParticles must be given the same
  // vector object to find the count.
  lastGetCount_[&buffer] = static_cast<int>(n);
  return static_cast<int>(n);
}

// An explicit count wins over the remembered one. After reading 30 particles into a buffer of 100,
// the default writes back 30 and not the 70 unused entries.
void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
  std::size_t n = buffer.size();
  if (count >= 0) {
    n = std::min(n, static_cast<std::size_t>(count));
  } else if (auto it = lastGetCount_.find(&buffer); it != lastGetCount_.end()) {
    n = std::min(n, static_cast<std::size_t>(it->second));
  }
  // A negative maxParticles becomes 0 first, since the cast would turn it into a huge limit.
  n = std::min(n, static_cast<std::size_t>(std::max(0, main_.maxParticles)));
  particles_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

bool ParticleSystem::TryGetWorldBounds(Bounds& out) const {
  if (particles_.empty()) return false;
  // Starting from a real particle keeps the origin out of the box when no particle is near it.
  Vector3 lo = particles_[0].position, hi = lo;
  float size = 0.0f;
  for (const Particle& p : particles_) {
    lo = Vector3::Min(lo, p.position);
    hi = Vector3::Max(hi, p.position);
    size = std::max(size, std::fabs(p.startSize));
  }
  // Takes the curve's peak for all particles, so the box may be larger than needed but need not
  // look at each age. Size 0.5 with a peak of 2 gives 1, thus 0.5 of padding per side.
  if (sizeOverLifetime_.enabled) size *= std::max(0.0f, sizeOverLifetime_.size.MaxValue());
  Bounds b;
  Vector3 pad(size * 0.5f, size * 0.5f, size * 0.5f);
  b.SetMinMax(lo - pad, hi + pad);
  switch (main_.simulationSpace) {
    case ParticleSystemSimulationSpace::World:
      out = b;
      break;
    case ParticleSystemSimulationSpace::Custom:
      if (Transform* custom = main_.customSimulationSpace.get()) {
        out = TransformBounds(b, custom->localToWorldMatrix());
        break;
      }
      [[fallthrough]];
    case ParticleSystemSimulationSpace::Local:
      out = TransformBounds(b, transform()->localToWorldMatrix());
      break;
  }
  return true;
}

void ParticleSystem::OnEnable() {
  ParticleSimulation::Get().Add(this);
  // Starts this system alone; each child with playOnAwake starts from its own OnEnable.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  ParticleSimulation::Get().Remove(this);
  // A deactivated system starts over when it comes back.
  playing_ = paused_ = emitting_ = false;
  // Otherwise an old stop action could run after the object is enabled again.
  stopActionPending_ = false;
  particles_.clear();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ParticleSystem) {
  type.Base<Component>();
  type.Field("main", &ParticleSystem::main_);
  type.Field("emission", &ParticleSystem::emission_);
  type.Field("shape", &ParticleSystem::shape_);
  type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
  type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);
  // Play is overloaded, so the cast picks the form without arguments, which includes the children;
  // Pause, Stop and Clear need the same, and Emit is narrowed to the count form.
  type.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play));
  type.Method("Pause", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause));
  type.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
  type.Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
  type.Method("Emit", static_cast<void (ParticleSystem::*)(int)>(&ParticleSystem::Emit));
  type.Property("isPlaying", &ParticleSystem::isPlaying);
  type.Property("particleCount", &ParticleSystem::particleCount);
}

ENGINE_REGISTER_TYPE(engine::MainModule) {
  type.Field("duration", &engine::MainModule::duration);
  type.Field("loop", &engine::MainModule::loop);
  type.Field("startDelay", &engine::MainModule::startDelay);
  type.Field("startLifetime", &engine::MainModule::startLifetime);
  type.Field("startSpeed", &engine::MainModule::startSpeed);
  type.Field("startSize", &engine::MainModule::startSize);
  type.Field("startRotation", &engine::MainModule::startRotation);
  type.Field("startColor", &engine::MainModule::startColor);
  type.Field("gravityModifier", &engine::MainModule::gravityModifier);
  type.Field("simulationSpace", &engine::MainModule::simulationSpace);
  type.Field("customSimulationSpace", &engine::MainModule::customSimulationSpace);
  type.Field("simulationSpeed", &engine::MainModule::simulationSpeed);
  type.Field("useUnscaledTime", &engine::MainModule::useUnscaledTime);
  type.Field("playOnAwake", &engine::MainModule::playOnAwake);
  type.Field("maxParticles", &engine::MainModule::maxParticles);
  type.Field("stopAction", &engine::MainModule::stopAction);
}

// Registered on its own because EmissionModule exposes a list of these.
ENGINE_REGISTER_TYPE(engine::Burst) {
  type.Field("time", &engine::Burst::time);
  type.Field("count", &engine::Burst::count);
  type.Field("cycleCount", &engine::Burst::cycleCount);
  type.Field("repeatInterval", &engine::Burst::repeatInterval);
  type.Field("probability", &engine::Burst::probability);
}

ENGINE_REGISTER_TYPE(engine::EmissionModule) {
  type.Field("enabled", &engine::EmissionModule::enabled);
  type.Field("rateOverTime", &engine::EmissionModule::rateOverTime);
  type.Field("rateOverDistance", &engine::EmissionModule::rateOverDistance);
  type.Field("bursts", &engine::EmissionModule::bursts);
}

ENGINE_REGISTER_TYPE(engine::ShapeModule) {
  type.Field("enabled", &engine::ShapeModule::enabled);
  type.Field("shapeType", &engine::ShapeModule::shapeType);
  type.Field("radius", &engine::ShapeModule::radius);
  type.Field("radiusThickness", &engine::ShapeModule::radiusThickness);
  type.Field("angle", &engine::ShapeModule::angle);
  type.Field("arc", &engine::ShapeModule::arc);
  type.Field("position", &engine::ShapeModule::position);
  type.Field("rotation", &engine::ShapeModule::rotation);
  type.Field("scale", &engine::ShapeModule::scale);
  type.Field("randomDirectionAmount", &engine::ShapeModule::randomDirectionAmount);
}

ENGINE_REGISTER_TYPE(engine::ColorOverLifetimeModule) {
  type.Field("enabled", &engine::ColorOverLifetimeModule::enabled);
  type.Field("color", &engine::ColorOverLifetimeModule::color);
}

ENGINE_REGISTER_TYPE(engine::SizeOverLifetimeModule) {
  type.Field("enabled", &engine::SizeOverLifetimeModule::enabled);
  type.Field("size", &engine::SizeOverLifetimeModule::size);
}
