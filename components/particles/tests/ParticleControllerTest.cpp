// Particle controllers: proximity kills on hand-placed buffers (radius edges, forward filter, shrinking
// reads, burst placement of a turned system), the interval, targets, kill zones entered through physics,
// speed by factor, start size, emission rate, the lattice and the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/particles/ParticleSystemFactorControllers.h"
#include "components/particles/ParticleSystemKillZones.h"
#include "components/particles/ParticleSystemPeriodicProximityKillController.h"
#include "components/particles/ParticleSystemPeriodicRotationController.h"
#include "components/particles/ParticleSystemSpawnControllers.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/tests/PhysicsTestKit.h"

namespace {

using engine::Particle;
using engine::Quaternion;
using engine::Vector3;

// Exercises the particle controllers on systems that emit nothing by themselves, so every particle
// in a check was placed or requested by the test. Most tests place particles by hand, trigger a
// pass through a target, a direct call or a simulated step, and then read the system's buffer. A
// killed particle stays in that buffer with its lifetime at zero until the next step removes it,
// so the kill pattern has to be read before stepping. Placing particles again replaces the buffer
// and gives the next check a fresh start.
class ParticleControllerTest : public engine::testing::PhysicsTest {
 protected:
  static engine::ParticleSystem* Quiet(
      engine::GameObject* go,
      engine::ParticleSystemSimulationSpace space = engine::ParticleSystemSimulationSpace::Local) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().simulationSpace = space;
    // With no start speed, no emission and no shape, particles stay where they are put and none
    // appear unasked.
    ps->main().startSpeed = 0.0f;
    ps->emission().enabled = false;
    ps->shape().enabled = false;
    return ps;
  }
  // Long-lived particles at rest at the given positions.
  static void Place(engine::ParticleSystem* ps, const std::vector<Vector3>& at) {
    std::vector<Particle> buffer;
    for (const Vector3& p : at) {
      Particle q;
      q.position = p;
      // Far longer than the steps taken here, so a particle that disappears was killed and did not
      // just expire.
      q.startLifetime = q.remainingLifetime = 100.0f;
      buffer.push_back(q);
    }
    // Replaces the whole buffer, so placing fewer particles also shrinks the system.
    ps->SetParticles(buffer);
  }
  // "k" for an ended particle, "." for a live one, in buffer order.
  static std::string Alive(const engine::ParticleSystem* ps) {
    std::string s;
    // Needs the ended particles still in the buffer: after a step they are gone and the string is
    // shorter.
    for (const Particle& p : ps->particles()) s += p.startLifetime <= 0.0f ? 'k' : '.';
    return s;
  }
  // The controller starts without a target, and the walker is only created, not assigned, so each
  // test decides when the first pass runs.
  ParticleSystemPeriodicProximityKillController* Killer(engine::GameObject** target = nullptr) {
    engine::GameObject* go = Make("Grass");
    auto* k = go->AddComponent<ParticleSystemPeriodicProximityKillController>();
    k->PS = Quiet(go);
    k->MyTransform = go->transform();
    if (target) *target = Make("Walker");
    return k;
  }
};

// Compares the edge rules of the three kinds of pass, with points on, just inside and outside each
// limit.
TEST_F(ParticleControllerTest, PeriodicPassIsStrictAtTheRadiusAndAPositionPassInclusive) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  walker->transform()->set_position(Vector3(0, 7, 0));  // the height is dropped
  const std::vector<Vector3> at = {{0, 0, 0}, {3, 0, 0}, {0, 0, 2.9f}, {0, 0, -4}};
  Place(k->PS.get(), at);
  // Assigning the target runs a pass at once, so no step is needed before the check.
  k->SetTargetTransform(walker->transform());
  EXPECT_EQ(Alive(k->PS.get()), "k.k.") << "a particle exactly at the radius survives the tracked pass";

  // The first pass ended two of the particles, so the same four are placed again.
  Place(k->PS.get(), at);
  k->CustomUpdateWithRadius(Vector3(0, 5, 0), 3.0f, false, false);
  EXPECT_EQ(Alive(k->PS.get()), "kkk.") << "the position pass includes the radius and ignores y";

  // The size 3 by 1 means half extents of 1.5 and 0.5: 1.4 and 0.4 fall inside, 1.5 and 0.5 lie
  // exactly on the edge. The third point is 9 high to show that y plays no part.
  Place(k->PS.get(), {{1.4f, 0, 0}, {1.5f, 0, 0}, {0, 9, 0.4f}, {0, 0, 0.5f}});
  k->CustomUpdateWithSize(Vector3::zero(), Vector3(3, 0, 1), false, false);
  EXPECT_EQ(Alive(k->PS.get()), "k.k.") << "the box test is strict and ignores the y size";
}

TEST_F(ParticleControllerTest, ForwardFilterSparesParticlesBehindTheTargetOnLocalZ) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  k->UseForwardZAxis = true;
  walker->transform()->set_position(Vector3(0, 0, 1));
  // The distances to the walker are 0.5, 0 and 1, so all three are in range and only the filter
  // can spare the first. Equal z counts as in front.
  Place(k->PS.get(), {{0, 0, 0.5f}, {0, 0, 1}, {0, 0, 2}});
  k->SetTargetTransform(walker->transform());
  EXPECT_EQ(Alive(k->PS.get()), ".kk");
}

TEST_F(ParticleControllerTest, APassWritesBackOnlyWhatItRead) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  // Far from every particle, so the pass reads and writes all five without ending one.
  walker->transform()->set_position(Vector3(100, 0, 0));
  Place(k->PS.get(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  k->SetTargetTransform(walker->transform());
  ASSERT_EQ(k->PS->particleCount(), 5);
  // The system now holds fewer particles than the controller's last read. A pass that wrote back
  // its old count would bring the other three back.
  Place(k->PS.get(), {{0, 0, 0}, {1, 0, 0}});
  k->CustomUpdate();
  EXPECT_EQ(k->PS->particleCount(), 2) << "stale slots of the larger read came back";
}

TEST_F(ParticleControllerTest, DeathBurstGoesThroughTheFullTransformAndTheReplacementKeepsTheLocalPosition) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  // Offset, turn and scale all differ from the defaults, so leaving one out moves the burst:
  // without the turn it would land at (12, 0, 0).
  k->transform()->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
  k->transform()->set_localScale(Vector3(2, 2, 2));
  engine::GameObject* burst = Make("Burst");
  k->DeathPS = Quiet(burst, engine::ParticleSystemSimulationSpace::World);
  k->DeathPSTransform = burst->transform();
  k->DeathPSCount = 3;
  engine::GameObject* spare = Make("Spare");
  k->NewPS = Quiet(spare);
  const Vector3 local(1, 0, 0);
  Place(k->PS.get(), {local});
  // Puts the walker exactly on the particle, whatever the transform does to it.
  walker->transform()->set_position(k->transform()->TransformPoint(local));
  k->SetTargetTransform(walker->transform());
  EXPECT_EQ(Alive(k->PS.get()), "k");
  const Vector3 expected = k->transform()->TransformPoint(local);
  EXPECT_LT((burst->transform()->position() - expected).magnitude(), 1e-4f);
  EXPECT_EQ(k->DeathPS->particleCount(), 3);
  ASSERT_EQ(k->NewPS->particleCount(), 1);
  // Both systems use local space, so the replacement takes the position over unconverted, unlike
  // the burst in world space.
  EXPECT_EQ(k->NewPS->particles()[0].position, local);
}

TEST_F(ParticleControllerTest, IntervalRunsOnePassPerFrameAndCarriesTheRest) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  Step();
  EXPECT_FALSE(k->enabled()) << "no target at start";
  k->SetTargetTransform(walker->transform());
  EXPECT_TRUE(k->enabled());
  // Placed after the target was set, because that call already ran a pass and this particle must
  // be left for the timer.
  Place(k->PS.get(), {{0, 0, 0}});
  Step(0.35f);
  EXPECT_EQ(k->PS->particleCount(), 0) << "the pass of the frame ended the particle";
  // 0.35 gathered less one delay of 0.1; a loop that caught up would have left about 0.05.
  EXPECT_NEAR(k->_currentDelay, 0.25f, 1e-5f);

  k->CanKillParticles = false;
  Place(k->PS.get(), {{0, 0, 0}});
  Step(0.35f);
  EXPECT_EQ(k->PS->particleCount(), 1);
  // The timer stands still while killing is off: had it kept running, it would show 0.25 + 0.35 -
  // 0.1 = 0.5.
  EXPECT_NEAR(k->_currentDelay, 0.25f, 1e-5f);
}

TEST_F(ParticleControllerTest, ClearingTheTargetDisablesAndANewTargetPassesAtOnce) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  k->SetTargetTransform(walker->transform());
  // Half a delay is gathered without a pass, so the later check for 0 proves that a new target
  // restarts the interval.
  Step(0.05f);
  k->SetTargetTransform(nullptr);
  EXPECT_FALSE(k->enabled());
  Place(k->PS.get(), {{0, 0, 0}});
  k->CustomUpdate();
  EXPECT_EQ(Alive(k->PS.get()), ".") << "a pass without a target does nothing";
  k->SetTargetTransform(walker->transform());
  EXPECT_TRUE(k->enabled());
  EXPECT_EQ(k->_currentDelay, 0.0f);
  EXPECT_EQ(Alive(k->PS.get()), "k");
}

TEST_F(ParticleControllerTest, OneRadiusOverrideLastsOnePass) {
  engine::GameObject* walker = nullptr;
  auto* k = Killer(&walker);
  Place(k->PS.get(), {{5, 0, 0}});
  // Assigned directly, which avoids the immediate pass of `SetTargetTransform`; the first pass is
  // then the one with radius 6.
  k->TargetTransform = walker->transform();
  k->CustomUpdateWithRadius(6.0f);
  EXPECT_EQ(Alive(k->PS.get()), "k");
  Place(k->PS.get(), {{5, 0, 0}});
  // The same particle at distance 5 survives, so the radius of 6 did not stick.
  k->CustomUpdate();
  EXPECT_EQ(Alive(k->PS.get()), ".");
}

TEST_F(ParticleControllerTest, KillZonesEnteredByABodyEndParticlesWithoutBursts) {
  struct Case {
    const char* name;
    bool circle;
    const char* alive;
  };
  // The particle at distance 1 tells the shapes apart: the circle includes its edge, the rectangle
  // with half extent 1 does not.
  const Case cases[] = {{"circle", true, "kk."}, {"rectangle", false, "k.."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* player = Ball(std::string("Player ") + c.name, Vector3(50, 0, 0));
    Body(player, true, false);
    // The controller sits below the body, so the zone has to find it from the object that enters.
    engine::GameObject* grass = Make("Grass", player->transform());
    auto* k = grass->AddComponent<ParticleSystemPeriodicProximityKillController>();
    k->PS = Quiet(grass, engine::ParticleSystemSimulationSpace::World);
    // A separate object at the origin, since the grass moves with the player while its particles
    // stay in world space.
    k->MyTransform = Make("Origin")->transform();
    k->DeathPS = Quiet(Make("Burst"));
    k->NewPS = Quiet(Make("Spare"));
    engine::GameObject* zone = Box(std::string("Zone ") + c.name, Vector3(0, 0, 0), Vector3(2, 2, 2), true);
    ParticleSystemKillZoneBase* z = nullptr;
    if (c.circle) {
      auto* circle = zone->AddComponent<ParticleSystemKillWorldSpaceCircleController>();
      circle->_radius = 1.0f;
      z = circle;
    } else {
      auto* rect = zone->AddComponent<ParticleSystemKillWorldSpaceRectangleController>();
      rect->_size = Vector3(2, 0, 2);
      z = rect;
    }
    Steps(1);
    z->Execute();  // before any body entered: nothing
    Place(k->PS.get(), {{0.5f, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    // Moves the body into the zone; the following step lets physics report the entry.
    player->transform()->set_position(Vector3(0, 0, 0));
    Steps(1);
    EXPECT_EQ(z->_killController.get(), k);
    EXPECT_EQ(k->DeathPS->particleCount(), 0);
    EXPECT_EQ(k->NewPS->particleCount(), 0);
    // The pass of the entry ended the particles; the step removed them. Place again and repeat by hand.
    Place(k->PS.get(), {{0.5f, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    // Repeats the kill through the controller remembered from the entry, this time without a step
    // that would remove the ended particles.
    z->Execute();
    EXPECT_EQ(Alive(k->PS.get()), c.alive);
    // Takes this player away from the origin, where the next case puts its own zone and player.
    player->transform()->set_position(Vector3(50, 0, 0));
    Steps(1);
  }
}

TEST_F(ParticleControllerTest, FactorSetsSpeedAndPausesAtZero) {
  engine::GameObject* root = Make("Root");
  auto* f = root->AddComponent<ParticleSystemFloatFactorController>();
  auto* a = Quiet(Make("A", root->transform()));
  auto* b = Quiet(Make("B", root->transform()));
  // Collects the systems of both children; the root has none of its own.
  f->Reset();
  ASSERT_EQ(f->_psList.size(), 2u);
  f->_usePausing = true;
  Step();
  f->UpdateFactor(-1.0f);
  EXPECT_EQ(a->main().simulationSpeed, 1.0f) << "the first -1 changes nothing";
  f->UpdateFactor(0.5f);
  // Half of a range that ends at 5, as the clamped factor below confirms.
  EXPECT_FLOAT_EQ(a->main().simulationSpeed, 2.5f);
  EXPECT_TRUE(b->isPlaying());
  f->UpdateFactor(4.0f);
  EXPECT_FLOAT_EQ(b->main().simulationSpeed, 5.0f) << "clamped to the range";
  f->UpdateFactor(0.0f);
  EXPECT_EQ(a->main().simulationSpeed, 0.0f);
  // Pausing at zero depends on `_usePausing`, which was switched on above.
  EXPECT_TRUE(a->isPaused());
  EXPECT_TRUE(b->isPaused());
}

TEST_F(ParticleControllerTest, StartSizeScalesFromTheCachedSizeAndClampsTheFactor) {
  engine::GameObject* go = Make("Sized");
  auto* ps = Quiet(go);
  ps->main().startSize = engine::MinMaxCurve(0.5f, 2.0f);
  auto* s = go->AddComponent<ParticleSystemSetStartSizeByNormalizedFactor>();
  s->Reset();
  s->FactorRange = engine::Vector2(0, 10);
  s->Execute(0.5f);
  // Run twice on purpose: the factor maps to 5, giving 2.5 and 10 from the cached sizes. Scaling
  // the current sizes again would give 12.5 and 50.
  s->Execute(0.5f);
  EXPECT_FLOAT_EQ(ps->main().startSize.constantMin, 2.5f);
  EXPECT_FLOAT_EQ(ps->main().startSize.constantMax, 10.0f);
  s->Execute(3.0f);
  // The factor is held at 1, which maps to 10, so the larger size is 2 * 10.
  EXPECT_FLOAT_EQ(ps->main().startSize.constantMax, 20.0f) << "above 1 acts as 1";
  s->SetFactor(0.1f);
  EXPECT_FLOAT_EQ(ps->main().startSize.constantMax, 20.0f) << "SetFactor only stores";
  s->UseStartSizeMultiplier = true;
  s->Execute();
  // The stored 0.1 maps to 1 in the range 0 to 10, and in this mode that value is written as the
  // multiplier itself.
  EXPECT_FLOAT_EQ(ps->main().startSizeMultiplier(), 1.0f);
}

TEST_F(ParticleControllerTest, EmissionRateByFactorPicksTheRateKind) {
  engine::GameObject* go = Make("Rated");
  auto* ps = Quiet(go);
  auto* r = go->AddComponent<ParticleSystemSetEmissionRateByNormalizedFactor>();
  r->Reset();
  r->Execute(0.25f);
  EXPECT_FLOAT_EQ(ps->emission().rateOverTime.constant(), 25.0f);
  // Switches the target of the write from the rate over time to the rate over distance.
  r->UseEmissionOverTime = false;
  r->UseScaleCurve = true;
  r->Execute(1.0f);
  EXPECT_FLOAT_EQ(ps->emission().rateOverDistance.constant(), 100.0f);
}

TEST_F(ParticleControllerTest, LatticeEmitsXThenYThenZ) {
  engine::GameObject* go = Make("Box");
  go->transform()->set_position(Vector3(10, 0, 0));
  auto* ps = Quiet(go, engine::ParticleSystemSimulationSpace::World);
  // Leaves room for all 125 points, as a lower maximum could cut the lattice short.
  ps->main().maxParticles = 1000;
  auto* box = go->AddComponent<ParticleSystemSpawnInBoxController>();
  box->Reset();
  box->Emit();
  ASSERT_EQ(ps->particleCount(), 125);
  const auto& p = ps->particles();
  // The lower corner at -1 plus half the spacing of 0.2, shifted by the object's x of 10.
  const Vector3 origin(10 - 1 + 0.1f, -1 + 0.1f, -1 + 0.1f);
  EXPECT_LT((p[0].position - origin).magnitude(), 1e-5f);
  // With five points per axis the index is 25 * x + 5 * y + z, so 1, 5 and 25 are the first steps
  // along z, y and x.
  EXPECT_LT((p[1].position - (origin + Vector3(0, 0, 0.2f))).magnitude(), 1e-5f) << "z innermost";
  EXPECT_LT((p[5].position - (origin + Vector3(0, 0.2f, 0))).magnitude(), 1e-5f);
  EXPECT_LT((p[25].position - (origin + Vector3(0.2f, 0, 0))).magnitude(), 1e-5f) << "x outermost";
  for (const Particle& q : p) {
    EXPECT_GE(q.startSize, 0.15f);
    EXPECT_LE(q.startSize, 0.25f);
  }
  box->MyTransform = nullptr;
  // Cleared first, so a count of 0 proves that emitting without a transform adds nothing.
  ps->Clear();
  box->Emit();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleControllerTest, GridFillsTheAreaOrThePolygonAndRefusesNonPositiveCounts) {
  engine::GameObject* go = Make("Grid");
  auto* ps = Quiet(go, engine::ParticleSystemSimulationSpace::World);
  auto* grid = go->AddComponent<ParticleSystemSpawnInGrid>();
  grid->PS = ps;
  grid->SpawnInFullArea();
  ASSERT_EQ(ps->particleCount(), 100);
  // Cells are 20 / 10 = 2 wide, so the first centre is one unit in from the corner; the second
  // particle shows that y runs innermost.
  EXPECT_EQ(ps->particles()[0].position, Vector3(-9, -9, 0));
  EXPECT_EQ(ps->particles()[1].position, Vector3(-9, -7, 0));
  EXPECT_EQ(ps->particles()[0].startSize, 2.0f);

  // The right half of the area as two triangles.
  const std::vector<engine::Vector2> half = {{0, -10}, {10, -10}, {10, 10}, {0, 10}};
  const std::vector<int> tris = {0, 1, 2, 0, 2, 3};
  ps->Clear();
  grid->OnSurfaceDiscardedListener(half, tris);
  // Of the column centres, 1, 3, 5, 7 and 9 lie in the right half: 5 columns of 10 rows.
  EXPECT_EQ(ps->particleCount(), 50);

  ps->Clear();
  grid->UseMinMaxOfDiscardedArea = true;
  grid->MinCubeSize = 5.0f;
  grid->OnSurfaceDiscardedListener(half, tris);
  // The grid starts at the polygon's corner (0, -10), so the column centres are 2.5, 7.5, 12.5 and
  // 17.5, with 4 rows each.
  EXPECT_EQ(ps->particleCount(), 8) << "d 20, count 4, cell 5: 2 of 4 columns inside";

  struct Bad {
    const char* name;
    int count;
    float minCube;
    bool useBounds;
  };
  const Bad bad[] = {{"count 0", 0, 1, false},
                     {"count -3", -3, 1, false},
                     {"cube 0", 10, 0, true},
                     {"cube -1", 10, -1, true}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    ps->Clear();
    grid->ParticleCountPerAxis = b.count;
    grid->MinCubeSize = b.minCube;
    grid->UseMinMaxOfDiscardedArea = b.useBounds;
    // Left out for the cube cases, because the full area ignores `MinCubeSize` and would emit its
    // 100 particles.
    if (!b.useBounds) grid->SpawnInFullArea();
    grid->OnSurfaceDiscardedListener(half, tris);
    EXPECT_EQ(ps->particleCount(), 0);
  }
  ps->Clear();
  // Valid settings again, so the index 7 in a list of four points is the only reason left to
  // refuse.
  grid->ParticleCountPerAxis = 10;
  grid->UseMinMaxOfDiscardedArea = false;
  grid->OnSurfaceDiscardedListener(half, {0, 1, 7});
  EXPECT_EQ(ps->particleCount(), 0) << "an index outside the vertices";
  EXPECT_NE(Problems(), "");
}

TEST_F(ParticleControllerTest, RotationPassTurnsOnlyParticlesInsideTheRadius) {
  engine::GameObject* go = Make("Grass");
  auto* r = go->AddComponent<ParticleSystemPeriodicRotationController>();
  r->PS = Quiet(go);
  r->MyTransform = go->transform();
  engine::GameObject* walker = Make("Walker");
  walker->transform()->set_position(Vector3(0, 0, 1));
  // At distances 1 and 4 from the walker, either side of the default radius of 3.
  Place(r->PS.get(), {{0, 0, 0}, {0, 0, 5}});
  r->UseCachedRotation = true;  // rest = the particle's own (zero) rotation
  r->SetTargetTransform(walker->transform());
  // Refers to the system's own buffer, so the checks after the second pass see its result without
  // fetching again.
  const auto& p = r->PS->particles();
  // Facing +z is the identity, so both ends of the blend agree for the near particle.
  EXPECT_LT(p[0].rotation3D.magnitude(), 1e-3f);
  EXPECT_EQ(p[1].rotation3D, Vector3::zero());
  walker->transform()->set_position(Vector3(1, 0, 0));
  // The target now lies along x, a quarter turn about y. At a third of the radius the curve gives
  // between 0.5 and 1, so the particle ends part of the way there, many degrees from zero.
  r->CustomUpdate();
  EXPECT_GT(p[0].rotation3D.magnitude(), 1.0f) << "a target to the side turns the near particle";
  EXPECT_EQ(p[1].rotation3D, Vector3::zero()) << "beyond the radius";
  // Sized by the system's maximum, not by the two particles placed.
  EXPECT_EQ(r->rotations().size(), static_cast<std::size_t>(r->PS->main().maxParticles));
}

}  // namespace
