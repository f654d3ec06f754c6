// Collision relays between real bodies: a crate resting on a floor reports its collision to the
// event relay (layer and ID filters, first-contact events), the stay relay, the dispatcher to a
// receiver, the self-destroyer and the body's code events; listeners that destroy objects mid-report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "components/relays/OnCollisionDestroy.h"
#include "components/relays/OnCollisionEnterOstrelEvent.h"
#include "components/relays/OnCollisionEnterStayDispatch.h"
#include "components/relays/OnCollisionStayEffect.h"
#include "components/relays/RigidbodyCollisionTriggerController.h"
#include "components/relays/tests/RelaysTestSupport.h"
#include "core/registries/CustomTags.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Ref;

// The crate's first contact lies on the floor (y = 0) at one of its bottom corners; only the height
// is traced, and the corner is checked to lie under the crate.
std::string Point(const engine::Vector3& p) {
  EXPECT_LE(std::fabs(p.x), 0.55f);
  char text[32];
  // One decimal absorbs small contact errors: a height of -0.03 becomes -0.3, rounds to -0.0, and
  // adding +0.0f makes it 0.0, so the text reads (y=0.0).
  std::snprintf(text, sizeof text, "(y=%.1f)", std::round(p.y * 10) / 10 + 0.0f);  // no "-0.0"
  return text;
}

// Each test builds a floor and a crate, lets physics run a few steps and compares the collected
// trace as one string. That checks which events came, how often and in which order at once.
class CollisionRelaysTest : public RelayPhysicsTest {
 protected:
  // Listens to all five events of the relay. The order of the calls here does not make the order
  // of the trace; that comes from the order in which the relay raises its events.
  void TraceAll(OnCollisionEnterOstrelEvent* relay) {
    TraceOn(relay->OnFirstCollisionEnterEvent, "First");
    relay->OnFirstCollisionEnterPositionEvent.AddListener(
        [](engine::Vector3 p) { Trace("FirstAt" + Point(p)); });
    TraceOn(relay->OnCollisionEnterEvent, "Enter");
    relay->OnCollisionEnterPositionEvent.AddListener([](engine::Vector3 p) { Trace("At" + Point(p)); });
    relay->OnCollisionEnterEventCollision.AddListener(
        [](const engine::Collision& c) { Trace("Collision(" + c.gameObject()->name() + ")"); }, Key(1));
  }
};

// The full trace of a first contact. It also pins the order: the two first-contact events, then
// the two regular ones, then the one that carries the report.
constexpr const char* kAllEvents = "First FirstAt(y=0.0) Enter At(y=0.0) Collision(Floor)";

// Runs one landing per filter setup. With both filters on, a failing layer is enough to silence
// the relay even though the ID is listed.
TEST_F(CollisionRelaysTest, EnterEventsPassLayerAndCustomIDFilters) {
  struct Case {
    const char* name;
    bool useLayer;
    // One bit per layer: the floor cases use 1 << 8, and ~(1 << 8) lists every layer except that
    // one.
    int mask;
    bool useID;
    const char* floorParentID;  // nullptr: no CustomID above the floor
    std::vector<std::string> ids;
    const char* expected;
  };
  const Case cases[] = {
      {"no filter", false, 0, false, nullptr, {}, kAllEvents},
      {"layer filter on, empty mask", true, 0, false, nullptr, {}, ""},
      {"layer filter on, floor layer in mask", true, 1 << 8, false, nullptr, {}, kAllEvents},
      {"layer filter on, other layers only", true, ~(1 << 8), false, nullptr, {}, ""},
      {"ID filter, parent ID listed", false, 0, true, "Ground", {"Wall", "Ground"}, kAllEvents},
      {"ID filter, parent ID not listed", false, 0, true, "Lava", {"Ground"}, ""},
      {"ID filter, no CustomID at all", false, 0, true, nullptr, {"Ground"}, ""},
      {"both filters, layer fails", true, 1 << 3, true, "Ground", {"Ground"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = Make("FloorRoot");
    // The ID sits on the floor's parent, not on the floor itself, so the listed-ID case passes
    // only if the filter also looks above the object that was hit.
    if (c.floorParentID) root->AddComponent<CustomID>()->ID = c.floorParentID;
    GameObject* floor = Floor();
    floor->transform()->SetParent(root->transform());
    GameObject* crate = Crate("Crate");
    auto* relay = crate->AddComponent<OnCollisionEnterOstrelEvent>();
    // The filters are set after the component is added but before the first step, so they are in
    // place when the contact begins.
    relay->UseLayerMaskFilter = c.useLayer;
    relay->LayerMaskFilter = c.mask;
    relay->UseCustomIDFilter = c.useID;
    relay->CustomIDList = c.ids;
    TraceAll(relay);
    Steps(3);  // one enter, then stays the relay ignores
    EXPECT_EQ(TraceText(true), c.expected);
    // A collision that was filtered out must not use up the first-contact events, so the flag may
    // be set only in cases that expect a trace.
    EXPECT_EQ(relay->_didInvokeFirstCollisionEnter, std::string(c.expected) != "");
    engine::DestroyImmediate(crate);
    // The floor is a child of the root and goes with it, which leaves nothing for the next case's
    // crate to touch.
    engine::DestroyImmediate(root);
  }
  EXPECT_EQ(Problems(), "");
}

// Lands the same crate three times. The first landing gives the full trace, the two later ones
// only the regular events, because the relay's first-contact flag stays set.
TEST_F(CollisionRelaysTest, FirstEventsComeOncePerLifeAndAreNeverReset) {
  Floor();
  GameObject* crate = Crate("Crate");
  auto* relay = crate->AddComponent<OnCollisionEnterOstrelEvent>();
  TraceAll(relay);
  Steps(1);
  EXPECT_EQ(TraceText(true), kAllEvents);
  for (int bounce = 0; bounce < 2; ++bounce) {
    // The lift ends the contact, so the landing counts as a new collision start and not as a stay.
    crate->GetComponent<engine::Rigidbody>()->set_position({0, 0.8f, 0});
    Steps(40);  // lifted clear, falls back
    EXPECT_EQ(TraceText(true), "Enter At(y=0.0) Collision(Floor)");
  }
}

// Three steps make one start and two stays. The relay ignores the start and raises its plain event
// and then the one with the report for each stay, hence four words in the trace.
TEST_F(CollisionRelaysTest, StayEffectRaisesBothEventsEveryStepOfALastingCollision) {
  struct Case {
    const char* name;
    bool useLayer;
    int mask;
    const char* expected;
  };
  // The first case has mask 0 but the filter off, so the mask must not matter there; the last has
  // the same mask with the filter on and stays silent.
  const Case cases[] = {
      {"no filter", false, 0, "Stay Stay(Floor) Stay Stay(Floor)"},
      {"floor layer listed", true, 1 << 8, "Stay Stay(Floor) Stay Stay(Floor)"},
      {"empty mask", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    GameObject* crate = Crate("Crate");
    auto* relay = crate->AddComponent<OnCollisionStayEffect>();
    relay->UseLayerMaskFilter = c.useLayer;
    relay->LayerMaskFilter = c.mask;
    TraceOn(relay->OnCollisionStayEvent, "Stay");
    relay->OnCollisionStayEventCollision.AddListener(
        [](const engine::Collision& col) { Trace("Stay(" + col.gameObject()->name() + ")"); }, Key(2));
    Steps(3);  // step 1 begins the contact, steps 2 and 3 continue it
    EXPECT_EQ(TraceText(true), c.expected);
    engine::DestroyImmediate(crate);
    engine::DestroyImmediate(floor);
  }
}

// Puts the receiver on a parent of the crate and counts the calls that reach it for each mix of
// switches.
TEST_F(CollisionRelaysTest, DispatchHandsEnterAndStayToTheReceiverAboveIt) {
  struct Case {
    const char* name;
    bool enter;
    bool stay;
    bool useLayer;
    int mask;
    // Three steps give one enter and two stays: both switches on make 1 + 2 = 3 calls, enter alone
    // 1, stay alone 2.
    int expectedCalls;
  };
  const Case cases[] = {
      {"enter and stay", true, true, false, 0, 3},
      {"enter only", true, false, false, 0, 1},
      {"stay only", false, true, false, 0, 2},
      {"layer filter with empty mask", true, true, true, 0, 0},
      {"layer filter listing the floor", true, true, true, 1 << 8, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    GameObject* holder = Make("Holder");
    holder->AddComponent<CollisionReceiver>();
    GameObject* crate = Crate("Crate");
    // The parent must be set before the relay is added, because the relay looks for its receiver
    // when it is enabled and would find none on a crate without a parent.
    crate->transform()->SetParent(holder->transform());
    auto* relay = crate->AddComponent<OnCollisionEnterStayDispatch>();
    relay->InvokeEnter = c.enter;
    relay->InvokeStay = c.stay;
    relay->UseLayerMaskFilter = c.useLayer;
    relay->LayerMaskFilter = c.mask;
    // Checked before any step, which shows that the lookup does not wait for the first collision.
    EXPECT_TRUE(relay->Receiver);
    Steps(3);
    std::string expected;
    // Joins the repeated word with single spaces and none in front, to match the trace; zero calls
    // leave an empty string.
    for (int i = 0; i < c.expectedCalls; ++i) expected += std::string(i ? " " : "") + "recv.Collision(Floor)";
    EXPECT_EQ(TraceText(true), expected);
    // Takes the crate along, since it is a child of the holder.
    engine::DestroyImmediate(holder);
    engine::DestroyImmediate(floor);
  }
}

// Covers a relay that finds no receiver: it switches itself off, and a receiver added afterwards
// goes unnoticed until the relay is enabled again.
TEST_F(CollisionRelaysTest, DispatchWithoutReceiverDisablesItselfAndNeverReports) {
  Floor();
  GameObject* crate = Crate("Crate");
  auto* relay = crate->AddComponent<OnCollisionEnterStayDispatch>();
  EXPECT_FALSE(relay->enabled());
  Steps(3);
  crate->AddComponent<CollisionReceiver>();  // too late: looked up only when enabled
  Steps(2);
  EXPECT_EQ(TraceText(), "");
  // Enabling repeats the lookup, which now succeeds. The receiver sits on the crate itself, so the
  // search includes the relay's own object and not only its parents.
  relay->set_enabled(true);
  EXPECT_TRUE(relay->Receiver);
  // The contact has lasted since the start, so this step brings a stay and with it exactly one
  // call.
  Steps(1);
  EXPECT_EQ(TraceText(), "recv.Collision(Floor)");
}

// Checks the two stages of the relay: the event comes in the step of the collision, the
// destruction one step later.
TEST_F(CollisionRelaysTest, DestroyRelayDestroysItsObjectOneFrameAfterAPassingCollision) {
  struct Case {
    const char* name;
    bool useLayer;
    int mask;
    bool destroyed;
  };
  const Case cases[] = {
      {"default: every layer", false, -1, true},
      {"filter on, floor layer listed", true, 1 << 8, true},
      {"filter on, floor layer missing", true, ~(1 << 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    GameObject* crate = Crate("Crate");
    auto* relay = crate->AddComponent<OnCollisionDestroy>();
    // All bits set, so the component lists every layer by default.
    EXPECT_EQ(relay->LayerMask.value, -1);
    relay->UseLayerMaskFilter = c.useLayer;
    relay->LayerMask = c.mask;
    TraceOn(relay->OnBeforeDestroy, "BeforeDestroy");
    // The reference turns false once the object is destroyed, which the raw pointer could not
    // tell.
    Ref<GameObject> ref(crate);
    Steps(1);
    EXPECT_EQ(TraceText(true), c.destroyed ? "BeforeDestroy" : "");
    EXPECT_TRUE(ref) << "still there in the frame of the collision";
    Steps(1);
    EXPECT_EQ(static_cast<bool>(ref), !c.destroyed);
    EXPECT_EQ(TraceText(true), "") << "stays do not count";
    // Only the case whose layer is missing from the mask still has its crate here; destroying it
    // through the raw pointer in the other cases would touch an object that is gone.
    if (ref) engine::DestroyImmediate(crate);
    engine::DestroyImmediate(floor);
  }
}

// A listener that switches the object off would leave the one-frame routine nowhere to run.
TEST_F(CollisionRelaysTest, DestroyRelayStillDestroysAnObjectItsListenerDeactivated) {
  Floor();
  GameObject* crate = Crate("Crate");
  auto* relay = crate->AddComponent<OnCollisionDestroy>();
  relay->OnBeforeDestroy.AddListener([crate] { crate->SetActive(false); });
  Ref<GameObject> ref(crate);
  // One step for the collision and one for the delayed destruction, which must come although the
  // object is inactive by then.
  Steps(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Problems(), "");
}

// Lets the crate meet a solid floor and a trigger zone in the same run, on different layers, so
// each mask can let through one, the other or both.
TEST_F(CollisionRelaysTest, BodyControllerRaisesCollisionAndTriggerCodeEventsThroughItsMask) {
  struct Case {
    const char* name;
    bool useMask;
    int mask;
    const char* expected;
  };
  const Case cases[] = {
      {"default: every layer", false, 0, "Collision(Floor) Trigger(Zone)"},
      {"mask with the zone's layer only", true, 1 << 4, "Trigger(Zone)"},
      {"mask with the floor's layer only", true, 1 << 8, "Collision(Floor)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    // The zone is a cube of side 3 around (0, 0.5, 0), so it reaches from y = -1 to y = 2 and the
    // crate needs no move to enter it.
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, true);
    zone->set_layer(4);
    GameObject* crate = Crate("Crate");
    auto* relay = crate->AddComponent<RigidbodyCollisionTriggerController>();
    EXPECT_EQ(relay->Mask.value, -1);
    // The default case leaves both settings as the component made them; the 0 in its row is not
    // applied.
    if (c.useMask) {
      relay->UseLayerMask = true;
      relay->Mask = c.mask;
    }
    relay->OnCollisionEnterEvent.AddListener(
        [](const engine::Collision& col) { Trace("Collision(" + col.gameObject()->name() + ")"); }, Key(3));
    relay->OnTriggerEnterEvent.AddListener([](engine::Collider* o) { Trace("Trigger(" + o->name() + ")"); },
                                           Key(4));
    // The later steps only continue the contacts, so each event may appear just once.
    Steps(3);
    EXPECT_EQ(TraceText(true), c.expected);
    engine::DestroyImmediate(crate);
    engine::DestroyImmediate(zone);
    engine::DestroyImmediate(floor);
  }
}

// Listeners may destroy the relay's object or the other object at once; the relay stops raising.
TEST_F(CollisionRelaysTest, ListenerDestroyingObjectsMidReportEndsTheReportCleanly) {
  struct Case {
    const char* name;
    bool destroyFloor;  // else the crate (the relay's own object)
    const char* expected;
  };
  const Case cases[] = {
      {"relay's object destroyed in the first event", false, "First"},
      {"other object destroyed in the first event", true,
       "First FirstAt(y=0.0) Enter At(y=0.0) Collision(destroyed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor();
    GameObject* crate = Crate("Crate");
    // Destroying the crate takes the relay with it, so the trace must end after "First";
    // destroying the floor leaves the relay alive.
    GameObject* victim = c.destroyFloor ? floor : crate;
    Ref<GameObject> floorRef(floor), crateRef(crate);
    auto* relay = crate->AddComponent<OnCollisionEnterOstrelEvent>();
    relay->OnFirstCollisionEnterEvent.AddListener([victim] {
      Trace("First");
      engine::DestroyImmediate(victim);
    });
    relay->OnFirstCollisionEnterPositionEvent.AddListener(
        [](engine::Vector3 p) { Trace("FirstAt" + Point(p)); });
    TraceOn(relay->OnCollisionEnterEvent, "Enter");
    relay->OnCollisionEnterPositionEvent.AddListener([](engine::Vector3 p) { Trace("At" + Point(p)); });
    relay->OnCollisionEnterEventCollision.AddListener(
        [](const engine::Collision& col) {
          // Must be asked before the name is read: in the floor case the collider was destroyed by
          // the earlier listener and is null here.
          Trace(std::string("Collision(") + (col.collider() ? col.collider()->name() : "destroyed") + ")");
        },
        Key(5));
    Steps(3);
    EXPECT_EQ(TraceText(true), c.expected);
    EXPECT_EQ(Problems(), "");
    // One of the two objects is already gone, and which one depends on the case, so the cleanup
    // goes through the references and not the raw pointers.
    if (crateRef) engine::DestroyImmediate(crateRef.get());
    if (floorRef) engine::DestroyImmediate(floorRef.get());
  }
}

}  // namespace
}  // namespace relays_testing
