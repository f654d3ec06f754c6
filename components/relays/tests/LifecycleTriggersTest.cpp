// Relays of the object's own life: enable and disable relays with their opposite first-time
// switches, the destroy relay gated by gameplay, the delayed event, and the destroy-time spawner;
// none of them reacts while the application quits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/relays/DestroyTrigger.h"
#include "components/relays/DisableTrigger.h"
#include "components/relays/EnableTrigger.h"
#include "components/relays/InvokeTimedTrigger.h"
#include "components/relays/OnDestroyInstantiate.h"
#include "components/relays/tests/RelaysTestSupport.h"
#include "core/testing/GameSceneTest.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Ref;

// Each test builds a small scene in code, attaches relays, and hooks their events to the shared
// trace or to a counter. It then switches, steps, destroys or quits, and compares what was
// recorded with an expected text or count. Reading the trace with TraceText(true) also empties it,
// so successive checks see just the events since the previous one. Listeners and flags are set
// before the action under test, because a relay on an active object is enabled as soon as it is
// added. The destroy relay has its own game-scene fixture further down, since its gate depends on
// the gameplay manager.
class LifecycleTriggersTest : public engine::testing::EngineTest {};

/// Counts the copies of its template that wake.
class SpawnCounter : public engine::Behaviour {
 public:
  // Static, so the count carries over between tests; a test that reads it first resets it, after
  // the template has been built.
  static inline int woken = 0;
  void Awake() override { ++woken; }
};

// "+" activates the object, "-" deactivates it; the trace shows the events of each switch.
TEST_F(LifecycleTriggersTest, EnableAndDisableRelaysReactByTheirFirstTimeSwitches) {
  // One row drives one relay through the same five switches: on, off, on, off, on.
  struct Case {
    const char* name;
    bool enableRelay;  // else the disable relay
    bool firstSwitch;
    // One token per switch, with the event letter attached: "+ - +E - +E" means the first
    // activation was silent and the next two raised the event.
    const char* expected;
  };
  // The two flags work in opposite directions. Setting the enable flag adds the first enable to
  // the reports, while setting the disable flag limits the reports to the first disable.
  const Case cases[] = {
      {"enable relay skips the first enable", true, false, "+ - +E - +E"},
      {"enable relay with first enable: every enable", true, true, "+E - +E - +E"},
      {"disable relay: every disable", false, false, "+ -D + -D +"},
      {"disable relay with first disable: the first only", false, true, "+ -D + - +"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Make("Door");
    // Deactivated before the relay is added, so its first enable happens inside the loop, once the
    // flag and the listener are in place.
    go->SetActive(false);
    if (c.enableRelay) {
      auto* relay = go->AddComponent<EnableTrigger>();
      relay->TriggerOnFirstEnable = c.firstSwitch;
      TraceOn(relay->OnEnableEvent, "E");
    } else {
      auto* relay = go->AddComponent<DisableTrigger>();
      relay->TriggerOnFirstDisable = c.firstSwitch;
      TraceOn(relay->OnDisableEvent, "D");
    }
    std::string trace;
    for (bool on : {true, false, true, false, true}) {
      go->SetActive(on);
      // Taking and emptying the trace here ties the events to this one switch.
      std::string events = TraceText(true);
      trace += std::string(trace.empty() ? "" : " ") + (on ? "+" : "-") + events;
    }
    EXPECT_EQ(trace, c.expected);
    engine::DestroyImmediate(go);
    // The object is still active after the last switch, so its destruction may raise a disable
    // event; emptying the trace keeps that out of the next row.
    TraceText(true);
  }
}

// The relay's first enable happens inside AddComponent. Switching the component off and on then
// counts as a re-enable, even though the object itself stays active.
TEST_F(LifecycleTriggersTest, EnableRelayOnAnObjectThatStartsActiveWaitsForAReactivation) {
  auto* relay = Make("Door")->AddComponent<EnableTrigger>();
  TraceOn(relay->OnEnableEvent, "E");
  Step();
  EXPECT_EQ(TraceText(), "");
  relay->set_enabled(false);
  relay->set_enabled(true);
  EXPECT_EQ(TraceText(), "E");
}

TEST_F(LifecycleTriggersTest, QuittingSilencesDisableDestroyAndSpawnRelays) {
  int events = 0;
  GameObject* go = Make("Thing");
  go->AddComponent<DisableTrigger>()->OnDisableEvent.AddListener([&events] { ++events; });
  auto* destroy = go->AddComponent<DestroyTrigger>();
  // Opens the gameplay gate, so that quitting is the one thing left that can silence the destroy
  // relay.
  destroy->_allowOnlyInGameplay = false;
  destroy->OnDestroyEvent.AddListener([&events] { ++events; });
  GameObject* puff = engine::CreateTemplate("Puff");
  puff->AddComponent<SpawnCounter>();
  go->AddComponent<OnDestroyInstantiate>()->Prefab = Ref<GameObject>(puff);
  SpawnCounter::woken = 0;
  Step();
  rt->QuitNow();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(SpawnCounter::woken, 0);
  EXPECT_EQ(Problems(), "");
}

// Relies on the relay's defaults: InvokeOnEnable is on and Delay is one second. After 0.9 s
// nothing has fired; after 0.9 + 0.2 = 1.1 s the event has fired once.
TEST_F(LifecycleTriggersTest, DelayedEventRunsAfterItsDelayAndDisablingCancelsEveryPendingOne) {
  auto* relay = Make("Timer")->AddComponent<InvokeTimedTrigger>();  // enabled at once: 1 s scheduled
  TraceOn(relay->Event, "Event");
  StepSeconds(0.9f, 0.1f);
  EXPECT_EQ(TraceText(), "");
  StepSeconds(0.2f, 0.1f);
  EXPECT_EQ(TraceText(true), "Event");
  relay->TriggerDelayedInvokeCustomDelay(0.2f);
  // The second call goes through the type registry by method name, the way a wired call would. Its
  // 0.4 s and the direct call's 0.2 s both end within the 0.5 s stepped next.
  engine::Value delay(0.4f);
  ASSERT_TRUE(engine::TypeRegistry::InvokeMethod(relay, "TriggerDelayedInvokeCustomDelay", &delay).ok);
  StepSeconds(0.5f, 0.1f);
  EXPECT_EQ(TraceText(true), "Event Event") << "several pending calls run side by side";
  relay->TriggerDelayedInvoke();
  relay->TriggerDelayedInvokeCustomDelay(0.3f);
  relay->set_enabled(false);  // cancels both
  // Two seconds outlast both cancelled delays, 1 s and 0.3 s, so a surviving call would show up
  // here.
  StepSeconds(2, 0.1f);
  EXPECT_EQ(TraceText(true), "");
  // Must be cleared before the relay is enabled again, or a new one-second call would fire within
  // the next two seconds.
  relay->InvokeOnEnable = false;
  relay->set_enabled(true);
  StepSeconds(2, 0.1f);
  EXPECT_EQ(TraceText(true), "") << "nothing scheduled without InvokeOnEnable";
  // Raises the event directly, so no step is needed before the check.
  relay->TriggerEventInvoke();
  EXPECT_EQ(TraceText(true), "Event");
}

TEST_F(LifecycleTriggersTest, SpawnerLeavesACopyWhereItsObjectWasWithoutRotationOrParent) {
  GameObject* puff = engine::CreateTemplate("Puff");
  GameObject* parent = Make("Parent");
  // The offset parent separates world from local position: the crate at world x = 3 has local x =
  // -7, so a copy placed by local coordinates would fail the distance check.
  parent->transform()->set_position({10, 0, 0});
  GameObject* go = Make("Crate", parent->transform());
  go->transform()->set_position({3, 4, 5});
  go->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  go->AddComponent<OnDestroyInstantiate>()->Prefab = Ref<GameObject>(puff);
  Make("Empty")->AddComponent<OnDestroyInstantiate>();  // no template: nothing
  engine::Destroy(go);
  engine::Destroy(engine::GameObject::Find("Empty"));
  // Destroy is deferred, so the spawners run during this step and not at the calls above.
  Step();
  std::vector<GameObject*> copies;
  // Matches names that start with "Puff", because a copy's name may carry a suffix, and leaves out
  // the template itself.
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    if (t != puff->transform() && t->name().rfind("Puff", 0) == 0) copies.push_back(t->gameObject());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->transform()->parent(), nullptr);
  EXPECT_TRUE(engine::Vector3::Distance(copies[0]->transform()->position(), {3, 4, 5}) < 1e-4f);
  EXPECT_TRUE(copies[0]->transform()->rotation() == engine::Quaternion::identity());
  EXPECT_EQ(Problems(), "");
}

// A copy made while the old scene is torn down would land in that scene and die with it (with a
// warning); the spawner stays quiet then, and still spawns when its object is destroyed in play.
TEST_F(LifecycleTriggersTest, SpawnerStaysQuietWhileItsSceneIsUnloaded) {
  GameObject* puff = engine::CreateTemplate("Puff");
  puff->AddComponent<SpawnCounter>();
  SpawnCounter::woken = 0;
  // Scene 0 builds a fresh crate with a spawner on each load, and scene 1 is empty. The template
  // is captured by pointer and has to outlive the scene changes, since the second load of scene 0
  // uses it again.
  engine::SceneManager::SetBuildList({{"Field",
                                       [puff] {
                                         GameObject* go = engine::GameObject::Create("Crate");
                                         go->transform()->set_position({1, 2, 3});
                                         go->AddComponent<OnDestroyInstantiate>()->Prefab =
                                             Ref<GameObject>(puff);
                                       },
                                       ""},
                                      {"Next", [] {}, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  Step();
  // Unloads "Field" and takes the crate with it; this is the destruction that must leave no copy.
  engine::SceneManager::LoadSceneImmediate(1);
  Step();
  EXPECT_EQ(SpawnCounter::woken, 0);
  EXPECT_EQ(Problems(), "");
  // The same crate is now destroyed while its scene stays loaded, which proves the earlier zero
  // was not caused by a broken setup.
  engine::SceneManager::LoadSceneImmediate(0);
  engine::Destroy(engine::GameObject::Find("Crate"));
  Step();
  EXPECT_EQ(SpawnCounter::woken, 1);
}

class DestroyTriggerTest : public core_testing::GameSceneTest {
 protected:
  // Set in the constructor, so both settings hold before any test body loads a scene.
  DestroyTriggerTest() {
    traceEvents = false;
    behaviourCount = 0;
  }
};

TEST_F(DestroyTriggerTest, DestroyRelayIsGatedByGameplayUnlessAllowedEverywhere) {
  struct Case {
    const char* name;
    bool load;  // a scene with a gameplay manager
    bool play;
    bool onlyInGameplay;
    const char* expected;
  };
  // Rows two and four share the same menu scene and differ just in the flag, which turns the
  // result from nothing into "Destroyed".
  const Case cases[] = {
      {"in gameplay", true, true, true, "Destroyed"},
      {"in the menu", true, false, true, ""},
      {"no manager at all", false, false, true, ""},
      {"allowed everywhere, in the menu", true, false, false, "Destroyed"},
      {"allowed everywhere, no manager", false, false, false, "Destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts every row afresh; the rows without a manager depend on the previous row's manager
    // being gone.
    Restart();
    if (c.load) Load();
    // Loading alone leaves the game in the menu; this call is what puts it into gameplay.
    if (c.play) manager->GoToSetup();
    auto* relay = Make("Box")->AddComponent<DestroyTrigger>();
    relay->_allowOnlyInGameplay = c.onlyInGameplay;
    TraceOn(relay->OnDestroyEvent, "Destroyed");
    engine::Destroy(relay->gameObject());
    Step();
    EXPECT_EQ(TraceText(true), c.expected);
    EXPECT_EQ(Problems(), "");
  }
}

}  // namespace
}  // namespace relays_testing
