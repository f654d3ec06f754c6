// Navigation entities on the baked test plane: event traces for near, far, unreachable and off-mesh
// destinations in both arrival modes, the final turn, the default facing, the velocity view and the
// path drawer.
#include "components/navigation/NavMeshEntityController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/navigation/NavMeshAgentVelocityView.h"
#include "components/navigation/NavMeshEntityPathDrawer.h"
#include "engine/nav/tests/NavTestKit.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Time.h"

namespace {

using engine::NavMeshAgent;
using engine::Quaternion;
using engine::Vector3;

// Walks a controller over a baked plane and compares the order of its events with expected traces.
// The walker's listeners append one word per event to a shared list, and `Events()` joins and
// empties that list, so each check sees just what was raised since the one before. Reading it
// right after `SetDestination` and again after stepping the world separates what is raised inside
// the call from what comes later.
class NavMeshEntityTest : public engine::testing::NavWorldTest {
 protected:
  /// A walker at `at` with its controller; every controller event is appended to `events`.
  NavMeshEntityController* Walker(Vector3 at, bool manual) {
    NavMeshAgent* agent = Agent("Walker", at);
    // Manual mode gives the agent no stopping distance of its own; automatic mode lets it halt up
    // to 0.5 short of the goal.
    agent->set_stoppingDistance(manual ? 0.0f : 0.5f);
    auto* c = agent->gameObject()->AddComponent<NavMeshEntityController>();
    c->_myNavMeshAgent = engine::Ref<NavMeshAgent>(agent);
    c->_myTransform = engine::Ref<engine::Transform>(agent->transform());
    c->_useManualStop = manual;
    // One list takes the words of any walker made by this fixture, so two walkers alive together
    // would mix their traces.
    c->OnStop.AddListener([this] { events.push_back("Stop"); });
    c->OnStartNavigation.AddListener([this] { events.push_back("Start"); });
    c->OnStartNavigationFailed.AddListener([this] { events.push_back("Failed"); });
    c->OnReachDestinationPosition.AddListener([this] { events.push_back("Position"); });
    c->OnReachDestinationRotation.AddListener([this] { events.push_back("Rotation"); });
    return c;
  }
  std::string Events() {
    std::string all;
    // The space goes before each word but the first, so "Stop" and "Start" give "Stop Start". No
    // events give "", which is how the tests assert silence.
    for (const std::string& e : events) all += (all.empty() ? "" : " ") + e;
    events.clear();
    return all;
  }
  std::vector<std::string> events;
};

// One row of the table test. Both traces are compared as whole strings, so order and repeats count
// as much as the words themselves.
struct DestinationCase {
  const char* name;
  Vector3 start;
  Vector3 goal;
  bool manual;
  bool noAreas;            // the agent may walk nowhere, so no path exists
  const char* atOnce;      // events raised by `SetDestination`
  const char* afterwards;  // events of the following 8 seconds
  // Also steers the test: above 1 the destination is set a second time, and 0 means the walker
  // must be able to update afterwards.
  int warnings;
};

const Vector3 kFar{-8, 0, -6};
const DestinationCase kDestinations[] = {
    {"near manual", kFar, {-7.6f, 0.3f, -6}, true, false, "Stop Stop Position Rotation", "", 0},
    {"near automatic", kFar, {-7.6f, 0.3f, -6}, false, false, "Stop Stop Position Rotation", "", 0},
    {"far manual", kFar, {2, 0, -6}, true, false, "Stop Start", "Stop Position Rotation", 0},
    {"far automatic", kFar, {2, 0, -6}, false, false, "Stop Start", "Stop Position Rotation", 0},
    {"unreachable manual", kFar, {2, 0, -6}, true, true, "Stop Failed", "", 0},
    {"unreachable automatic", kFar, {2, 0, -6}, false, true, "Stop Failed", "", 0},
    {"off-mesh manual", {30, 0, 30}, {2, 0, -6}, true, false, "", "", 2},
    {"off-mesh automatic", {30, 0, 30}, {2, 0, -6}, false, false, "", "", 2},
};

TEST_F(NavMeshEntityTest, DestinationsRaiseTheirEventsInOrder) {
  for (const DestinationCase& c : kDestinations) {
    SCOPED_TRACE(c.name);
    NavMeshEntityController* w = Walker(c.start, c.manual);
    // Must be in place before `SetDestination`, because the failure is expected inside that call.
    if (c.noAreas) w->_myNavMeshAgent->set_areaMask(0);
    const Quaternion facing = Quaternion::Euler(0, 180, 0);
    w->SetDestination(c.goal, facing);
    // The repeat shows that an off-mesh walker warns again instead of falling silent after its
    // first refusal.
    if (c.warnings > 1) w->SetDestination(c.goal, facing);
    EXPECT_EQ(Events(), c.atOnce);
    StepSeconds(8.0f);
    EXPECT_EQ(Events(), c.afterwards);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogLevel::Warning).size()), c.warnings);
    for (const std::string& t : log->Texts(engine::LogLevel::Warning))
      EXPECT_EQ(t, "NavMeshEntityController not on NavMesh");
    // The unreachable rows have no warnings either, so a failed path must still leave the walker
    // able to update.
    EXPECT_EQ(w->canUpdate(), c.warnings == 0) << "an off-mesh walker stays idle";
    // The pose is compared just for rows whose trace holds "Rotation"; a walker that never arrived
    // has no reason to face the goal's way.
    if (std::string(c.afterwards).find("Rotation") != std::string::npos ||
        std::string(c.atOnce).find("Rotation") != std::string::npos) {
      EXPECT_TRUE(w->transform()->rotation() == facing);
      // Height is left out, since the near goal floats 0.3 above the plane. The limit of 0.8
      // leaves room for the 0.5 stopping distance.
      EXPECT_LT(Vector3::Distance(Vector3(w->transform()->position().x, 0, w->transform()->position().z),
                                  Vector3(c.goal.x, 0, c.goal.z)),
                0.8f);
    }
    // Warnings are counted over the whole log and events share one list, so both the log and this
    // walker have to go before the next row.
    log->Clear();
    engine::DestroyImmediate(w->gameObject());
  }
}

// Steps the world up to the arrival, then calls `FixedUpdate` by hand so that each call's share of
// the turn can be measured alone.
TEST_F(NavMeshEntityTest, TurnsByFiveFixedStepsOfTheRestEachStepAndSnapsWithinOneDegree) {
  NavMeshEntityController* w = Walker(kFar, true);
  const Quaternion facing = Quaternion::Euler(0, 180, 0);
  w->SetDestination({2, 0, -6}, facing);
  bool arrived = false;
  // Adding this listener after `SetDestination` is early enough, because a goal ten units away is
  // not reached inside the call.
  w->OnReachDestinationPosition.AddListener([&arrived] { arrived = true; });
  // The cap of 480 steps ends the loop for a walker that never arrives, and the assertion below
  // then fails.
  for (int i = 0; i < 60 * 8 && !arrived; ++i) Step();
  ASSERT_TRUE(arrived);
  // "Rotation" is still absent: the loop ended on the step that raised the position event, so the
  // turn lies ahead.
  EXPECT_EQ(Events(), "Stop Start Stop Position");
  // The share of the remaining angle that one call removes. With a factor of 0.1, for example, 90
  // degrees would become 81, then 72.9.
  const float factor = engine::Time::fixedDeltaTime() * w->_rotationLerpSpeed;
  float angle = Quaternion::Angle(w->transform()->rotation(), facing);
  // From a small angle the snap would come almost at once and the shrinking would hardly be
  // exercised.
  ASSERT_GT(angle, 10.0f) << "walking east leaves a real turn to face south";
  int turns = 0;
  while (angle > 0.0f && turns < 500) {
    w->FixedUpdate();  // one physics step's check, without moving anything else
    const float now = Quaternion::Angle(w->transform()->rotation(), facing);
    if (angle > w->_rotationMinAngleToSet) {
      if (now > 0.0f) {
        // The tolerance grows with the angle: at 90 degrees it is 0.05 + 0.9 = 0.95, at 10 degrees
        // 0.15.
        EXPECT_NEAR(now, angle * (1.0f - factor), 0.05f + angle * 0.01f) << "turn " << turns;
      }
    } else {
      EXPECT_EQ(now, 0.0f) << "within a degree the facing is set";
    }
    // The measured angle, not the predicted one, starts the next round, so small errors do not add
    // up over the turns.
    angle = now;
    ++turns;
  }
  EXPECT_EQ(Events(), "Rotation");
  StepSeconds(1.0f);
  EXPECT_EQ(Events(), "") << "the facing event is raised once per arrival";
}

TEST_F(NavMeshEntityTest, ADestinationWithoutARotationFacesIdentityAndAutomaticArrivalIsRaisedOnce) {
  NavMeshEntityController* w = Walker(kFar, false);
  // Turned away first, so that facing identity at the end cannot simply be the rotation the walker
  // began with.
  w->transform()->set_rotation(Quaternion::Euler(0, 70, 0));
  w->SetDestinationPosition({2, 0, -6});
  StepSeconds(8.0f);
  EXPECT_EQ(Events(), "Stop Start Stop Position Rotation");
  EXPECT_TRUE(w->transform()->rotation() == Quaternion::identity());
  // A second trip with the same walker: the once-only guard on arrival has to be re-armed by a new
  // destination.
  w->SetDestination(Vector3(-6, 0, -6));
  StepSeconds(8.0f);
  EXPECT_EQ(Events(), "Stop Start Stop Position Rotation") << "the next arrival is raised again, once";
  EXPECT_EQ(Problems(), "");
}

TEST_F(NavMeshEntityTest, StopBeforeSetupAndGetPathBeforeSetupDoNothing) {
  NavMeshEntityController* w = Walker(kFar, true);
  EXPECT_TRUE(w->GetPath().empty());
  // Before set-up a stop raises nothing. After `SetupOnce` the same call raises "Stop", although
  // the walker never moved.
  w->Stop();
  StepSeconds(0.5f);
  EXPECT_EQ(Events(), "");
  w->SetupOnce();
  EXPECT_TRUE(w->GetPath().empty());
  w->Stop();
  EXPECT_EQ(Events(), "Stop");
}

TEST_F(NavMeshEntityTest, SetDestinationByTransformTakesItsWorldPose) {
  NavMeshEntityController* w = Walker(kFar, true);
  engine::GameObject* spot = Make("Spot");
  spot->transform()->set_position({2, 0, -6});
  spot->transform()->set_rotation(Quaternion::Euler(0, -90, 0));
  w->SetDestination(spot->transform());
  EXPECT_EQ(w->targetPosition(), Vector3(2, 0, -6));
  EXPECT_TRUE(w->targetRotation() == Quaternion::Euler(0, -90, 0));
  // The log is counted over the whole test, so there must be one warning in all, for the null
  // transform.
  w->SetDestinationTransform(nullptr);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(NavMeshEntityTest, VelocityViewIsSilentAtRestAndReportsWalking) {
  NavMeshEntityController* w = Walker(kFar, true);
  auto* view = w->gameObject()->AddComponent<NavMeshAgentVelocityView>();
  view->_navMeshAgent = w->_myNavMeshAgent;
  std::vector<std::string> seen;
  view->OnVelocityChanged.AddListener([&seen](Vector3) { seen.push_back("v"); });
  view->OnVelocityMagnitudeChanged.AddListener([&seen](float m) { seen.push_back(m > 0 ? "m+" : "m0"); });
  StepSeconds(1.0f);
  // The resting velocity equals the remembered one, so the view's `Update` returns before it
  // raises anything.
  EXPECT_TRUE(seen.empty());
  w->SetDestination({2, 0, -6}, Quaternion::identity());
  StepFrames(3);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "v") << "the vector comes before its length";
  EXPECT_EQ(seen[1], "m+");
}

TEST_F(NavMeshEntityTest, PathDrawerGetsTheCornersOfEachStartedPath) {
  NavMeshEntityController* w = Walker({-8, 0, -8}, true);
  engine::GameObject* lineObject = Make("Line");
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  auto* drawer = lineObject->AddComponent<NavMeshEntityPathDrawer>();
  drawer->_navMeshEntityController = engine::Ref<NavMeshEntityController>(w);
  drawer->_lineRenderer = engine::Ref<engine::LineRenderer>(line);
  // Lets the drawer's `Start` run and subscribe. Without this step the start event raised by
  // `SetDestination` would find no drawer listening.
  Step();
  w->SetDestination({8, 0, 8}, Quaternion::identity());
  const std::vector<Vector3> corners = w->GetPath();
  ASSERT_GE(corners.size(), 3u) << "around the obstacle";
  // No step lies between the destination and this check, so the line must have been filled inside
  // the `SetDestination` call.
  ASSERT_EQ(line->positionCount(), static_cast<int>(corners.size()));
  for (int i = 0; i < line->positionCount(); ++i)
    EXPECT_EQ(line->GetPosition(i), corners[static_cast<std::size_t>(i)]);
  EXPECT_LT(Vector3::Distance(corners.back(), {8, 0, 8}), 0.2f);
}

}  // namespace
