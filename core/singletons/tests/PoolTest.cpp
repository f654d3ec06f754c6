// The object pool: spawn/despawn sequences and their messages, reuse, silent despawns, destroyed
// parked instances, inactive templates, the pool created on first use, and double despawns.
#include "core/singletons/Pool.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

}  // namespace

/// Receives the pool's messages and traces them with its object's name.
class PoolTestReceiver : public engine::Behaviour {
 public:
  void OnSpawned() { Trace("OnSpawned"); }
  void OnDespawned() { Trace("OnDespawned"); }
  void OnDespawnedSilent() { Trace("OnDespawnedSilent"); }
};

// The pool names its messages by string, so these names must match the ones it sends; otherwise
// the trace would stay empty.
ENGINE_REGISTER_TYPE(PoolTestReceiver) {
  type.Base<engine::Behaviour>();
  type.Method("OnSpawned", &PoolTestReceiver::OnSpawned);
  type.Method("OnDespawned", &PoolTestReceiver::OnDespawned);
  type.Method("OnDespawnedSilent", &PoolTestReceiver::OnDespawnedSilent);
}

namespace {

// Gives each test a fresh template "Coin", the name under which the pool files its record, and an
// empty trace.
class PoolTest : public engine::testing::EngineTest {
 protected:
  engine::Transform* prefab = nullptr;
  void SetUp() override {
    GameObject* root = engine::CreateTemplate("Coin");
    // The receiver sits on a child, so a traced message also proves that the pool's messages reach
    // below the root of an instance.
    GameObject* child = GameObject::Create("Shine", root->transform());
    child->AddComponent<PoolTestReceiver>();
    prefab = root->transform();
    // Reading with `true` also empties the trace, so each later read shows only what happened
    // since the one before.
    TraceText(true);
  }
};

TEST_F(PoolTest, FirstUseCreatesThePoolObject) {
  // Checked before `Instance` is called, to show that the object found afterwards was made by that
  // call.
  EXPECT_EQ(GameObject::Find("Pool"), nullptr);
  engine::Ref<Pool> pool = Pool::Instance();
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->gameObject()->name(), "Pool");
  // A second call must give the cached pool, not make another object.
  EXPECT_EQ(Pool::Instance(), pool);
  engine::Transform* instance = pool->Spawn(prefab);
  EXPECT_EQ(instance->parent(), pool->transform());
  EXPECT_EQ(instance->gameObject()->name(), "Coin");
}

TEST_F(PoolTest, SpawnDespawnSpawnReusesTheInstance) {
  engine::Ref<Pool> pool = Pool::Instance();
  engine::Transform* first = pool->Spawn(prefab);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  pool->Despawn(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  engine::Transform* second = pool->Spawn(prefab);
  // The same address shows that the parked instance was handed out again instead of a new copy.
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(TraceText(true), "OnSpawned OnDespawned OnSpawned");
  // The last argument marks the despawn as not normal: the instance gets "OnDespawnedSilent" in
  // place of "OnDespawned".
  pool->Despawn(second, true, false);
  EXPECT_EQ(TraceText(true), "OnDespawnedSilent");
  EXPECT_EQ(Problems(), "");
}

TEST_F(PoolTest, DestroyedParkedInstanceIsSkippedWithError) {
  engine::Ref<Pool> pool = Pool::Instance();
  engine::Transform* first = pool->Spawn(prefab);
  // The reference turns empty when its object is destroyed, whereas the raw pointer `first` would
  // dangle and could not be tested.
  engine::Ref<engine::Transform> firstRef(first);
  pool->Despawn(first);
  // Destroyed while parked, so the queue still holds an entry for it, and the next spawn has to
  // pass over that entry and make a copy.
  engine::DestroyImmediate(first->gameObject());
  engine::Transform* fresh = pool->Spawn(prefab);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{"Error: Null instance dequeued for prefab Coin"});
  // The error is logged against the template, because the instance it concerns no longer exists.
  EXPECT_EQ(log->entries().back().contextId, prefab->GetInstanceID());
}

TEST_F(PoolTest, InactiveTemplateGivesActiveInstanceAndEndsActive) {
  // The spawn has to give an active instance even from an inactive template, and the template
  // itself is active afterwards.
  prefab->gameObject()->SetActive(false);
  engine::Transform* instance = Pool::Instance()->Spawn(prefab);
  EXPECT_TRUE(instance->gameObject()->activeSelf());
  EXPECT_TRUE(prefab->gameObject()->activeSelf());
}

TEST_F(PoolTest, SecondDespawnIsIgnoredWithWarning) {
  engine::Ref<Pool> pool = Pool::Instance();
  engine::Transform* instance = pool->Spawn(prefab);
  pool->Despawn(instance);
  // Drops the messages of the first spawn and despawn, so the empty trace below speaks for the
  // second despawn alone.
  TraceText(true);
  pool->Despawn(instance);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  // Only one parked entry: two spawns give two different objects.
  engine::Transform* a = pool->Spawn(prefab);
  // The first spawn empties the queue, so this one must make a copy. Had the instance been parked
  // twice, `a` and `b` would be the same object, held by two users at once.
  engine::Transform* b = pool->Spawn(prefab);
  EXPECT_EQ(a, instance);
  EXPECT_NE(b, instance);
}

TEST_F(PoolTest, PositionedSpawnAndPrefilledQueue) {
  engine::Ref<Pool> pool = Pool::Instance();
  pool->SpawnToDespawned(prefab, 2);
  ASSERT_EQ(pool->Record("Coin").Despawned.size(), 2u);
  // The front is the oldest parked copy, which the next spawn must take, as the queue is first in,
  // first out.
  engine::Transform* parked = pool->Record("Coin").Despawned.front().get();
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  EXPECT_EQ(TraceText(true), "");  // parked copies never woke

  GameObject* holder = Make("Holder");
  engine::Transform* placed = pool->Spawn(prefab, engine::Vector3(1, 2, 3), engine::Quaternion::identity(),
                                          holder->transform(), true);
  // Being the front copy, it was moved from the pool to the holder, placed and activated without a
  // new instance being made.
  EXPECT_EQ(placed, parked);
  EXPECT_EQ(placed->parent(), holder->transform());
  EXPECT_EQ(placed->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(placed->gameObject()->name(), "Coin");
}

TEST_F(PoolTest, DestroyInstanceForgetsItAndWarnsForStrangers) {
  engine::Ref<Pool> pool = Pool::Instance();
  engine::Transform* instance = pool->Spawn(prefab);
  pool->DestroyInstance(instance);
  // `Record` makes a missing record, so this holds whether the record was kept with an empty set
  // or is made here.
  EXPECT_EQ(pool->Record("Coin").Spawned.size(), 0u);
  EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
  GameObject* stranger = Make("Stranger");
  engine::Ref<GameObject> strangerRef(stranger);
  pool->DestroyInstance(stranger->transform());
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  // Gives the destruction a frame to finish before the reference is tested.
  Step();
  EXPECT_FALSE(strangerRef);
}

TEST_F(PoolTest, UnpooledCopiesAreUntracked) {
  engine::Ref<Pool> pool = Pool::Instance();
  // With a null parent the copy goes under the pool. The template must stay active although its
  // copy is inactive, which the second check confirms.
  GameObject* inactive = pool->SpawnUnpooled(prefab->gameObject(), engine::Vector3(5, 0, 0), nullptr, false);
  EXPECT_FALSE(inactive->activeSelf());
  EXPECT_TRUE(prefab->gameObject()->activeSelf());
  EXPECT_EQ(inactive->transform()->position(), engine::Vector3(5, 0, 0));
  GameObject* active = pool->SpawnUnpooled(prefab->gameObject());
  EXPECT_TRUE(active->activeSelf());
  EXPECT_EQ(active->transform()->parent(), pool->transform());
  // Neither copy left a record behind, not even an empty one for "Coin".
  EXPECT_TRUE(pool->_dataDictionary.empty());
}

// The pool keeps the record it used last; records erased behind its back or a renamed template must
// never let a spawn or a despawn reach a stale record.
TEST_F(PoolTest, RecordsErasedOrRenamedBetweenCallsAreNotReused) {
  struct Case {
    const char* name;
    std::function<void(Pool&)> change;
    const char* recordAfter;  // the template's name after the change
  };
  // The first three changes each move `generation()` and so outdate the cached record address. The
  // rename erases nothing and leaves the generation alone, so only the comparison of names can
  // tell that "Gem" needs another record than "Coin".
  const Case cases[] = {
      {"erased by name", [](Pool& p) { p._dataDictionary.erase("Coin"); }, "Coin"},
      {"erased by position", [](Pool& p) { p._dataDictionary.erase(p._dataDictionary.find("Coin")); },
       "Coin"},
      {"all cleared", [](Pool& p) { p._dataDictionary.clear(); }, "Coin"},
      {"template renamed", [this](Pool&) { prefab->gameObject()->set_name("Gem"); }, "Gem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the rename of an earlier case, so every case starts from "Coin" wherever it stands in
    // the table.
    prefab->gameObject()->set_name("Coin");
    engine::Ref<Pool> pool = Pool::Instance();
    // The pool lives on through all the cases, so its records are dropped here; otherwise the
    // first spawn could reuse an instance parked by the case before.
    pool->_dataDictionary.clear();
    engine::Transform* first = pool->Spawn(prefab);
    pool->Despawn(first);  // parked in the record of "Coin", which the pool now keeps
    c.change(*pool);
    engine::Transform* next = pool->Spawn(prefab);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first) << "the parked instance belongs to a record that is gone or named otherwise";
    EXPECT_EQ(next->gameObject()->name(), c.recordAfter);
    // The spawn must be entered in the record that the name finds now. An entry written through an
    // outdated address would leave this set empty.
    EXPECT_EQ(pool->Record(c.recordAfter).Spawned.size(), 1u);
    pool->Despawn(next);
    EXPECT_EQ(pool->Record(c.recordAfter).Despawned.size(), 1u);
    // The queue and its set must change together: an instance missing from the set could be parked
    // a second time.
    EXPECT_TRUE(pool->Record(c.recordAfter).DespawnedSet.Contains(engine::Ref<engine::Transform>(next)));
  }
}

TEST_F(PoolTest, PlacedPoolRecordsItsTransformWhenItWakes) {
  // Adding the component to an active object wakes it at once, so its transform is recorded before
  // `Instance` is first called.
  auto* placed = Make("ScenePool")->AddComponent<Pool>();
  EXPECT_EQ(placed->MyTransform(), placed->transform());
  EXPECT_EQ(Pool::Instance().get(), placed);
}

}  // namespace
