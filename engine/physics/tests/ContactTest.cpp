// Trigger and collision callbacks: which pairs report, what a collision carries, who receives
// the callbacks and in which order, and what happens to colliders switched off mid-dispatch.
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Steps small hand-built scenes and compares the recorded callbacks with one exact string, so a
// missing, extra or reordered callback fails a test. A test builds its colliders, adds bodies,
// attaches a recorder or its own behaviour, then calls Steps and reads the trace. TraceText(true)
// also empties the trace, so each later comparison sees just what happened since the last one.
// Table-driven tests destroy their objects at the end of a row, because the rows share one physics
// world.
class ContactTest : public PhysicsTest {};

// A kinematic runner moved by its transform through a trigger: enter once, stays while inside, exit once.
TEST_F(ContactTest, KinematicRunnerMovedByTransformEntersAndLeavesTrigger) {
  struct Case {
    const char* name;
    bool runnerHasBody;
    bool pickupHasBody;
    bool expectContacts;
  };
  // One moving body is enough for a trigger pair, and it may sit on either side. With no body at
  // all, the same path through the trigger must stay silent.
  const Case cases[] = {
      {"kinematic runner, static pickup", true, false, true},
      {"static runner, kinematic pickup", false, true, true},
      {"two static colliders", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* pickup = Box("Pickup", {0, 0, 2}, {1, 1, 1}, true);
    pickup->set_tag("Coin");
    if (c.pickupHasBody) Body(pickup, true);
    GameObject* runner = Box("Runner", {0, 0, 0}, {1, 1, 1});
    if (c.runnerHasBody) Body(runner, true);
    // OnTriggerStay is not overridden, so the steps spent inside add nothing to the trace and the
    // expected text is one enter and one exit.
    struct TagReader : Behaviour {
      void OnTriggerEnter(Collider* other) override { Trace("enter:" + other->tag()); }
      void OnTriggerExit(Collider* other) override { Trace("exit:" + other->tag()); }
    };
    runner->AddComponent<TagReader>();
    // 0.25 per step: the boxes overlap for z in (1, 3).
    for (int i = 0; i < 20; ++i) {
      // The runner goes from z 0.25 to z 5 in 20 moves, so it is well clear of the trigger before
      // the trace is read.
      runner->transform()->set_position({0, 0, 0.25f * static_cast<float>(i + 1)});
      // A step follows each small move. Moving the whole way before stepping would carry the
      // runner over the trigger without an overlap being seen.
      Steps(1);
    }
    EXPECT_EQ(TraceText(true), c.expectContacts ? "enter:Coin exit:Coin" : "");
    // Both objects go at once, otherwise the next row would find this row's pickup still standing
    // in the path.
    DestroyImmediate(pickup);
    DestroyImmediate(runner);
  }
}

TEST_F(ContactTest, TriggerStayReportsEveryStepWhileOverlapping) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* mover = Box("Mover", {0, 0, 0});
  Body(mover, true);
  // The recorder sits on the static trigger while the body belongs to the mover, so this also
  // shows that the side without a body is told.
  Record(zone, "zone");
  Steps(3);
  EXPECT_EQ(TraceText(true), "zone.TriggerEnter(Mover) zone.TriggerStay(Mover) zone.TriggerStay(Mover)");
}

TEST_F(ContactTest, FallingBoxLandsWithContactPointNormalAndRelativeVelocity) {
  // The slab is 1 high and centred at y -0.5, which puts its top at y 0. A unit crate therefore
  // rests with its centre at y 0.5.
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 2, 0});
  Body(crate);
  struct Landing : Behaviour {
    int enters = 0;
    // A copy is kept because the checks run after stepping has ended, while the callback only
    // receives a reference.
    Collision first;
    void OnCollisionEnter(const Collision& c) override {
      // The old count is compared, so the first landing is stored and later ones still raise the
      // count.
      if (enters++ == 0) first = c;
    }
  };
  auto* landing = crate->AddComponent<Landing>();
  // 100 steps are 2 s. The 1.5 m fall takes about 0.55 s, which leaves the rest for settling.
  Steps(100);
  // This has to stop the test on failure: without a landing, first is an empty Collision and the
  // lines below would follow its pointers. A count of one also rules out a bounce that leaves the
  // ground and lands again.
  ASSERT_EQ(landing->enters, 1);
  const Collision& c = landing->first;
  EXPECT_EQ(c.gameObject()->name(), "Ground");
  // The other side is the ground, which has no body, so the collision's transform is that of the
  // collider itself.
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_EQ(c.transform(), c.collider()->transform());
  // With no contacts the loop below would pass without checking anything.
  ASSERT_GT(c.contactCount(), 0);
  for (const ContactPoint& p : c.contacts()) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "normal points from the ground to the crate";
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    // Half the crate's width is 0.5, and 0.05 is slack.
    EXPECT_LE(std::fabs(p.point.x), 0.55f);
  }
  // Fallen 1.5 m: about 5.4 m/s downward at impact; the ground moves up relative to the crate.
  EXPECT_NEAR(c.relativeVelocity().y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, CollisionStaysAndExitsWhenLifted) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // The crate starts exactly on the ground, its bottom at 0.5 - 0.5 = 0, so the first step already
  // reports the contact.
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  Rigidbody* rb = Body(crate);
  Record(crate, "crate");
  Steps(3);
  EXPECT_EQ(TraceText(true),
            "crate.CollisionEnter(Ground) crate.CollisionStay(Ground) crate.CollisionStay(Ground)");
  // The crate's bottom is now at y 4.5. One step of gravity moves it by only a few millimetres, so
  // the pair ends and cannot start again in the same step.
  rb->set_position({0, 5, 0});
  Steps(1);
  EXPECT_EQ(TraceText(true), "crate.CollisionExit(Ground)");
}

// Which pairs report at all.
TEST_F(ContactTest, PairRulesFollowBodiesAndTriggers) {
  struct Case {
    const char* name;
    int aBody;  // 0 none, 1 kinematic, 2 dynamic
    int bBody;
    bool aTrigger;
    const char* expected;
  };
  // A collision needs at least one dynamic body, while a trigger pair needs a body of either kind.
  // The two static and kinematic rows without callbacks show where each rule stops.
  const Case cases[] = {
      {"dynamic on static", 2, 0, false, "a.CollisionEnter(B)"},
      {"kinematic on static", 1, 0, false, ""},
      {"kinematic on kinematic", 1, 1, false, ""},
      {"kinematic on dynamic", 1, 2, false, "a.CollisionEnter(B)"},
      {"kinematic trigger on static", 1, 0, true, "a.TriggerEnter(B)"},
      {"static trigger on static", 0, 0, true, ""},
      {"kinematic trigger on kinematic", 1, 1, true, "a.TriggerEnter(B)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, c.aTrigger);
    // A ends at y 0.5 and B starts at y 0.4, so the two overlap by 0.1 from the first step.
    GameObject* b = Box("B", {0, 0.9f, 0});
    // Zero adds no body, 1 makes it kinematic and 2 leaves it dynamic. Gravity is off so that a
    // dynamic box is not pulled away.
    if (c.aBody) Body(a, c.aBody == 1, false);
    if (c.bBody) Body(b, c.bBody == 1, false);
    Record(a, "a");
    Steps(1);
    EXPECT_EQ(TraceText(true), c.expected);
    DestroyImmediate(a);
    DestroyImmediate(b);
    // One more step and a discarded trace keep anything reported after the destruction out of the
    // next row.
    Steps(1);
    TraceText(true);
  }
}

TEST_F(ContactTest, IgnoredLayersDoNotTouch) {
  Physics::IgnoreLayerCollision(8, 9);
  // The layers are asked for in the opposite order to show that the setting belongs to the pair
  // and not to a direction.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone->set_layer(8);
  GameObject* mover = Box("Mover", {0, 0, 0});
  Body(mover, true);
  // The layer is set before the first step, so the overlapping pair never gets to report an enter.
  mover->set_layer(9);
  Record(zone, "zone");
  Steps(2);
  EXPECT_EQ(TraceText(true), "");
  // Back on a colliding layer, the pair starts touching without having to separate first.
  mover->set_layer(0);
  Steps(1);
  EXPECT_EQ(TraceText(true), "zone.TriggerEnter(Mover)");
  // The flag is kept by Physics and not by the two objects, so it has to be cleared by its own
  // call.
  Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(ContactTest, IgnoredLayerOfOneChildColliderLetsTheBodyFallThrough) {
  Physics::IgnoreLayerCollision(0, 10);
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Make("Crate");
  crate->transform()->set_position({0, 1, 0});
  // The crate's own object stays on layer 0 and has no collider. What decides is the layer of the
  // child collider, not that of the object holding the body.
  Body(crate);
  GameObject* part = Box("Part", {0, 1, 0}, {1, 1, 1}, false, crate->transform());
  part->set_layer(10);
  // One second of free fall covers about 4.9 m, from y 1 to nearly -4. A crate held by the ground
  // would stop at 0.5, so the limit of -1 separates the two clearly.
  Steps(50);
  EXPECT_LT(crate->transform()->position().y, -1.0f);
}

// Both the collider's object and its body's object hear the contact; disabled behaviours too.
TEST_F(ContactTest, ContactsReachDisabledComponentsAndTheBodysObject) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* player = Make("Player");
  Body(player, true);
  GameObject* feet = Box("Feet", {0, 0, 0}, {1, 1, 1}, false, player->transform());
  Record(player, "player");
  // Feet has the collider and player has the body. The expected order is the collider's object
  // first, then the body's object, and the disabled recorder is still called.
  Record(feet, "feet")->set_enabled(false);
  Steps(1);
  EXPECT_EQ(TraceText(true), "feet.TriggerEnter(Zone) player.TriggerEnter(Zone)");
}

// Callbacks of one step go out by collider creation order, even after an earlier one switched a collider off.
TEST_F(ContactTest, DispatchKeepsCreationOrderAndSurvivesColliderSwitchedOff) {
  struct Switcher : Behaviour {
    Ref<Collider> victim;
    void OnTriggerEnter(Collider* other) override {
      Trace("first.TriggerEnter(" + other->name() + ")");
      // Second is switched off while its own callbacks for this step are still waiting. They are
      // expected to go out all the same, both to Second and to the mover about Second.
      if (victim) victim->set_enabled(false);
    }
  };
  // The order of these three lines fixes the order of the expected trace. First and Second also
  // overlap each other, but neither has a body, so they form no pair.
  GameObject* first = Box("First", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* second = Box("Second", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* mover = Box("Mover", {0, 0, 0});
  Body(mover, true);
  auto* sw = first->AddComponent<Switcher>();
  sw->victim = Ref<Collider>(second->GetComponent<BoxCollider>());
  Record(second, "second");
  Record(mover, "mover");
  Steps(1);
  EXPECT_EQ(TraceText(true),
            "first.TriggerEnter(Mover) second.TriggerEnter(Mover) mover.TriggerEnter(First) "
            "mover.TriggerEnter(Second)");
  // The switched-off collider gets nothing more, and no exit; the other pair goes on.
  Steps(1);
  // Switcher handles only the enter, so First's own stay leaves no entry and the mover's stay is
  // the single line.
  EXPECT_EQ(TraceText(true), "mover.TriggerStay(First)");
}

TEST_F(ContactTest, DestroyedOrDisabledColliderGetsNoExit) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& c : {Case{"disabled", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* mover = Box("Mover", {0, 0, 0});
    Body(mover, true);
    Record(zone, "zone");
    Steps(1);
    EXPECT_EQ(TraceText(true), "zone.TriggerEnter(Mover)");
    // Destroy is deferred: the collider still takes part in the first of the two steps, giving one
    // stay, and is gone in the second. Disabling works at once, so neither step reports anything.
    if (c.destroy)
      Destroy(mover->GetComponent<BoxCollider>());
    else
      mover->GetComponent<BoxCollider>()->set_enabled(false);
    Steps(2);
    EXPECT_EQ(TraceText(true), c.destroy ? "zone.TriggerStay(Mover)" : "")
        << "Destroy takes effect at frame end";
    DestroyImmediate(zone);
    DestroyImmediate(mover);
  }
}

TEST_F(ContactTest, ReenabledColliderEntersAgain) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* mover = Box("Mover", {0, 0, 0});
  Body(mover, true);
  Record(mover, "mover");
  Steps(1);
  auto* box = mover->GetComponent<BoxCollider>();
  box->set_enabled(false);
  // This step runs with the collider off. The trace is read only at the end, so two enters with
  // nothing between them also show that no exit was sent.
  Steps(1);
  box->set_enabled(true);
  Steps(1);
  EXPECT_EQ(TraceText(true), "mover.TriggerEnter(Zone) mover.TriggerEnter(Zone)");
}

TEST_F(ContactTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
  struct Thrower : Behaviour {
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
  };
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* mover = Box("Mover", {0, 0, 0});
  Body(mover, true);
  // The thrower shares its object with the recorder, so the recorder's entry shows that the
  // exception neither left the step nor silenced the other component.
  zone->AddComponent<Thrower>();
  Record(zone, "zone");
  Steps(1);
  EXPECT_EQ(TraceText(true), "zone.TriggerEnter(Mover)");
  EXPECT_NE(Problems().find("boom"), std::string::npos);
}

TEST_F(ContactTest, SwitchingToTriggerEndsTheCollisionAndStartsATrigger) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  // Gravity is off because a trigger is not held up by the ground, and the crate has to stay in
  // touch after the switch.
  Body(crate, false, false);
  Record(crate, "crate");
  Steps(1);
  EXPECT_EQ(TraceText(true), "crate.CollisionEnter(Ground)");
  // One step reports both changes for the same pair, the collision's exit before the trigger's
  // enter.
  crate->GetComponent<BoxCollider>()->set_isTrigger(true);
  Steps(1);
  EXPECT_EQ(TraceText(true), "crate.CollisionExit(Ground) crate.TriggerEnter(Ground)");
}

}  // namespace
}  // namespace engine::testing
