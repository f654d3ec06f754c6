// Agents: arrival within the stopping distance, stopping and speed 0, written velocity, warps,
// time scale 0, data removed under a walker, two agents crossing, and repeatable runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/tests/NavTestKit.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Time;
using engine::Vector3;
using engine::testing::NavWorldTest;

using NavMeshAgentTest = NavWorldTest;

// Walks agents over the fixture's baked ground and compares their transform, path state and
// velocity with what each request should lead to. A test usually creates an agent at a start
// point, asks for a destination and then steps frames; walking happens in the steps, so state read
// straight after a request shows what the request itself did. Many routes run along z = 6, which
// keeps them clear of the obstacle in the middle. Arrival is mostly measured on flattened
// positions, so a small height difference between mesh and goal does not count.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

TEST_F(NavMeshAgentTest, WalksAroundTheObstacleAndStopsWithinTheStoppingDistance) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, -8});
  a->set_stoppingDistance(0.5f);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  // Start, end and at least one bend: the straight diagonal would pass through the box.
  EXPECT_GE(a->path().corners().size(), 3u);
  float last = a->remainingDistance();
  // The straight line from (-8, -8) to (8, 8) is 16 × √2, about 22.6, so any route around the box
  // is longer than 22.
  EXPECT_GT(last, 22.0f);
  bool arrived = false;
  // The cap of 720 steps turns an agent that never arrives into a failed assertion below instead
  // of an endless loop.
  for (int i = 0; i < 60 * 12 && !arrived; ++i) {
    Step();
    const Vector3 p = a->transform()->position();
    ASSERT_FALSE(InsideObstacle(p, 0.3f)) << "frame " << i;
    const float now = a->remainingDistance();
    // The remaining distance should shrink as it walks; the 0.05 allows small rises while the
    // agent rounds a corner.
    EXPECT_LE(now, last + 0.05f) << "frame " << i;
    last = now;
    arrived = now <= a->stoppingDistance();
  }
  ASSERT_TRUE(arrived);
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {8, 0, 8}), 0.5f + 0.2f);
  // Arrival is checked again a second later, because an agent that overshoots or drifts would pass
  // the first check and fail this one. The path outlives the arrival: reaching the goal does not
  // clear it.
  StepSeconds(1.0f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f) << "it halts there";
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {8, 0, 8}), 0.5f + 0.2f);
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(Problems(), "");
}

TEST_F(NavMeshAgentTest, PlansWithoutFollowingFollowsAGivenPathAndDropsIt) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 0});
  engine::NavMeshPath path;
  ASSERT_TRUE(a->CalculatePath({0, 2, 0}, path));  // the island: only partly reachable
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(a->hasPath()) << "planning alone does not move it";
  ASSERT_TRUE(a->SetPath(path));
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
  StepSeconds(4.0f);
  // Measured against the path's last corner and not the requested target, since a partial path
  // ends where the reachable ground does.
  EXPECT_LT(Vector3::Distance(a->transform()->position(), path.corners().back()), 0.2f);
  EXPECT_FALSE(InsideObstacle(a->transform()->position()));

  // A new destination replaces the partial path that was already walked to its end.
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  StepSeconds(0.5f);
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  // Dropping the path takes effect at once in the path state, while the speed needs the following
  // steps to run down.
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  StepSeconds(1.5f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f) << "without a path it slows to a halt";
  engine::NavMeshPath invalid;
  EXPECT_FALSE(a->SetPath(invalid));
}

TEST_F(NavMeshAgentTest, SettingsThatAreNotNumbersFromDataNeitherSpoilThePoseNorStopArrival) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The values are written by field name through the type registry, as loaded data could set them.
  // Each write must succeed, so it is the agent that has to cope with the NaN afterwards.
  for (const char* field : {"angularSpeed", "stoppingDistance", "radius", "height", "acceleration"})
    ASSERT_TRUE(engine::TypeRegistry::SetMember(a, field, engine::Value(nan)).ok) << field;
  // Gives back a usable acceleration so that the agent can set off; the other four fields stay NaN
  // for the whole walk.
  a->set_acceleration(8);
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(8.0f);
  const Vector3 p = a->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(a->transform()->rotation() == engine::Quaternion::identity()) << "no turn rate, no turn";
  EXPECT_LT(Vector3::Distance(Flat(p), {8, 0, 6}), 0.2f);
}

TEST_F(NavMeshAgentTest, TurnsTowardWhereItMovesAtItsAngularSpeed) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  a->set_angularSpeed(90);
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));  // along +x; the agent faces +z
  // One step of half a second at 90 degrees per second turns it 45 degrees, halfway from +z to +x.
  Step(0.5f);
  EXPECT_NEAR(engine::Quaternion::Angle(a->transform()->rotation(), engine::Quaternion::identity()), 45.0f,
              1.0f);
  StepSeconds(1.0f);
  // The second half of the turn needs only another 0.5 s, so after 1 s it faces its way. A dot
  // product of 0.99 allows about 8 degrees of error.
  EXPECT_GT(Vector3::Dot(a->transform()->forward(), Vector3::right()), 0.99f);
}

// One way to hold an agent in place and the matching way to let it go. Plain function pointers are
// enough because the lambdas capture nothing.
struct Hold {
  const char* name;
  void (*hold)(NavMeshAgent*);
  void (*release)(NavMeshAgent*);
};

TEST_F(NavMeshAgentTest, HoldsStillWhileStoppedOrAtSpeedZeroThenWalksOn) {
  const Hold holds[] = {
      {"isStopped", [](NavMeshAgent* a) { a->set_isStopped(true); },
       [](NavMeshAgent* a) { a->set_isStopped(false); }},
      {"speed 0", [](NavMeshAgent* a) { a->set_speed(0); }, [](NavMeshAgent* a) { a->set_speed(3.5f); }},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.name);
    NavMeshAgent* a = Agent(h.name, {-8, 0, 6});
    ASSERT_TRUE(a->SetDestination({8, 0, 6}));
    StepSeconds(1.0f);
    h.hold(a);
    StepSeconds(1.0f);  // time to slow down
    // The reference position is taken after the slowing second, so the braking distance does not
    // count as movement.
    const Vector3 held = a->transform()->position();
    StepSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), held), 0.01f);
    EXPECT_TRUE(a->hasPath()) << "the path is kept";
    // The route is 16 long, so a large remainder shows that it was held midway and did not simply
    // arrive.
    EXPECT_GT(a->remainingDistance(), 5.0f);
    h.release(a);
    StepSeconds(8.0f);
    EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {8, 0, 6}), 0.2f);
    // Takes this agent out before the next case, which sends its own agent to the same goal and
    // would find the spot occupied.
    a->gameObject()->SetActive(false);
  }
}

TEST_F(NavMeshAgentTest, AWrittenVelocityIsWhereTheNextStepStarts) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(1.5f);
  // Makes sure it is really moving first; zeroing the velocity of a resting agent would prove
  // nothing.
  ASSERT_GT(a->velocity().magnitude(), 3.0f);
  a->set_velocity(Vector3::zero());
  // The written value can be read back before any step has run.
  EXPECT_EQ(a->velocity(), Vector3::zero());
  const Vector3 before = a->transform()->position();
  const float dt = 1.0f / 60.0f;
  Step(dt);
  // From rest, one step can gain at most acceleration × dt of speed.
  EXPECT_LE(Vector3::Distance(a->transform()->position(), before), a->acceleration() * dt * dt + 1e-4f);
  // With an acceleration of 8, one step of 1/60 s gives at most about 0.13 of speed, far below the
  // 3 it had before the write.
  EXPECT_LE(a->velocity().magnitude(), a->acceleration() * dt + 1e-4f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheDataAndRefusesPlacesOffIt) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, -8});
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  EXPECT_TRUE(a->Warp({5, 0, -5}));
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {5, 0, -5}), 0.2f);
  EXPECT_FALSE(a->hasPath()) << "a warp drops the path";
  EXPECT_TRUE(a->isOnNavMesh());
  // A refused warp changes nothing: the agent keeps its place from the warp before.
  EXPECT_FALSE(a->Warp({50, 0, 50}));
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {5, 0, -5}), 0.2f);
  // Not placed: an agent far from every mesh stays off until warped onto one.
  NavMeshAgent* b = Agent("Stray", {40, 0, 40});
  EXPECT_FALSE(b->isOnNavMesh());
  EXPECT_FALSE(b->SetDestination({0, 0, 8}));
  EXPECT_TRUE(b->Warp({-5, 0, 5}));
  EXPECT_TRUE(b->SetDestination({5, 0, 5}));
}

TEST_F(NavMeshAgentTest, MovingTheObjectPutsTheAgentThereOnTheSameWayToItsEnd) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(0.5f);
  // Writes the transform directly instead of warping. The next step takes the new position over
  // and, unlike a warp, keeps the destination.
  a->transform()->set_position({4, 0, -7});
  Step();
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {4, 0, -7}), 0.2f) << "not pulled back";
  EXPECT_TRUE(a->hasPath());
  StepSeconds(8.0f);
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {8, 0, 6}), 0.2f);
  // Moved off every mesh, it is off the data.
  a->transform()->set_position({60, 0, 60});
  Step();
  EXPECT_FALSE(a->isOnNavMesh());
  // Off the data the transform is left exactly where it was put, with no snapping back to the
  // mesh.
  EXPECT_EQ(a->transform()->position(), Vector3(60, 0, 60));
}

TEST_F(NavMeshAgentTest, TimeScaleZeroHoldsEveryAgent) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(0.5f);
  const Vector3 at = a->transform()->position();
  Time::set_timeScale(0);
  StepSeconds(2.0f);
  // Compared without a tolerance: a scaled step of zero must not move the agent even slightly.
  EXPECT_EQ(a->transform()->position(), at);
  Time::set_timeScale(2);
  StepSeconds(0.5f);
  // Twice the time: about as far as a full second at 1.
  EXPECT_GT(a->transform()->position().x - at.x, 2.5f);
  Time::set_timeScale(1);
}

TEST_F(NavMeshAgentTest, DataRemovedUnderAWalkerLeavesItOffTheDataUntilWarped) {
  NavMeshAgent* a = Agent("Walker", {-8, 0, 6});
  ASSERT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(1.0f);
  NavMesh::RemoveNavMeshData(instance);
  // All of this state is read before another step, so the removal itself must have cleared it.
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_EQ(a->velocity(), Vector3::zero());
  const Vector3 at = a->transform()->position();
  StepSeconds(1.0f);
  EXPECT_EQ(a->transform()->position(), at);
  EXPECT_FALSE(a->SetDestination({8, 0, 6}));
  // New data under it does not pick it up: it is warped back.
  instance = NavMesh::AddNavMeshData(data);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({8, 0, 6}));
  // The place where it stood when the data went is on the new data too, and the warp puts it back
  // there.
  EXPECT_TRUE(a->Warp(at));
  EXPECT_TRUE(a->SetDestination({8, 0, 6}));
  StepSeconds(6.0f);
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {8, 0, 6}), 0.2f);
}

// The counterpart of the test above: an agent that was enabled before there was any data is placed
// as soon as some is added, without a warp.
TEST_F(NavMeshAgentTest, AnAgentWaitingForDataIsPlacedWhenDataArrives) {
  NavMesh::RemoveAllNavMeshData();
  NavMeshAgent* a = Agent("Early", {-8, 0, 6});
  EXPECT_FALSE(a->isOnNavMesh());
  instance = NavMesh::AddNavMeshData(data);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->SetDestination({8, 0, 6}));
}

// Shares one crossing between the avoidance test and the repeatability test, so both judge the
// same movement.
class NavMeshCrowdTest : public NavWorldTest {
 protected:
  // Runs two agents at each other along the same line and returns every position they pass.
  std::vector<Vector3> Cross(NavMeshAgent* a, NavMeshAgent* b, float& closest) {
    std::vector<Vector3> trail;
    // These are EXPECT checks because the fatal ASSERT forms return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(a->SetDestination({7, 0, 6}));
    EXPECT_TRUE(b->SetDestination({-7, 0, 6}));
    closest = 1e9f;
    for (int i = 0; i < 60 * 10; ++i) {
      Step();
      const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
      closest = std::min(closest, Vector3::Distance(Flat(pa), Flat(pb)));
      // Positions alternate, A then B, so 600 steps give 1200 entries and entry 2n + 1 is B after
      // step n, counted from 0.
      trail.push_back(pa);
      trail.push_back(pb);
    }
    return trail;
  }
};

TEST_F(NavMeshCrowdTest, TwoAgentsCrossWithoutOverlapAndBothArrive) {
  NavMeshAgent* a = Agent("A", {-7, 0, 6});
  // B starts 0.1 beside A's line, so the two do not meet exactly head-on.
  NavMeshAgent* b = Agent("B", {7, 0, 6.1f});
  float closest = 0;
  Cross(a, b, closest);
  // Centres closer than the sum of the radii would mean overlap; 5% is tolerated. Two radii of 0.5
  // would give a limit of 0.95.
  EXPECT_GE(closest, (a->radius() + b->radius()) * 0.95f);
  EXPECT_LT(Vector3::Distance(Flat(a->transform()->position()), {7, 0, 6}), 0.3f);
  EXPECT_LT(Vector3::Distance(Flat(b->transform()->position()), {-7, 0, 6}), 0.3f);
}

TEST_F(NavMeshCrowdTest, TheSameRunTwiceGivesIdenticalPositions) {
  float closest = 0;
  const std::vector<Vector3> first = Cross(Agent("A", {-7, 0, 6}), Agent("B", {7, 0, 6.1f}), closest);
  Restart();
  // A fresh runtime with the same bytes.
  data = engine::CreateAsset<engine::NavMeshData>("Plane");
  data->SetBlob(blob);
  ASSERT_TRUE(NavMesh::AddNavMeshData(data).valid());
  const std::vector<Vector3> second = Cross(Agent("A", {-7, 0, 6}), Agent("B", {7, 0, 6.1f}), closest);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Components are compared with no tolerance, so even a rounding difference fails. The first
    // failing index tells where the runs part: 241 is B at step 120.
    ASSERT_EQ(first[i].x, second[i].x) << i;
    ASSERT_EQ(first[i].y, second[i].y) << i;
    ASSERT_EQ(first[i].z, second[i].z) << i;
  }
}

}  // namespace
