// Trajectory tools: the ballistic solutions and the aim, the sampled flight path in both test
// modes, the bouncing sphere path with tagged, untagged and missed bounces, firing with the path
// anchored at the launch, and the path line with its end arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "components/physics/Projectile.h"
#include "components/physics/ProjectileTrajectoryLineRenderer.h"
#include "components/physics/TrajectoryUtility.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Checks the static ballistic and path helpers against hand-worked numbers, then a projectile and
// its line view in a running scene. Several tests walk a table of cases, each named through
// SCOPED_TRACE so that a failure tells which row broke. Box places obstacles, and MakeProjectile
// returns a kinematic projectile with its collider off, the state from which Fire sets out. Paths
// are compared by point count and by rounded text, and the counts follow from speed, span and step
// length.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }

// Degrees above the horizontal.
float Elevation(Vector3 v) {
  // atan2 also covers a vertical vector: a horizontal length of 0 with a positive y gives 90,
  // where a plain division would fail.
  return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * 180.0f / 3.14159265f;
}

class TrajectoryTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
    engine::GameObject* go = Make(name);
    // The position is the centre of the box: z = 5.5 with a depth of 0.2 spans 5.4 to 5.6.
    go->transform()->set_position(position);
    go->AddComponent<engine::BoxCollider>()->set_size(size);
    go->set_layer(layer);
    return go;
  }
  // A kinematic projectile at `position` looking along `forward`.
  Projectile* MakeProjectile(Vector3 position, Vector3 forward) {
    engine::GameObject* go = Make("Projectile");
    go->transform()->set_position(position);
    go->transform()->set_rotation(Quaternion::LookRotation(forward));
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->set_radius(0.1f);
    // The collider stays off and the body kinematic until Fire, so a projectile that is only aimed
    // neither falls nor collides.
    collider->set_enabled(false);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    auto* projectile = go->AddComponent<Projectile>();  // takes its own body
    projectile->Collider = collider;
    return projectile;
  }
};

TEST_F(TrajectoryTest, BallisticSolutionsAtSpeedTenUnderEarthGravity) {
  struct Case {
    const char* name;
    Vector3 target;
    int solutions;
    float low, high;  // elevations in degrees
  };
  // The level angles satisfy sin 2θ = g·d/v²: 9.81 × 5 / 100 = 0.4905 gives 2θ = 29.37° or
  // 150.63°, so 14.69° and 75.31°. Straight up the reach is v²/2g ≈ 5.1 m, which covers 3 m but
  // not 6.
  const Case cases[] = {
      {"5 m on level ground: a flat and a steep arc", Vector3(5, 0, 0), 2, 14.69f, 75.31f},
      {"5 m along z: the same angles", Vector3(0, 0, -5), 2, 14.69f, 75.31f},
      {"20 m is beyond v²/g ≈ 10.2 m", Vector3(20, 0, 0), 0, 0, 0},
      {"straight above and within reach: one shot straight up", Vector3(0, 3, 0), 1, 90, 0},
      {"straight above and out of reach", Vector3(0, 6, 0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with a value no case yields, so the zeros checked below prove that the solver clears
    // unused outputs.
    Vector3 s0(7, 7, 7), s1(7, 7, 7);
    const Vector3 source(1, 2, 3);
    ASSERT_EQ(Projectile::SolveBallisticArc(source, 10, source + c.target, 9.81f, s0, s1), c.solutions);
    if (c.solutions == 0) {
      EXPECT_EQ(P(s0), "(0,0,0)");
      EXPECT_EQ(P(s1), "(0,0,0)");
      continue;
    }
    EXPECT_NEAR(s0.magnitude(), 10.0f, 1e-3f);
    EXPECT_NEAR(Elevation(s0), c.low, 0.01f);
    if (c.solutions == 2) {
      EXPECT_NEAR(Elevation(s1), c.high, 0.01f);
      // Both point towards the target horizontally.
      EXPECT_GT(Vector3::Dot(Vector3(s1.x, 0, s1.z), c.target), 0.0f);
    } else {
      EXPECT_EQ(P(s0), "(0,10,0)");
      EXPECT_EQ(P(s1), "(0,0,0)");
    }
  }
}

TEST_F(TrajectoryTest, TheAimTakesTheFlatArcTheHighOneOrIdentityOutOfRange) {
  struct Case {
    const char* name;
    Vector3 target;
    bool smaller;
    float gravityScale;
    float elevation;  // of the aimed forward; NaN: identity
  };
  // At half gravity sin 2θ = 4.905 × 20 / 100 = 0.981, so 2θ = 78.81° and the flat arc is 39.41°;
  // at full gravity the same 20 m would need a sine of 1.962, which no angle gives.
  const Case cases[] = {
      {"the smaller angle", Vector3(5, 0, 0), true, 1, 14.69f},
      {"UseSmallerAngle off: the high arc", Vector3(5, 0, 0), false, 1, 75.31f},
      {"out of range: identity", Vector3(20, 0, 0), true, 1, NAN},
      {"half gravity brings 20 m within reach", Vector3(20, 0, 0), true, 0.5f, 39.41f},
      {"straight up with one solution ignores the choice", Vector3(0, 3, 0), false, 1, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion aim =
        Projectile::GetRotationToFireAtPosition(Vector3(), c.target, 10, c.gravityScale, c.smaller);
    if (std::isnan(c.elevation)) {
      EXPECT_TRUE(aim == Quaternion::identity());
      continue;
    }
    EXPECT_NEAR(Elevation(aim * Vector3::forward()), c.elevation, 0.05f);
  }
}

TEST_F(TrajectoryTest, TheSampledPathStopsAtTheFirstPointThatTouchesTheMask) {
  // A thin wall across z = 5.5 on layer 3; straight flight at 10 m/s without gravity, ten points 1 m apart.
  Box("Wall", Vector3(0, 0, 5.5f), Vector3(4, 4, 0.2f), 3);
  Box("Other layer", Vector3(0, 0, 2.5f), Vector3(4, 4, 0.2f), 4);
  struct Case {
    const char* name;
    bool overlap;
    Vector3 start;
    int mask;
    int steps;
    int points;
    const char* last;
  };
  // Point i lies i metres past the start, so ten steps from 0 end at z = 9. In overlap mode the
  // sphere of radius 0.1 reaches 5.1 at one point and begins at 5.9 at the next, missing the wall
  // from 5.4 to 5.6. The row from z = -3 meets that wall on its last sweep, 5 to 6, which adds the
  // tenth point anyway.
  const Case cases[] = {
      {"overlap: the points straddle the thin wall", true, Vector3(), 1 << 3, 10, 10, "(0,0,9)"},
      {"cast: the sweep from 5 to 6 meets it, that point is the last", false, Vector3(), 1 << 3, 10, 7,
       "(0,0,6)"},
      {"overlap: starting inside the mask gives one point", true, Vector3(0, 0, 5.5f), 1 << 3, 10, 1,
       "(0,0,5.5)"},
      {"cast: the first point is not tested, the sweep out of the wall is", false, Vector3(0, 0, 5.5f),
       1 << 3, 10, 2, "(0,0,6.5)"},
      {"the other layer is not in the mask", false, Vector3(0, 0, -3), 1 << 3, 10, 10, "(0,0,6)"},
      {"no steps: empty", true, Vector3(), 1 << 3, 0, 0, ""},
      {"negative steps: empty", false, Vector3(), 1 << 3, -4, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path =
        Projectile::GetPath(c.overlap, c.start, Quaternion::identity(), 10, 1, c.steps, 0.1f, c.mask, 0);
    ASSERT_EQ(static_cast<int>(path.size()), c.points);
    if (!path.empty()) {
      EXPECT_EQ(P(path.front()), P(c.start));
      EXPECT_EQ(P(path.back()), c.last);
    }
  }
}

TEST_F(TrajectoryTest, TheSampledPathFallsUnderScaledGravity) {
  // Mask 0 matches no layer, so all four points are kept. The expected height needs the closed
  // formula: updating the velocity step by step at 0.25 s would fall 19.62 × 0.0625 × 6 ≈ 7.36 m
  // instead of 5.52.
  const auto path = Projectile::GetPath(true, Vector3(0, 10, 0), Quaternion::identity(), 2, 1, 4, 0.1f, 0, 2);
  ASSERT_EQ(path.size(), 4u);
  // t = 0.75: z = 1.5, y = 10 − 0.5 × 9.81 × 2 × 0.5625.
  EXPECT_EQ(P(path[3]), "(0,4.482,1.5)");
}

TEST_F(TrajectoryTest, TheBouncingPathBouncesOnlyOffTaggedColliders) {
  struct Case {
    const char* name;
    const char* tag;
    bool bounces;
  };
  const Case cases[] = {
      {"a tagged floor bounces the path", "Bouncy", true},
      {"an untagged floor that overlaps does not", "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per row; otherwise the tagged floor of the first row would still be there for
    // the untagged one.
    Restart();
    // The top of the floor lies at y = 0, and it reaches 50 m each way, more than the 20 m the
    // path can cover in 4 s.
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100))->set_tag(c.tag);
    const auto path = TrajectoryUtility::GetTrajectoryPath(Vector3(0, 2, 0), Vector3(1, 0, 0), 0.25f, 5, 0.8f,
                                                           0.02f, 200, "Bouncy", -1);
    ASSERT_EQ(path.size(), 200u);
    // The first step: the start plus one step of displacement with one step of gravity.
    EXPECT_EQ(P(path[0]), P(Vector3(0.1f, 2.0f - 9.81f * 0.0004f, 0)));
    int rises = 0;
    // After a level launch under gravity y can only rise through a bounce; the 1e-4 margin keeps
    // rounding from counting as one.
    for (std::size_t i = 1; i < path.size(); ++i)
      if (path[i].y > path[i - 1].y + 1e-4f) ++rises;
    EXPECT_EQ(rises > 0, c.bounces);
    if (!c.bounces) {
      EXPECT_LT(path.back().y, -5.0f);  // straight through the floor
    }
  }
}

TEST_F(TrajectoryTest, ABounceWhoseSurfaceCastMissesIsSkipped) {
  // A wide overlap sphere reaches the tagged block below, but the surface cast along the flight does not.
  engine::Physics::set_gravity(Vector3());
  Box("Block", Vector3(0, 0, 0), Vector3(1, 1, 1))->set_tag("Bouncy");
  // Five steps of 5 × 0.02 = 0.1 m run on to x = 0.5 at an unchanged height; a bounce taken in
  // spite of the missed cast would have bent the path.
  const auto path = TrajectoryUtility::GetTrajectoryPath(Vector3(0, 5, 0), Vector3(1, 0, 0), 10, 5, 1, 0.02f,
                                                         5, "Bouncy", -1);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(P(path[0]), "(0.1,5,0)");
  EXPECT_EQ(P(path[4]), "(0.5,5,0)");
}

TEST_F(TrajectoryTest, ZeroOrNegativeStepsGiveAnEmptyBouncingPath) {
  for (int steps : {0, -1}) {
    EXPECT_TRUE(
        TrajectoryUtility::GetTrajectoryPath(Vector3(), Vector3(1, 0, 0), 1, 1, 1, 0.02f, steps, "", -1)
            .empty());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(TrajectoryTest, FiringLaunchesTheBodyAndAnchorsThePathAtTheLaunchPose) {
  Projectile* projectile = MakeProjectile(Vector3(0, 1, 0), Vector3(0, 0, 1));
  projectile->Speed = 10;
  projectile->GizmoTime = 1;
  projectile->GizmoStepTime = 0.001f;  // raised to the fixed step
  // Kept as the reference for the path after firing. The call also writes the raised step back, so
  // 1 s / 0.02 s gives 50 points.
  const auto before = projectile->GetPath();
  EXPECT_FLOAT_EQ(projectile->GizmoStepTime, engine::Time::fixedDeltaTime());
  ASSERT_EQ(before.size(), 50u);
  EXPECT_EQ(P(before.front()), "(0,1,0)");

  projectile->Fire();
  EXPECT_TRUE(projectile->_isFired);
  EXPECT_TRUE(projectile->Collider->enabled());
  EXPECT_FALSE(projectile->Rigidbody->isKinematic());
  // Read before any physics step, so Fire must set the velocity itself and not leave it to a later
  // impulse.
  EXPECT_EQ(P(projectile->Rigidbody->velocity()), "(0,0,10)");
  StepFrames(20);
  EXPECT_GT(projectile->transform()->position().z, 2.0f);
  projectile->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // The body has moved and been turned towards +x, so a path built from the current pose would
  // differ at both ends.
  const auto after = projectile->GetPath();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(P(after.front()), "(0,1,0)");
  EXPECT_EQ(P(after.back()), P(before.back()));
}

TEST_F(TrajectoryTest, AnInstancePathIsBoundedInPointsAndSkipsAnUnsetSpan) {
  Projectile* projectile = MakeProjectile(Vector3(), Vector3(0, 0, 1));
  projectile->GizmoTime = 1e6f;  // fifty million steps of the fixed step
  EXPECT_EQ(static_cast<int>(projectile->GetPath().size()), Projectile::kMaxPathSteps);
  // A second over-long path, so that the line count below can show that the warning comes once.
  projectile->GetPath();
  const std::string problems = Problems();
  EXPECT_NE(problems.find("10000 are sampled"), std::string::npos);
  EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << "one line, not one per refresh";
  // NaN fails each ordered comparison, so a test for a span <= 0 alone would let it through.
  for (float span : {0.0f, -3.0f, NAN}) {
    projectile->GizmoTime = span;
    EXPECT_TRUE(projectile->GetPath().empty()) << span;
  }
}

TEST_F(TrajectoryTest, FireToPositionTurnsTowardsTheAim) {
  Projectile* projectile = MakeProjectile(Vector3(), Vector3(0, 0, 1));
  projectile->Speed = 10;
  projectile->UseSmallerAngle = false;
  // 5 m along z is the range already worked out for the solver, so the high arc is again 75.31°,
  // and the velocity shows that the turn came before the launch.
  projectile->FireToPosition(Vector3(0, 0, 5));
  EXPECT_NEAR(Elevation(projectile->Rigidbody->velocity()), 75.31f, 0.05f);
  EXPECT_NEAR(projectile->Rigidbody->velocity().magnitude(), 10.0f, 1e-3f);
}

TEST_F(TrajectoryTest, ThePathLineFollowsThePathAndPlacesTheArrow) {
  // The wall spans z = 5.5 to 6.5: the sphere at 5 is clear of it and the one at 6 is inside, so
  // seven points remain.
  Box("Wall", Vector3(0, 0, 6), Vector3(4, 4, 1), 3);
  Projectile* projectile = MakeProjectile(Vector3(), Vector3(0, 0, 1));
  projectile->Speed = 10;
  projectile->GravityScale = 0;
  projectile->GizmoTime = 1;
  projectile->GizmoStepTime = 0.1f;
  projectile->SphereRadius = 0.1f;
  projectile->CastMask = engine::LayerMask(1 << 3);
  engine::GameObject* lineObject = Make("Line");
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  line->set_enabled(false);
  engine::GameObject* arrow = Make("Arrow");
  arrow->SetActive(false);
  auto* view = lineObject->AddComponent<ProjectileTrajectoryLineRenderer>();
  view->Projectile = projectile;
  view->LineRenderer = line;
  view->EndArrowTransform = arrow->transform();
  Step();
  ASSERT_EQ(line->positionCount(), 7);  // z = 0 … 6; the point at 6 lies in the wall
  EXPECT_EQ(P(line->GetPosition(6)), "(0,0,6)");
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(P(arrow->transform()->position()), "(0,0,6)");
  EXPECT_EQ(P(arrow->transform()->forward()), "(0,0,-1)");

  // A path of one point (the start inside the wall) leaves the arrow's rotation as it was.
  arrow->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // z = 6.2 is inside the wall. A single point is the overlap mode's answer; a cast leaves the
  // start untested and would give two, so the count below relies on the projectile's default mode.
  projectile->transform()->set_position(Vector3(0, 0, 6.2f));
  view->RefreshPath();
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(P(arrow->transform()->position()), "(0,0,6.2)");
  EXPECT_EQ(P(arrow->transform()->forward()), "(1,0,0)");

  // Disabling hides line and arrow at once; no frame runs before the checks.
  view->set_enabled(false);
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(arrow->activeSelf());
  view->set_enabled(true);
  Step();
  EXPECT_TRUE(line->enabled() && arrow->activeSelf());
  EXPECT_EQ(Problems(), "");
}

}  // namespace
