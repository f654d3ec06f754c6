// 2D contacts and queries: triggers and collisions on polygon colliders, pair rules, receivers
// and order, layers, and ray and overlap queries.
#include <gtest/gtest.h>

#include "engine/physics2d/tests/Physics2DTestKit.h"

namespace engine::testing {
namespace {

// An L-shaped outline: its notch (the upper right quarter) is empty.
std::vector<Vector2> LShape() { return {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}; }

// The runner jumps to one position per step, so the trace shows one event for each touching step
// and one exit. The zone has no body, so the runner's body type alone decides whether the pair may
// report. With a static type the trace must stay empty.
TEST_F(Physics2DTest, TriggerOnPolygonsEntersStaysAndExits) {
  struct Case {
    const char* name;
    RigidbodyType2D runner;
    bool runnerIsTrigger;
    const char* expected;
  };
  const Case cases[] = {
      {"kinematic runner", RigidbodyType2D::Kinematic, false,
       "zone.TriggerEnter2D(Runner) zone.TriggerStay2D(Runner) zone.TriggerExit2D(Runner)"},
      {"dynamic trigger runner", RigidbodyType2D::Dynamic, true,
       "zone.TriggerEnter2D(Runner) zone.TriggerStay2D(Runner) zone.TriggerExit2D(Runner)"},
      {"static-typed body", RigidbodyType2D::Static, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Poly("Zone", {3, 0}, LShape(), true);
    GameObject* runner = Poly("Runner", {0, 0}, Rect(0.5f, 0.5f), c.runnerIsTrigger);
    Rigidbody2D* rb = Body(runner, c.runner);
    // Gravity would pull the dynamic runner off y = −0.5 and blur the crossing.
    rb->set_gravityScale(0);
    Record(zone, "zone");
    // Along y = −0.5 the runner crosses the L's foot: x from 1.75 to 4.25 (centre positions).
    for (float x : {1.0f, 2.0f, 3.0f, 5.0f, 6.0f}) {
      // The steps at x = 1, 2, 3, 5 and 6 give nothing, enter, stay, exit and nothing.
      runner->transform()->set_position({x, -0.5f, 0});
      Steps(1);
    }
    // Passing true also empties the trace, so a case compares just its own events.
    EXPECT_EQ(TraceText(true), c.expected);
    DestroyImmediate(zone);
    DestroyImmediate(runner);
  }
}

// At (0.5, 0.5) the runner covers 0.3 to 0.7 on both axes, inside the L's bounding box but wholly
// in its notch. An overlap test on the box or on the convex hull's box would report it here.
TEST_F(Physics2DTest, ConcaveNotchOfAPolygonTriggersNothing) {
  GameObject* zone = Poly("Zone", {0, 0}, LShape(), true);
  GameObject* runner = Poly("Runner", {0.5f, 0.5f}, Rect(0.4f, 0.4f));
  Body(runner, RigidbodyType2D::Kinematic);
  Record(zone, "zone");
  Steps(2);
  EXPECT_EQ(TraceText(true), "");
  // Now the runner covers x from −0.7 to −0.3, inside the L's upright arm, which proves that the
  // silence before came from the shape and not from a pair that can't report.
  runner->transform()->set_position({-0.5f, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(TraceText(true), "zone.TriggerEnter2D(Runner)");
}

TEST_F(Physics2DTest, FallingPolygonLandsOnPolygonGround) {
  Poly("Ground", {0, -0.5f}, Rect(10, 1));
  GameObject* crate = Poly("Crate", {0, 2}, Rect(1, 1));
  Rigidbody2D* rb = Body(crate);
  struct Landing : Behaviour {
    int enters = 0;
    Collision2D first;
    void OnCollisionEnter2D(const Collision2D& c) override {
      // Copies the first contact for the checks after the run, while the count goes on so that a
      // bounce would show as a second enter.
      if (enters++ == 0) first = c;
    }
  };
  auto* landing = crate->AddComponent<Landing>();
  // The crate's bottom starts at 1.5 and needs about 0.55 s to fall; 100 steps of 0.02 s leave
  // time to settle.
  Steps(100);
  ASSERT_EQ(landing->enters, 1);
  const Collision2D& c = landing->first;
  EXPECT_EQ(c.gameObject()->name(), "Ground");
  // The plain accessors describe the other side, here the ground without a body; those starting
  // with "other" describe the receiver's own side.
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_EQ(c.otherRigidbody(), rb);
  EXPECT_EQ(c.otherCollider(), crate->GetComponent<PolygonCollider2D>());
  ASSERT_GT(c.contactCount(), 0);
  for (const ContactPoint2D& p : c.contacts()) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
  // A fall of 1.5 gives √(2 · 9.81 · 1.5) ≈ 5.42. The sign is positive because the value is the
  // ground's velocity minus the crate's. It has to come from before the step, as the solver has
  // stopped the crate afterwards.
  EXPECT_NEAR(c.relativeVelocity().y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(Physics2DTest, CollisionsNeedADynamicBodyAndHonourLayers) {
  struct Case {
    const char* name;
    RigidbodyType2D a;
    bool ignoreLayers;
    const char* expected;
  };
  // The row with ignored layers has to stay last: the check after the loop expects its setting to
  // be still in force.
  const Case cases[] = {
      {"dynamic", RigidbodyType2D::Dynamic, false, "a.CollisionEnter2D(B)"},
      {"kinematic on static", RigidbodyType2D::Kinematic, false, ""},
      {"ignored layers", RigidbodyType2D::Dynamic, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics2D::IgnoreLayerCollision(0, 9, c.ignoreLayers);
    GameObject* a = Poly("A", {0, 0}, Rect(1, 1));
    Body(a, c.a)->set_gravityScale(0);
    // A's top is at 0.5 and B's bottom at 0.45, so they overlap by 0.05 from the first step
    // without any movement.
    GameObject* b = Poly("B", {0, 0.95f}, Rect(1, 1));
    b->set_layer(9);
    Record(a, "a");
    Steps(1);
    EXPECT_EQ(TraceText(true), c.expected);
    DestroyImmediate(a);
    DestroyImmediate(b);
  }
  // Asked with the layers swapped, since the rule must hold for both orders.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 0));
  Physics2D::IgnoreLayerCollision(0, 9, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
}

TEST_F(Physics2DTest, ContactsReachDisabledComponentsAndTheBodysObjectInCreationOrder) {
  GameObject* zone = Poly("Zone", {0, 0}, Rect(2, 2), true);
  GameObject* player = Make("Player");
  Body(player, RigidbodyType2D::Kinematic);
  GameObject* feet = Make("Feet", player->transform());
  // Feet has no body of its own, so its collider joins the player's; that is why the player's
  // object hears of the contact too.
  feet->AddComponent<CircleCollider2D>();
  // The recorders are added in another order than the one expected below, so the trace can't pass
  // by following the order in which they were added. The zone's collider was created first and
  // reports first; then come the collider's own object and its body's object.
  Record(player, "player");
  Record(feet, "feet")->set_enabled(false);
  Record(zone, "zone");
  Steps(1);
  EXPECT_EQ(TraceText(true),
            "zone.TriggerEnter2D(Feet) feet.TriggerEnter2D(Zone) player.TriggerEnter2D(Zone)");
  // Disabling takes the collider out of the world along with its touching pairs, so the next step
  // has nothing to compare against.
  feet->GetComponent<CircleCollider2D>()->set_enabled(false);
  Steps(1);
  EXPECT_EQ(TraceText(true), "") << "a disabled collider gets no exit";
}

TEST_F(Physics2DTest, RayAndOverlapQueries) {
  Poly("Near", {2, 0}, Rect(1, 1));
  Poly("Trigger", {4, 0}, Rect(1, 1), true);
  Poly("Ignored", {6, 0}, Rect(1, 1))->set_layer(2);
  GameObject* ball = Make("Ball");
  ball->transform()->set_position({8, 0, 0});
  ball->AddComponent<CircleCollider2D>()->set_radius(0.5f);
  // No step has run yet, so the queries must find the colliders where their transforms put them.
  // Near's left side is at 1.5, the expected distance.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider()->name(), "Near");
  EXPECT_NEAR(hit.distance(), 1.5f, 0.02f);
  EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
  std::string names;
  for (const auto& h : Physics2D::RaycastAll({0, 0}, {1, 0})) names += h.collider()->name() + " ";
  // Hits come nearest first; the trigger counts by default and the object on layer 2 is left out.
  EXPECT_EQ(names, "Near Trigger Ball ");
  // The ray ends at 1.0, short of Near's side at 1.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
  EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 0.3f})->name(), "Near");
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr) << "Ignore Raycast is outside the default mask";
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}, Physics2D::AllLayers)->name(), "Ignored");
  // The circle spans x from 1.8 to 8.2 and reaches all four objects, but the default mask drops
  // Ignored.
  EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 3.2f).size(), 3u);
  Physics2D::set_queriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 0.2f), nullptr);
}

TEST_F(Physics2DTest, ManualSimulationWhileAutomaticSteppingIsOff) {
  GameObject* crate = Poly("Crate", {0, 5}, Rect(1, 1));
  Body(crate);
  Physics2D::set_autoSimulation(false);
  Steps(5);
  // Exact equality is meant: with automatic stepping off, the position must not be touched at all.
  EXPECT_EQ(crate->transform()->position().y, 5.0f);
  Physics2D::Simulate(0.1f);
  EXPECT_LT(crate->transform()->position().y, 5.0f);
  Physics2D::set_autoSimulation(true);
  float y = crate->transform()->position().y;
  Steps(1);
  EXPECT_LT(crate->transform()->position().y, y);
}

}  // namespace
}  // namespace engine::testing
