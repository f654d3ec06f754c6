// Particle systems: emission counts (rate, bursts, distance, Emit), lifetime expiry, play
// state with children, particle buffers, over-lifetime values, stop actions and determinism.
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::EmitParams;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Checks particle systems by stepping simulated time and reading back counts, particles and play
// state. Most tests take a silent system from the fixture, set its modules, then start it with
// Play or add particles with Emit, and advance it with Step or StepSeconds. The listener writes a
// word to the shared trace when a system stops, which is how the stop callback becomes visible to
// a test. Setup order matters: modules are configured before the Play or Emit that uses them.
class StopListener : public engine::Behaviour {
 public:
  void OnParticleSystemStopped() { engine::testing::Trace("stopped"); }
};

// Fixture whose helper yields a stopped, empty system with no emission rate, so the particles in a
// test come only from what that test sets up.
class ParticleSystemTest : public engine::testing::EngineTest {
 protected:
  // A system that does not play by itself, so each test starts it as it needs.
  ParticleSystem* System(const std::string& name = "fx", engine::Transform* parent = nullptr) {
    auto* go = Make(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    // Adding the component to an active object may already have started it, before playOnAwake was
    // turned off. Stopping and clearing here undoes that; the flag then covers later activations.
    ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->emission().rateOverTime = 0.0f;
    return ps;
  }
};

// The long lifetime keeps particles from expiring, so the live count equals the number emitted.
// The repeated burst fires at 0.1, 0.3 and 0.5 s with 5 particles each, giving 15; the last case
// gives 20 × 0.5 + 4 = 14.
TEST_F(ParticleSystemTest, EmissionCounts) {
  struct Case {
    const char* name;
    float rate;
    std::vector<engine::Burst> bursts;
    float seconds;
    int expected;
  } cases[] = {
      {"rate 10 for one second", 10, {}, 1.0f, 10},
      {"rate 10 for half a second", 10, {}, 0.5f, 5},
      {"one burst at the start", 0, {{0.0f, 30.0f}}, 0.1f, 30},
      {"a burst not reached yet", 0, {{0.5f, 30.0f}}, 0.4f, 0},
      {"a burst repeated three times", 0, {{0.1f, 5.0f, 3, 0.2f}}, 1.0f, 15},
      {"rate and burst together", 20, {{0.0f, 4.0f}}, 0.5f, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = System();
    ps->main().startLifetime = 100.0f;
    ps->emission().rateOverTime = c.rate;
    ps->emission().bursts = c.bursts;
    ps->Play();
    StepSeconds(c.seconds, 0.05f);
    EXPECT_EQ(ps->particleCount(), c.expected);
    // Every case builds its own system, so neither particles nor playback time carry over to the
    // next.
    engine::DestroyImmediate(ps->gameObject());
  }
}

// A burst at time 0 fires again at the start of each one-second loop: 10 at 0 s and 10 at 1 s make
// 20 by 1.5 s. The third, at 2 s, would reach 30 but is cut to 25. Emit obeys the same cap.
TEST_F(ParticleSystemTest, BurstsRepeatEveryLoopAndMaxParticlesCaps) {
  ParticleSystem* ps = System();
  ps->main().duration = 1.0f;
  ps->main().startLifetime = 100.0f;
  ps->main().maxParticles = 25;
  ps->emission().bursts = {{0.0f, 10.0f}};
  ps->Play();
  StepSeconds(1.5f, 0.1f);
  EXPECT_EQ(ps->particleCount(), 20);
  StepSeconds(1.0f, 0.1f);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 25);
}

// Samples either side of the 0.5 s lifetime, at 0.45 s and 0.55 s, so rounding in the summed steps
// cannot decide the result.
TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 0.5f;
  ps->Emit(3);
  StepSeconds(0.45f, 0.05f);
  EXPECT_EQ(ps->particleCount(), 3);
  StepSeconds(0.1f, 0.05f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

// Lifetime falls by step × time scale × simulation speed: 1 − 0.25 × 2 = 0.5. A time scale of 0
// freezes it until unscaled time is chosen, after which 0.1 × 2 is taken off and 0.3 remains.
TEST_F(ParticleSystemTest, SimulationFollowsScaledTimeAndSimulationSpeed) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 1.0f;
  ps->main().simulationSpeed = 2.0f;
  ps->Emit(1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 0.5f);
  engine::Time::set_timeScale(0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 0.5f);
  ps->main().useUnscaledTime = true;
  Step(0.1f);
  EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 0.3f);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithSpeedAndGravity) {
  ParticleSystem* ps = System();
  ps->shape().enabled = false;  // from the origin along +z
  ps->main().startSpeed = 2.0f;
  ps->main().gravityModifier = 1.0f;
  engine::ParticleSimulation::Get().gravity = Vector3(0, -10, 0);
  ps->Emit(1);
  Step(0.5f);
  const Particle& p = ps->particles()[0];
  EXPECT_EQ(p.velocity, Vector3(0, -5, 2));
  EXPECT_EQ(p.position, Vector3(0, -2.5f, 1));
}

// With no shape and no speed, each particle starts exactly at its system's position, x = 5. After
// the move to 9, the local particle is found at 9 and the world one still at 5, without any step
// in between.
TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheSystemMoves) {
  ParticleSystem* local = System("local");
  ParticleSystem* world = System("world");
  world->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  for (auto* ps : {local, world}) {
    ps->shape().enabled = false;
    ps->main().startSpeed = 0.0f;
    ps->transform()->set_position({5, 0, 0});
    ps->Emit(1);
    ps->transform()->set_position({9, 0, 0});
  }
  engine::Bounds b;
  ASSERT_TRUE(local->TryGetWorldBounds(b));
  EXPECT_EQ(b.center, Vector3(9, 0, 0));
  ASSERT_TRUE(world->TryGetWorldBounds(b));
  EXPECT_EQ(b.center, Vector3(5, 0, 0));
}

// Position, size and colour come from the parameters, while the lifetime, left unset, still comes
// from the main module. Looking at index 1 shows that the overrides reach more than the first
// particle.
TEST_F(ParticleSystemTest, EmitParamsReplaceOnlyWhatTheySet) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 3.0f;
  ps->main().startSize = 0.5f;
  EmitParams p;
  p.set_position({1, 2, 3});
  p.set_startSize(4.0f);
  p.set_startColor({10, 20, 30, 40});
  ps->Emit(p, 2);
  ASSERT_EQ(ps->particleCount(), 2);
  const Particle& q = ps->particles()[1];
  EXPECT_EQ(q.position, Vector3(1, 2, 3));
  EXPECT_EQ(q.startSize, 4.0f);
  EXPECT_EQ(q.startColor, engine::Color32(10, 20, 30, 40));
  EXPECT_EQ(q.startLifetime, 3.0f);
  EXPECT_EQ(q.remainingLifetime, 3.0f);
}

// Covers how many entries of a buffer are written back: the number last read into it, an explicit
// count, or the whole buffer.
TEST_F(ParticleSystemTest, SetParticlesWritesBackOnlyWhatItIsGiven) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 10.0f;
  ps->Emit(5);
  std::vector<Particle> buffer(8);
  EXPECT_EQ(ps->GetParticles(buffer), 5);
  buffer[1].startLifetime = 0.0f;  // ends at the next step
  buffer[2].position = Vector3(7, 7, 7);
  ps->SetParticles(buffer);  // what GetParticles put there: 5, not 8
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->particles()[2].position, Vector3(7, 7, 7));
  // Entry 1 has no lifetime left, so this step removes it and 4 of the 5 remain.
  Step();
  EXPECT_EQ(ps->particleCount(), 4);

  ps->SetParticles(buffer, 2);
  EXPECT_EQ(ps->particleCount(), 2);
  std::vector<Particle> small(1);
  // A buffer smaller than the system limits the read: 1 of the 2 live particles is copied.
  EXPECT_EQ(ps->GetParticles(small), 1);
  std::vector<Particle> fresh(3);
  ps->SetParticles(fresh);  // never filled by GetParticles: all of it
  EXPECT_EQ(ps->particleCount(), 3);
}

// Stopping has two stages: isPlaying turns false at once, while IsAlive holds until the last
// particle expires.
TEST_F(ParticleSystemTest, StopEndsEmissionAtOnceAndParticlesFinish) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 0.3f;
  ps->emission().rateOverTime = 100.0f;
  ps->Play();
  Step(0.1f);
  EXPECT_TRUE(ps->isPlaying());
  int count = ps->particleCount();
  EXPECT_GT(count, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Step(0.1f);
  // At this point the particles are younger than 0.3 s, so an unchanged count means that none were
  // added after Stop.
  EXPECT_EQ(ps->particleCount(), count);
  StepSeconds(0.3f, 0.1f);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Step(0.1f);
  // The clearing variant empties the system immediately, with no step needed.
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

// Time, particle count and remaining lifetime must all stand still while paused. The playback time
// of 0.5 after the second Play shows that it resumes instead of starting again from 0.
TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 1.0f;
  ps->emission().rateOverTime = 10.0f;
  ps->Play();
  Step(0.5f);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  float left = ps->particles()[0].remainingLifetime;
  int count = ps->particleCount();
  Step(0.5f);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_EQ(ps->particles()[0].remainingLifetime, left);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
}

// Play, Stop and Clear reach child systems unless false is passed. Both systems have a zero rate,
// so the 3 and 2 particles come from Emit alone.
TEST_F(ParticleSystemTest, WithChildrenReachesChildSystems) {
  ParticleSystem* parent = System("parent");
  ParticleSystem* child = System("child", parent->transform());
  for (auto* ps : {parent, child}) ps->main().startLifetime = 10.0f;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  child->Emit(3);
  parent->Emit(2);
  EXPECT_TRUE(parent->IsAlive());
  parent->Clear(false);
  EXPECT_EQ(child->particleCount(), 3);
  // The parent is now stopped and empty, so only the query that includes children still finds
  // something alive.
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true));
  parent->Clear();
  parent->Stop();
  EXPECT_FALSE(parent->IsAlive());
}

// Uses Make directly because the fixture's helper switches playOnAwake off. The object is inactive
// when the component is added, so playback has to wait for activation.
TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
  auto* go = Make("fx");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  go->SetActive(false);
  go->SetActive(true);
  // An explicit Stop does not cancel playOnAwake: the next activation plays again.
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsLastParticleAndRunsItsStopAction) {
  ParticleSystem* ps = System();
  ps->gameObject()->AddComponent<StopListener>();
  ps->main().loop = false;
  ps->main().duration = 0.2f;
  ps->main().startLifetime = 0.3f;
  ps->main().stopAction = engine::ParticleSystemStopAction::Callback;
  ps->emission().bursts = {{0.0f, 1.0f}};
  ps->Play();
  StepSeconds(0.25f, 0.05f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(0.2f, 0.05f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(engine::testing::TraceText(), "stopped");

  ParticleSystem* doomed = System("doomed");
  doomed->main().stopAction = engine::ParticleSystemStopAction::Destroy;
  doomed->main().startLifetime = 0.1f;
  doomed->Play();
  doomed->Emit(1);
  // An explicit Stop leads to the stop action too, once the emitted particle has expired.
  doomed->Stop();
  // The reference turns empty when its object is destroyed, so it can be tested afterwards where
  // the raw pointer could not.
  engine::Ref<engine::GameObject> ref(doomed->gameObject());
  StepSeconds(0.2f, 0.05f);
  EXPECT_FALSE(ref);
}

// At a quarter of its life both the size curve and the alpha ramp, falling from 1 to 0, give 0.75.
// Size is therefore 2 × 0.75 = 1.5 and alpha 0.75.
TEST_F(ParticleSystemTest, OverLifetimeModulesScaleSizeAndTint) {
  ParticleSystem* ps = System();
  ps->main().startLifetime = 1.0f;
  ps->main().startSize = 2.0f;
  ps->sizeOverLifetime().enabled = true;
  ps->sizeOverLifetime().size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 1, 1, 0));
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().color = engine::MinMaxGradient(
      engine::Gradient::Create({{engine::Color::white(), 0}, {engine::Color::white(), 1}}, {{1, 0}, {0, 1}}));
  ps->Emit(1);
  Step(0.25f);
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.GetCurrentSize(*ps), 1.5f);
  EXPECT_NEAR(p.GetCurrentColor(*ps).a, 0.75f, 1e-6f);
}

// Curves are copied both on construction and on copying, so later keys in the source or in b leave
// a unchanged: 3 × 1 at the midpoint.
TEST_F(ParticleSystemTest, MinMaxCurvesCopyTheirCurves) {
  auto curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  engine::MinMaxCurve a(3.0f, curve);
  curve->AddKey(0.5f, 100.0f);
  EXPECT_FLOAT_EQ(a.Evaluate(0.5f), 3.0f);
  engine::MinMaxCurve b = a;
  b.curveMax->AddKey(0.5f, 100.0f);
  EXPECT_FLOAT_EQ(a.Evaluate(0.5f), 3.0f);
  // The second argument blends between the two constants: halfway from 1 to 3 is 2.
  EXPECT_FLOAT_EQ(engine::MinMaxCurve(1.0f, 3.0f).Evaluate(0, 0.5f), 2.0f);
  engine::MinMaxCurve two(1.0f, 4.0f);
  two.set_multiplier(2.0f);
  // Setting the multiplier scales the minimum in proportion to the old maximum: 1 × 2 / 4 = 0.5.
  EXPECT_FLOAT_EQ(two.constantMin, 0.5f);
}

// Before any particle exists there is no box. Afterwards the local position 1 is offset by the
// object's 10 to give 11, and a size of 2 gives half-extents of 1.
TEST_F(ParticleSystemTest, RendererWorldBoundsCoverTheLiveParticles) {
  engine::GameObject* fx = Make("fx");
  fx->transform()->set_position({10, 0, 0});
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  auto* psr = fx->AddComponent<engine::ParticleSystemRenderer>();
  engine::Bounds b;
  EXPECT_FALSE(psr->TryGetWorldBounds(b));
  EmitParams p;
  p.set_position({1, 0, 0});
  p.set_startSize(2);
  ps->Emit(p, 1);
  ASSERT_TRUE(psr->TryGetWorldBounds(b));
  EXPECT_EQ(b.center, Vector3(11, 0, 0));
  EXPECT_EQ(b.extents, Vector3(1, 1, 1));
}

// Seeding comes first in each run, ahead of creating the system, so that both runs draw the same
// random values for speed, lifetime and direction.
TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto run = [&]() {
    engine::Random::InitState(99);
    ParticleSystem* ps = System();
    ps->main().startSpeed = engine::MinMaxCurve(1.0f, 5.0f);
    ps->main().startLifetime = engine::MinMaxCurve(1.0f, 2.0f);
    ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->emission().rateOverTime = 50.0f;
    ps->Play();
    StepSeconds(0.5f, 0.05f);
    std::vector<Particle> out(ps->particleCount());
    ps->GetParticles(out);
    // Removed before the next run, so the first system is not stepped alongside the second.
    engine::DestroyImmediate(ps->gameObject());
    return out;
  };
  auto first = run();
  auto second = run();
  ASSERT_EQ(first.size(), second.size());
  // Without this check, two empty results would pass with nothing compared.
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].startLifetime, second[i].startLifetime);
  }
}

}  // namespace

// Makes the callback known to the type registry under its method name.
ENGINE_REGISTER_TYPE(StopListener) {
  type.Base<engine::Behaviour>();
  type.Method("OnParticleSystemStopped", &StopListener::OnParticleSystemStopped);
}
