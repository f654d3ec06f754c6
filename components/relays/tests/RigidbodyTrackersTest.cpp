// Rigid-body watchers on real bodies: the hard-hit detector at collision start, the speed-crossing
// detector every physics step (exactly at the threshold counts as higher), and the scene-wide rest
// detector over registered trackers (exactly at the threshold counts as asleep).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/relays/RigidbodyCollisionTracker.h"
#include "components/relays/RigidbodySleepTracker.h"
#include "components/relays/RigidbodySleepTrackerManager.h"
#include "components/relays/RigidbodyVelocityTracker.h"
#include "components/relays/tests/RelaysTestSupport.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Bodies get a chosen velocity or spin, physics runs for a few steps, and the trackers' events are
// read from the trace. The collision test lets a crate drop onto a floor, while the other tests
// use floating bodies, so that neither gravity nor contact alters the speed they set. The
// thresholds are the components' defaults throughout. The sleep tests share a derived fixture that
// creates the manager first, because trackers register with it as they are placed.
class RigidbodyTrackersTest : public RelayPhysicsTest {
 protected:
  /// A weightless, dragless body far from everything, moving at `velocity`.
  Rigidbody* Floating(const std::string& name, Vector3 velocity, float x = 0) {
    GameObject* go = Box(name, {x, 50, 0});
    Rigidbody* rb = Body(go, false, false);
    // Without angular drag a spin keeps its value until the test changes it.
    rb->set_angularDrag(0);
    rb->set_velocity(velocity);
    return rb;
  }
};

TEST_F(RigidbodyTrackersTest, CollisionTrackerReportsOnlyHitsAboveEitherThreshold) {
  struct Case {
    const char* name;
    Vector3 velocity;
    Vector3 spin;
    bool expected;
  };
  // The middle row falls just as far as the others and reports nothing, so the drop itself does
  // not count as a hard hit.
  const Case cases[] = {
      {"sliding fast onto the floor", {5, 0, 0}, {}, true},
      {"creeping onto the floor", {0.05f, 0, 0}, {}, false},
      {"spinning in place on landing", {}, {0, 3, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    // The floor's top is at y = 0 and the crate's underside at 0.55 - 0.5 = 0.05. The small gap
    // delays the contact until the tracker and its listener are attached.
    GameObject* crate = Box("Crate", {0, 0.55f, 0});
    Rigidbody* rb = Body(crate);
    rb->set_velocity(c.velocity);
    rb->set_angularVelocity(c.spin);
    auto* tracker = crate->AddComponent<RigidbodyCollisionTracker>();
    EXPECT_EQ(tracker->MyRigidbody.get(), rb) << "own body taken when placed";
    TraceOn(tracker->OnCollisionAboveThreshold, "Hit");
    Steps(10);
    // A single "Hit" over ten steps: the contact that follows the landing is not reported again.
    EXPECT_EQ(TraceText(true), c.expected ? "Hit" : "");
    // Both boxes go at once, so the next row's crate and floor do not overlap them.
    engine::DestroyImmediate(crate);
    engine::DestroyImmediate(floor);
  }
}

TEST_F(RigidbodyTrackersTest, VelocityTrackerReportsEachCrossingOfTheThreshold) {
  Rigidbody* rb = Floating("Body", {});
  auto* tracker = rb->gameObject()->AddComponent<RigidbodyVelocityTracker>();
  TraceOn(tracker->OnHigherVelocityAchieved, "Higher");
  TraceOn(tracker->OnLowerVelocityAchieved, "Lower");
  struct SpeedStep {
    float speed;
    const char* expected;
  };
  // The tracker starts out as lower, so speed 0 reports nothing. With the threshold at 0.1, going
  // from 0.2 to 0.1 is no crossing, 0.05 is one, 0.09 stays below, and 0.1 crosses back.
  const SpeedStep steps[] = {
      {0.0f, ""},       {0.2f, "Higher"}, {0.1f, ""},  // exactly at the threshold: still higher
      {0.05f, "Lower"}, {0.09f, ""},      {0.1f, "Higher"},
  };
  for (const SpeedStep& s : steps) {
    SCOPED_TRACE(s.speed);
    rb->set_velocity({0, 0, s.speed});
    Steps(1);
    EXPECT_EQ(TraceText(true), s.expected);
  }
}

// Three steps at speed 3 give one report, because the tracker remembers its side in IsLower and
// reports changes of it.
TEST_F(RigidbodyTrackersTest, VelocityTrackerOnABodyThatStartsFastReportsHigherAtOnce) {
  Rigidbody* rb = Floating("Body", {0, 3, 0});
  auto* tracker = rb->gameObject()->AddComponent<RigidbodyVelocityTracker>();
  TraceOn(tracker->OnHigherVelocityAchieved, "Higher");
  Steps(3);
  EXPECT_EQ(TraceText(), "Higher");
  EXPECT_FALSE(tracker->IsLower);
}

class SleepTrackersTest : public RigidbodyTrackersTest {
 protected:
  // The manager and its listener exist before a test adds its first tracker, so the check made on
  // registration is traced as well.
  SleepTrackersTest() {
    manager = Make("Sleep")->AddComponent<RigidbodySleepTrackerManager>();
    manager->OnAllSleepChanged.AddListener(
        [](bool all) { Trace(std::string("AllSleep(") + (all ? "true" : "false") + ")"); }, Key(1));
  }
  RigidbodySleepTracker* Tracked(Rigidbody* rb) {
    auto* t = rb->gameObject()->AddComponent<RigidbodySleepTracker>();
    EXPECT_EQ(t->RB.get(), rb);
    return t;
  }
  RigidbodySleepTrackerManager* manager;
};

TEST_F(SleepTrackersTest, AllSleepChangesOnceWhenTheLastMovingBodySlowsToTheThreshold) {
  Rigidbody* a = Floating("A", {0.2f, 0, 0});
  Tracked(a);
  EXPECT_EQ(TraceText(true), "AllSleep(false)") << "registering checks at once";
  // B is at rest and ten units away, so it neither touches A nor changes the overall state, which
  // A still holds at false.
  Tracked(Floating("B", {}, 10));
  Steps(2);
  EXPECT_EQ(TraceText(true), "");
  a->set_velocity({0.1f, 0, 0});  // not above the threshold
  Steps(3);
  EXPECT_EQ(TraceText(true), "AllSleep(true)");
  EXPECT_TRUE(manager->AllSleep);
  // The linear speed stays at 0.1, so the spin alone wakes the group.
  a->set_angularVelocity({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(TraceText(true), "AllSleep(false)") << "turning counts too";
}

TEST_F(SleepTrackersTest, DestroyedTrackersLeaveTheListAndTheCheckRunsAgain) {
  Rigidbody* a = Floating("A", {1, 0, 0});
  Tracked(a);
  RigidbodySleepTracker* b = Tracked(Floating("B", {}, 10));
  EXPECT_EQ(manager->TrackerList.size(), 2u);
  // Removing the one moving body leaves B, which is at rest. The state turns true during the
  // destruction, with no physics step in between.
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(manager->TrackerList.size(), 1u);
  EXPECT_EQ(TraceText(true), "AllSleep(false) AllSleep(true)");
  engine::DestroyImmediate(b->gameObject());
  EXPECT_TRUE(manager->TrackerList.empty());
  EXPECT_TRUE(manager->AllSleep) << "an empty list is asleep";
  EXPECT_EQ(Problems(), "");
}

// Covers the reverse teardown order: the tracker has to cope with a missing manager both while
// stepping and when it is destroyed itself.
TEST_F(SleepTrackersTest, ManagerGoneFirstLeavesTrackersQuiet) {
  RigidbodySleepTracker* t = Tracked(Floating("A", {1, 0, 0}));
  engine::DestroyImmediate(manager->gameObject());
  Steps(1);
  engine::DestroyImmediate(t->gameObject());
  EXPECT_EQ(Problems(), "");
}

// Uses the base fixture, because the derived one would create a manager.
TEST_F(RigidbodyTrackersTest, SleepTrackerWithoutManagerWarns) {
  Floating("A", {})->gameObject()->AddComponent<RigidbodySleepTracker>();
  EXPECT_EQ(Problems(),
            "RigidbodySleepTracker - no RigidbodySleepTrackerManager in the scene; body not watched\n");
}

}  // namespace
}  // namespace relays_testing
