// Health: the order of events for changes, hurts and death; the tick zone over physics steps;
// the one-shot trigger once ever or once per entity, behind its tag filter.
#include <gtest/gtest.h>

#include <string>

#include "components/health/HealthChangeOverTime.h"
#include "components/health/HealthEntityController.h"
#include "components/health/TriggerChangeHealthEffect.h"
#include "components/relays/tests/RelaysTestSupport.h"

namespace {

using engine::GameObject;
using relays_testing::Trace;
using relays_testing::TraceOn;
using relays_testing::TraceText;

// Drives the health components through real physics steps and compares health values, tracked
// counts and a text trace of the events. Entity() builds a health component whose events each
// write a word to the trace, so one string comparison checks both which events fired and their
// order. Tests set fields before the first step, because Start reads the initial health there, and
// read the trace once beforehand where start events would get in the way.
class HealthTest : public relays_testing::RelayPhysicsTest {
 protected:
  // Health is still 0 when this returns; it is filled by Start on a later step.
  HealthEntityController* Entity(GameObject* go, float initial) {
    auto* h = go->AddComponent<HealthEntityController>();
    h->_initialHealth = initial;
    TraceOn(h->OnNegativeHealthChangePrevented, "Prevented");
    TraceOn(h->OnHealthChangedNotDead, "Hurt");
    TraceOn(h->OnHealthChanged, "Changed");
    TraceOn(h->OnDied, "Died");
    h->OnCurrentHealthChanged.AddListener(
        [](float c, float i) { Trace("Current(" + Num(c) + "," + Num(i) + ")"); }, relays_testing::Key(7));
    return h;
  }
  // Drops the fraction so that 3 prints as "3" and not "3.000000". Traced health values therefore
  // need to be whole numbers to be told apart.
  static std::string Num(float v) {
    std::string s = std::to_string(static_cast<int>(v));
    return s;
  }
};

// Each operation ends with a bar in the trace, so an operation that raises nothing shows as an
// empty stretch between two bars. In the first case 3 - 1 = 2 is a hurt, 2 - 5 is clamped to 0 and
// is a death, and the last -1 leaves only its bar.
TEST_F(HealthTest, EventSequences) {
  struct Op {
    char kind;  // c = ChangeHealth, d = Die, l = lock decreases
    float value;
  };
  struct Case {
    const char* name;
    float initial;
    std::vector<Op> ops;
    const char* expected;
    float finalHealth;
  };
  // In the healing case 2 + 10 is clamped to 3. In the refused case Die passes -3 to ChangeHealth,
  // which raises only the prevented event and leaves the health at 3.
  const Case cases[] = {
      {"hurt, kill, dead takes nothing",
       3,
       {{'c', -1}, {'c', -5}, {'c', -1}},
       "Changed Current(3,3) | Changed Current(2,3) Hurt | Changed Current(0,3) Died | |",
       0},
      {"heal clamps to the maximum, no hurt",
       3,
       {{'c', -1}, {'c', 10}},
       "Changed Current(3,3) | Changed Current(2,3) Hurt | Changed Current(3,3) |",
       3},
      {"die on a dead entity is silent",
       3,
       {{'d', 0}, {'d', 0}},
       "Changed Current(3,3) | Changed Current(0,3) Died | |",
       0},
      {"die with decreases refused", 3, {{'l', 0}, {'d', 0}}, "Changed Current(3,3) | | Prevented |", 3},
      {"initial 0 dies at start", 0, {}, "Changed Current(0,0) Died |", 0},
      {"a heal brings a dead entity back without hurt or death",
       2,
       {{'c', -2}, {'c', 1}},
       "Changed Current(2,2) | Changed Current(0,2) Died | Changed Current(1,2) |",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Make("Hero");
    auto* h = Entity(go, c.initial);
    Step();  // Start fills the entity
    Trace("|");
    for (const Op& op : c.ops) {
      if (op.kind == 'c') h->ChangeHealth(op.value);
      if (op.kind == 'd') h->Die();
      if (op.kind == 'l') h->SetCanChangeHealth(false);
      Trace("|");
    }
    // Passing true also empties the trace, so the next case starts from nothing.
    EXPECT_EQ(TraceText(true), c.expected);
    EXPECT_FLOAT_EQ(h->CurrentHealth(), c.finalHealth);
    EXPECT_EQ(h->IsAlive(), c.finalHealth > 0);
    engine::DestroyImmediate(go);
  }
}

// Follows one entity from 4 down to 0: one change on entry, then three ticks of six steps each.
TEST_F(HealthTest, TickZoneChangesOnEntryAndEveryIntervalOverFixedSteps) {
  GameObject* zone = Zone("Zone");
  auto* ticker = zone->AddComponent<HealthChangeOverTime>();
  ticker->_healthChangePerTick = -1;
  ticker->_delayPerTick = 0.1f;
  GameObject* runner = Runner("Runner", -4);
  auto* h = Entity(runner, 4);
  Steps(1);
  // Discards the events raised by Start, so the later comparison begins with the entry.
  TraceText(true);
  MoveTo(runner, 0);  // entry: 3 left
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 3);
  EXPECT_EQ(ticker->TrackedCount(), 1u);
  // 0.1 s at 0.02 s steps: the delay reaches 0 after five steps and goes below on the sixth.
  Steps(5);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 3);
  Steps(1);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 2);
  // Two more intervals of six steps: 2 to 1, then 1 to 0.
  Steps(12);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 0);
  EXPECT_EQ(TraceText(true),
            "Changed Current(3,4) Hurt Changed Current(2,4) Hurt Changed Current(1,4) Hurt "
            "Changed Current(0,4) Died");
  Steps(10);  // dead: offered a change every step, which a decrease ignores
  EXPECT_EQ(TraceText(true), "");
  // Death did not remove the entry; leaving the zone does.
  MoveTo(runner, 6);
  EXPECT_EQ(ticker->TrackedCount(), 0u);
}

// Healing at full health is clamped back to 2 but still counts as an applied change, which makes
// the ticks visible in the trace.
TEST_F(HealthTest, TickZoneHealsAndDropsDestroyedEntities) {
  GameObject* zone = Zone("Zone");
  auto* ticker = zone->AddComponent<HealthChangeOverTime>();
  ticker->_healthChangePerTick = 1;
  ticker->_delayPerTick = 0.05f;
  GameObject* runner = Runner("Runner", -4);
  auto* h = Entity(runner, 2);
  Steps(1);
  TraceText(true);
  MoveTo(runner, 0);
  // The delay goes from 0.05 to 0.03 to 0.01 and falls below 0 on the third step, giving one tick
  // besides the entry change.
  Steps(3);  // full health: change events are still raised at every tick
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 2);
  EXPECT_EQ(TraceText(true), "Changed Current(2,2) Changed Current(2,2)");
  // The entity goes away while tracked, so the next pass has to find the empty reference and erase
  // its entry.
  engine::DestroyImmediate(runner);
  Steps(1);
  EXPECT_EQ(ticker->TrackedCount(), 0u);
}

// A filtered collider resolves to no entity, so it gets neither the entry change nor a place in
// the map.
TEST_F(HealthTest, TickZoneLayerMaskSkipsOtherLayers) {
  GameObject* zone = Zone("Zone");
  auto* ticker = zone->AddComponent<HealthChangeOverTime>();
  ticker->_useLayerMask = true;
  ticker->_layerMask = 1 << 4;
  GameObject* runner = Runner("Runner", -4, 3);
  auto* h = Entity(runner, 5);
  Steps(1);
  MoveTo(runner, 0);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 5);
  EXPECT_EQ(ticker->TrackedCount(), 0u);
}

// Entity A enters, then B, then A again. Once ever, only A's first entry counts. Once per entity,
// both drop to 9 and A's return is refused by the stored ID. With the tag filter A is refused both
// times and only B changes.
TEST_F(HealthTest, OneShotTriggerOnceEverOrOncePerEntityWithTagFilter) {
  struct Case {
    const char* name;
    bool onlyOnce;
    bool needTag;
    float expectA, expectB;
    int changes;
  };
  const Case cases[] = {
      {"once ever", true, false, 9, 10, 1},
      {"once per entity", false, false, 9, 9, 2},
      {"tag filter: only the tagged entity", false, true, 10, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Zone("Zone");
    auto* trigger = zone->AddComponent<TriggerChangeHealthEffect>();
    trigger->_healthChange = -1;
    trigger->_canOnlyBeTriggeredOnce = c.onlyOnce;
    trigger->_triggerColliderShouldHaveTag = c.needTag;
    int changes = 0;
    trigger->OnHealthChange.AddListener([&changes] { ++changes; });
    GameObject* a = Runner("A", -4);
    GameObject* b = Runner("B", -8);
    b->set_tag("Player");
    auto* ha = a->AddComponent<HealthEntityController>();
    auto* hb = b->AddComponent<HealthEntityController>();
    ha->_initialHealth = hb->_initialHealth = 10;
    Steps(1);
    MoveTo(a, 0);
    MoveTo(b, 0);
    MoveTo(a, 4);
    MoveTo(a, 0);  // re-entry of an entity already changed
    EXPECT_FLOAT_EQ(ha->CurrentHealth(), c.expectA);
    EXPECT_FLOAT_EQ(hb->CurrentHealth(), c.expectB);
    EXPECT_EQ(changes, c.changes);
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
    // The zone's listener refers to the local counter, so the zone is removed before that counter
    // goes out of scope.
    engine::DestroyImmediate(zone);
  }
}

// The health sits on the root while the runner is its child, so the change from 5 to 3 proves the
// parent search.
TEST_F(HealthTest, OneShotTriggerFindsTheEntityOnAParentAndCanDestroyItself) {
  GameObject* zone = Zone("Zone");
  auto* trigger = zone->AddComponent<TriggerChangeHealthEffect>();
  trigger->_healthChange = -2;
  trigger->_canDestroy = true;
  engine::Ref<GameObject> zoneRef(zone);
  GameObject* root = Make("Root");
  auto* h = root->AddComponent<HealthEntityController>();
  h->_initialHealth = 5;
  GameObject* runner = Runner("Child", -4);
  runner->transform()->SetParent(root->transform());
  Steps(1);
  MoveTo(runner, 0);
  Steps(1);
  EXPECT_FLOAT_EQ(h->CurrentHealth(), 3);
  // The reference tests false once its object is gone, so destruction can be checked without
  // touching the object itself.
  EXPECT_FALSE(zoneRef);
}

}  // namespace
