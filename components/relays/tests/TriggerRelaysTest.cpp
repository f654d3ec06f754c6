// Trigger relays between real colliders: a kinematic runner slides through a trigger zone and the
// zone's relays report entry and exit through their layer filters, hand the entry to a receiver,
// or make the runner destroy or despawn itself, also when it goes away inside the callback.
#include <gtest/gtest.h>

#include <string>

#include "components/relays/OnTrigger3DCustomDestroy.h"
#include "components/relays/OnTriggerEnterDespawnDespawnable.h"
#include "components/relays/OnTriggerEnterDispatch.h"
#include "components/relays/OnTriggerEnterOstrelEvent.h"
#include "components/relays/OnTriggerExitOstrelEvent.h"
#include "components/relays/TriggerEnterExitController.h"
#include "components/relays/tests/RelaysTestSupport.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Ref;

// Checks the relay components end to end through physics instead of calling their callbacks by
// hand. A test builds a zone with relays, places runners outside it, runs a step so that
// everything starts apart, then slides the runners in or out and compares the text that listeners
// and helper components wrote to the shared trace. Table-driven tests rebuild their objects for
// each row. The destroying tests also confirm that nothing touches an object that died earlier in
// the same entry.
class TriggerRelaysTest : public RelayPhysicsTest {};

TEST_F(TriggerRelaysTest, EnterAndExitEventsFollowTheLayerFilter) {
  struct Case {
    const char* name;
    bool useLayer;
    int mask;
    const char* expected;
  };
  // The runner is on layer 3, so 1 << 3 is the one mask bit that admits it, and ~(1 << 3) sets
  // every bit except that one. The first row has the same zero mask as the second, which shows
  // that the mask counts only while the filter is on.
  const Case cases[] = {
      {"no filter", false, 0, "Enter Enter(Runner) | Exit Exit(Runner)"},
      {"filter on, empty mask", true, 0, "|"},
      {"runner's layer listed", true, 1 << 3, "Enter Enter(Runner) | Exit Exit(Runner)"},
      {"other layers only", true, ~(1 << 3), "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Zone("Zone");
    auto* enter = zone->AddComponent<OnTriggerEnterOstrelEvent>();
    auto* exit = zone->AddComponent<OnTriggerExitOstrelEvent>();
    enter->UseLayerMaskFilter = exit->UseLayerMaskFilter = c.useLayer;
    enter->LayerMaskFilter = exit->LayerMaskFilter = c.mask;
    TraceOn(enter->OnTriggerEnterEvent, "Enter");
    enter->OnTriggerEnterColliderEvent.AddListener(
        [](engine::Collider* o) { Trace("Enter(" + o->name() + ")"); }, Key(1));
    TraceOn(exit->OnTriggerExitEvent, "Exit");
    exit->OnTriggerExitColliderEvent.AddListener(
        [](engine::Collider* o) { Trace("Exit(" + o->name() + ")"); }, Key(2));
    GameObject* runner = Runner("Runner", -4, 3);
    Steps(1);
    MoveTo(runner, 0);
    MoveTo(runner, 0.2f);  // staying inside reports nothing
    // The bar separates what happened inside from what happened on leaving, so an exit raised too
    // early would land on the wrong side. When the filter rejects the runner, the bar is all that
    // remains.
    Trace("|");
    MoveTo(runner, 4);
    // A second move outside the zone must not add another exit.
    MoveTo(runner, 6);
    EXPECT_EQ(TraceText(true), c.expected);
    // Both objects go before the next row, so its trace comes from one zone and one runner only.
    engine::DestroyImmediate(runner);
    engine::DestroyImmediate(zone);
  }
}

TEST_F(TriggerRelaysTest, EnterExitControllerRaisesBothCodeEventsForEveryCollider) {
  GameObject* zone = Zone("Zone");
  auto* relay = zone->AddComponent<TriggerEnterExitController>();
  relay->OnTriggerEnterEvent.AddListener([](engine::Collider* o) { Trace("in(" + o->name() + ")"); }, Key(3));
  relay->OnTriggerExitEvent.AddListener([](engine::Collider* o) { Trace("out(" + o->name() + ")"); }, Key(4));
  GameObject* a = Runner("A", -4, 5);
  GameObject* b = Runner("B", -8, 9);
  Steps(1);
  // B enters while A is still inside and A leaves while B stays, so each collider needs its own
  // entry and exit. The runners are on layers 5 and 9, and both are reported.
  MoveTo(a, 0);
  MoveTo(b, 0);
  MoveTo(a, 4);
  MoveTo(b, 4);
  EXPECT_EQ(TraceText(), "in(A) in(B) out(A) out(B)");
}

TEST_F(TriggerRelaysTest, DispatchHandsPassingEntriesToTheReceiverOnAParent) {
  struct Case {
    const char* name;
    bool useLayer;
    int mask;
    const char* expected;
  };
  const Case cases[] = {
      {"no filter", false, 0, "recv.Trigger(Runner)"},
      {"runner's layer listed", true, 1 << 3, "recv.Trigger(Runner)"},
      {"empty mask", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = Make("Holder");
    holder->AddComponent<TriggerReceiver>();
    GameObject* zone = Zone("Zone");
    // The parent link and the receiver must exist before the relay is added: without a receiver
    // the relay is already disabled when AddComponent returns, as the next test shows.
    zone->transform()->SetParent(holder->transform());
    auto* relay = zone->AddComponent<OnTriggerEnterDispatch>();
    relay->UseLayerMaskFilter = c.useLayer;
    relay->LayerMaskFilter = c.mask;
    GameObject* runner = Runner("Runner", -4, 3);
    Steps(1);
    MoveTo(runner, 0);
    MoveTo(runner, 4);
    EXPECT_EQ(TraceText(true), c.expected);
    engine::DestroyImmediate(runner);
    // The zone is a child of the holder and goes with it.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(TriggerRelaysTest, DispatchWithoutReceiverDisablesItself) {
  GameObject* zone = Zone("Zone");
  auto* relay = zone->AddComponent<OnTriggerEnterDispatch>();
  // Checked before any physics step, so the relay has switched itself off while being added and
  // not on the first entry.
  EXPECT_FALSE(relay->enabled());
  GameObject* runner = Runner("Runner", -4);
  Steps(1);
  MoveTo(runner, 0);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

// The runner's root implements the destroy call and removes itself at once, inside the callback.
TEST_F(TriggerRelaysTest, CustomDestroyReachesTheEnteringObjectsParentWhichMayDestroyItselfAtOnce) {
  GameObject* zone = Zone("Zone");
  zone->AddComponent<OnTrigger3DCustomDestroy>();
  auto* later = zone->AddComponent<TriggerEnterExitController>();  // runs after the destroyer
  later->OnTriggerEnterEvent.AddListener([](engine::Collider* o) { Trace("later(" + o->name() + ")"); },
                                         Key(5));
  GameObject* car = Make("Car");
  car->AddComponent<SelfDestroyer>();
  GameObject* runner = Runner("Runner", -4);
  runner->transform()->SetParent(car->transform());
  GameObject* plain = Runner("Plain", -8);  // nothing to call: left alone
  // The refs turn false once their object is destroyed, so they can be tested after the move, when
  // the raw car pointer may no longer be used.
  Ref<GameObject> carRef(car), plainRef(plain);
  Steps(1);
  MoveTo(runner, 0);
  EXPECT_FALSE(carRef);
  // No "later(Runner)" follows: the second relay on the zone is not told about a collider that the
  // first one's call has just destroyed.
  EXPECT_EQ(TraceText(true), "Car.CustomDestroy(false)");
  MoveTo(plain, 0);
  EXPECT_TRUE(plainRef);
  // The second relay does report the plain runner, so its silence before came from the destroyed
  // collider and not from a relay that never fires.
  EXPECT_EQ(TraceText(true), "later(Plain)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(TriggerRelaysTest, DespawnTriggerCallsTheSpawnersActionThroughTheDespawnable) {
  GameObject* zone = Zone("Zone");
  zone->AddComponent<OnTriggerEnterDespawnDespawnable>();
  GameObject* runner = Runner("Runner", -4);
  auto* despawnable = runner->AddComponent<DespawnableObject>();
  despawnable->Setup([](GameObject* go) {
    Trace("despawned(" + go->name() + ")");
    // Deactivating instead of destroying keeps the runner valid for the activeSelf check below.
    go->SetActive(false);
  });
  GameObject* plain = Runner("Plain", -8);
  Steps(1);
  MoveTo(runner, 0);
  EXPECT_FALSE(runner->activeSelf());
  MoveTo(plain, 0);
  // The plain runner has no DespawnableObject, so its entry leaves no text.
  EXPECT_EQ(TraceText(), "Runner.ExecuteDespawn despawned(Runner)");
}

// A wired listener that destroys the entering object: the code event is not handed a dead collider.
TEST_F(TriggerRelaysTest, EnterRelaySkipsItsCodeEventWhenTheWiredListenerDestroyedTheCollider) {
  GameObject* zone = Zone("Zone");
  auto* relay = zone->AddComponent<OnTriggerEnterOstrelEvent>();
  GameObject* runner = Runner("Runner", -4);
  // This event passes no collider, so the listener captures the runner. Destroying it here leaves
  // the relay with a dead collider between its two events.
  relay->OnTriggerEnterEvent.AddListener([runner] {
    Trace("Enter");
    engine::DestroyImmediate(runner);
  });
  relay->OnTriggerEnterColliderEvent.AddListener(
      [](engine::Collider* o) { Trace("Enter(" + o->name() + ")"); }, Key(6));
  Steps(1);
  MoveTo(runner, 0);
  // Extra steps give a delayed second event or a late problem the chance to show up before the
  // checks.
  Steps(2);
  EXPECT_EQ(TraceText(), "Enter");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace relays_testing
