// Creating and removing objects: copies at random listed places (one pass per list length, the
// empty-list error), copies at a place, immediate and timed destruction on scaled and real time,
// and the timed hand-back of a pooled object that is parked and spawned again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "components/effects/LifetimeEffects.h"
#include "core/singletons/Pool.h"
#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Runs the components that create and remove objects in a simulated scene. Templates are built
// from inline JSON, a component is set up by writing its fields, and it is then either run
// directly or left to react as the clock is stepped. Results are read from the hierarchy, from a
// lookup by name, from pool records, or from a Ref that turns false once its object is destroyed.
// Comparing the collected log with the exact expected text shows that no unexpected problem was
// reported along the way.
class OneShotLifetimeTest : public engine::testing::EngineTest {
 protected:
  // Both arguments are pasted into the JSON unescaped, so a name must not hold quotes or
  // backslashes. The second argument is the inside of the components array: left empty,
  // Template("A") yields an object with "components": [] under the file name A.json.
  GameObject* Template(const std::string& name, const std::string& components = "") {
    return engine::DataFile::LoadTemplateText(
        R"({"objects": [{"id": "t", "name": ")" + name + R"(", "components": [)" + components + "]}]}",
        name + ".json");
  }
};

TEST_F(OneShotLifetimeTest, RandomPlacesAreUsedOncePerPassThroughTheList) {
  struct Case {
    int count;
    int twice;  // places used twice
    int places;
  };
  // With three places, a count of 4 is one full pass plus one more copy, so one place is used
  // twice; 6 is two full passes, so all three are. A count of 0 must leave the holder without
  // children.
  const Case cases[] = {{3, 0, 3}, {4, 1, 3}, {6, 3, 3}, {0, 0, 0}};
  GameObject* tplA = Template("A");
  GameObject* tplB = Template("B");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    GameObject* holder = Make("Spawner");
    auto* effect = holder->AddComponent<InstantiateAtRandomPositionsEffect>();
    // The parent is never assigned here, so it defaults to the holder's own transform. The child
    // counts below rely on that.
    ASSERT_EQ(effect->_parent.get(), holder->transform());
    for (int i = 0; i < 3; ++i) {
      GameObject* place = Make("P" + std::to_string(i));
      // Places lie at x = 0, 10 and 20, so the x of a copy alone tells which place it took.
      place->transform()->set_position(Vector3(static_cast<float>(i) * 10, 0, 0));
      effect->_transformList.emplace_back(place->transform());
    }
    effect->_prefabList = {Ref<GameObject>(tplA), Ref<GameObject>(tplB)};
    effect->_count = c.count;
    effect->Execute();

    std::map<float, int> uses;
    std::map<std::string, int> names;
    ASSERT_EQ(holder->transform()->childCount(), c.count);
    for (int i = 0; i < c.count; ++i) {
      Transform* copy = holder->transform()->GetChild(i);
      ++uses[copy->position().x];
      // One letter is enough to tell the templates apart and ignores the suffix that a copy's name
      // carries.
      ++names[copy->gameObject()->name().substr(0, 1)];
    }
    int twice = 0;
    for (auto& [x, n] : uses) twice += n == 2;
    EXPECT_EQ(twice, c.twice);
    EXPECT_EQ(static_cast<int>(uses.size()), c.places);
    // Two templates: within each pass of two both are used.
    if (c.count >= 2) {
      // Three copies split 2 to 1, a difference of 1; four or six split evenly. A template that
      // was never used reads as 0 from the map, so one-sided picking fails here too.
      EXPECT_EQ(std::abs(names["A"] - names["B"]), c.count % 2);
    }
    EXPECT_EQ(Problems(), "");
    // The copies are children of the holder and go with it. The places are not, but the next case
    // fills a fresh list and never looks them up by name.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(OneShotLifetimeTest, AnEmptyListWithACountIsOneErrorAndNothingIsMade) {
  GameObject* holder = Make("Spawner");
  auto* effect = holder->AddComponent<InstantiateAtRandomPositionsEffect>();
  effect->_count = 2;
  effect->_transformList.emplace_back(Make("Place")->transform());
  GameObject* gone = Template("Gone");
  // The entry is stored while the template is alive, so the list still has length 1 afterwards.
  // The effect has to test whether entries are live, not just whether the list is empty.
  effect->_prefabList = {Ref<GameObject>(gone)};
  engine::DestroyImmediate(gone);  // a template that no longer exists is no entry
  effect->Execute();
  EXPECT_EQ(holder->transform()->childCount(), 0);
  // Two copies were asked for, yet the whole log is one message: the failure is reported per run,
  // not per copy.
  EXPECT_EQ(
      Problems(),
      "InstantiateAtRandomPositionsEffect - _count is 2 but _prefabList has no live entry on \"Spawner\"; "
      "nothing is made\n");
}

TEST_F(OneShotLifetimeTest, TriggerCopiesAtItsOwnPlaceOrAtAReference) {
  GameObject* tpl = Template("Coin");
  GameObject* go = Make("Trigger");
  go->transform()->set_position({1, 2, 3});
  GameObject* parent = Make("Parent");
  GameObject* reference = Make("Reference");
  reference->transform()->set_position({5, 0, 0});
  reference->transform()->set_eulerAngles({0, 90, 0});
  auto* trigger = go->AddComponent<InstantiateTrigger>();
  trigger->Prefab = Ref<GameObject>(tpl);
  trigger->OptionalParentTransform = Ref<Transform>(parent->transform());

  trigger->Execute();
  // Copies get "(Clone)" after the template's name, so this lookup cannot return the template
  // itself.
  GameObject* own = engine::GameObject::Find("Coin(Clone)");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->transform()->parent(), nullptr);  // the parent is only for copies at a reference
  EXPECT_LT((own->transform()->position() - Vector3(1, 2, 3)).magnitude(), 1e-4f);

  trigger->Execute(reference->transform());
  // Exactly one child also confirms that the first copy did not end up under the parent.
  ASSERT_EQ(parent->transform()->childCount(), 1);
  Transform* placed = parent->transform()->GetChild(0);
  EXPECT_LT((placed->position() - Vector3(5, 0, 0)).magnitude(), 1e-4f);
  EXPECT_NEAR(placed->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(OneShotLifetimeTest, DestroyEffectRemovesItsOwnOrAGivenObject) {
  GameObject* self = Make("Self");
  GameObject* other = Make("Other");
  auto* effect = self->AddComponent<DestroyEffect>();
  effect->DestroyCustomGameObject(other);
  // Null is accepted quietly; a complaint would show up in the log check at the end.
  effect->DestroyCustomGameObject(nullptr);
  // The lookup waits for a step, so removal need not happen inside the call itself.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
  effect->DestroyThisGameObject();
  Step();
  EXPECT_EQ(engine::GameObject::Find("Self"), nullptr);
  EXPECT_EQ(Problems(), "");
}

TEST_F(OneShotLifetimeTest, TimedDestructionCountsScaledOrRealTime) {
  struct Case {
    const char* name;
    bool unscaledType;
    bool useUnscaled;
    bool goneDuringPause;
  };
  // Either the flag or the component type can select real time; the last row leaves the flag false
  // to show that the type alone is enough.
  const Case cases[] = {
      {"scaled time survives the pause", false, false, false},
      {"real time runs through the pause", false, true, true},
      {"the unscaled kind always counts real time", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Make("Timed");
    // Kept inactive so that the delay and the clock choice are written before activation starts
    // the timer.
    go->SetActive(false);
    DestroyTimed* timed =
        c.unscaledType ? go->AddComponent<DestroyTimedUnscaled>() : go->AddComponent<DestroyTimed>();
    timed->UseUnscaledTime = c.useUnscaled;
    timed->TimeToDestoy = 1.0f;
    Ref<GameObject> alive(go);
    // Stopped before activation, so no scaled time can pass before the pause begins.
    engine::Time::set_timeScale(0.0f);
    go->SetActive(true);
    StepSeconds(0.9f, 0.1f);
    EXPECT_TRUE(alive);
    // Real time is now 1.2 s against a delay of 1 s, while scaled time still stands at 0.
    StepSeconds(0.3f, 0.1f);
    EXPECT_EQ(!alive, c.goneDuringPause);
    engine::Time::set_timeScale(1.0f);
    // The scaled timer starts counting only now and needs 1.0 of these 1.2 seconds.
    StepSeconds(1.2f, 0.1f);
    EXPECT_FALSE(alive);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(OneShotLifetimeTest, ADisabledTimerNeverFiresAndEachEnablingRestartsIt) {
  GameObject* go = Make("Timed");
  // The delay stays at its default; the steps below place it between 0.8 and 1.2 seconds.
  auto* timed = go->AddComponent<DestroyTimed>();
  Ref<GameObject> alive(go);
  StepSeconds(0.8f, 0.1f);
  timed->set_enabled(false);
  StepSeconds(2.0f, 0.1f);
  EXPECT_TRUE(alive);
  timed->set_enabled(true);
  // Enabled time adds up to 1.6 s by now, so a timer that resumed instead of restarting would
  // already have fired.
  StepSeconds(0.8f, 0.1f);
  EXPECT_TRUE(alive);
  StepSeconds(0.4f, 0.1f);
  EXPECT_FALSE(alive);
}

TEST_F(OneShotLifetimeTest, APooledObjectParkedEarlyGetsItsFullTimeWhenSpawnedAgain) {
  struct Case {
    const char* name;
    bool unscaled;
  };
  const Case cases[] = {{"scaled", false}, {"unscaled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line break inside the raw string falls between JSON tokens, where whitespace is allowed.
    // The flag is added as a bare true or false, not as a quoted string.
    GameObject* tpl = Template("Shot", std::string(R"({"type": "DespawnTimed", "fields": {"TimeToDestoy": 1,
        "UseUnscaledTime": )") + (c.unscaled ? "true" : "false") +
                                           "}}");
    ASSERT_NE(tpl, nullptr);
    engine::Ref<Pool> pool = Pool::Instance();
    Transform* shot = pool->Spawn(tpl->transform());
    ASSERT_TRUE(shot->gameObject()->activeSelf());
    StepSeconds(0.6f, 0.1f);
    pool->Despawn(shot);  // parked by something else before its time ran out
    ASSERT_FALSE(shot->gameObject()->activeSelf());
    // The first timer had 0.4 s left, so it would come due during this wait if parking did not
    // stop it.
    StepSeconds(1.0f, 0.1f);

    Transform* again = pool->Spawn(tpl->transform());
    // Getting the same object back matters: a fresh copy would have no old timer state to carry
    // over.
    ASSERT_EQ(again, shot);
    // 0.8 s is under the full delay but past the 0.4 s left from the first spawn, so leftover time
    // would show here.
    StepSeconds(0.8f, 0.1f);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    StepSeconds(0.3f, 0.1f);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    // Running out parks the object in the pool's record instead of destroying it, so the pointer
    // stays usable.
    EXPECT_TRUE(pool->Record("Shot").DespawnedSet.Contains(shot));
    // Handed back without reparenting: it stays where it was spawned.
    EXPECT_EQ(shot->parent(), pool->MyTransform());
    EXPECT_EQ(Problems(), "");
  }
}

}  // namespace
