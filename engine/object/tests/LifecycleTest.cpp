// Lifecycle order across loads, activation, AddComponent, Instantiate, Destroy and quit.
#include <gtest/gtest.h>

#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Checks which callbacks components get, and in what order, by having them write "label.Callback"
// into one shared trace. Tests build objects with Make and Add, drive frames with Step, and
// compare the collected text with the expected sequence. TraceText(true) also empties the trace,
// so tests call it to drop the setup's entries before the part they measure. The later tests also
// cover how handles and RefSet behave once their objects are dead.
class Recorder : public engine::Behaviour {
 public:
  std::string label = "?";
  void Awake() override { Trace(label + ".Awake"); }
  void OnEnable() override { Trace(label + ".OnEnable"); }
  void Start() override { Trace(label + ".Start"); }
  void Update() override { Trace(label + ".Update"); }
  void LateUpdate() override { Trace(label + ".LateUpdate"); }
  void OnDisable() override { Trace(label + ".OnDisable"); }
  void OnDestroy() override { Trace(label + ".OnDestroy"); }
  void OnApplicationQuit() override { Trace(label + ".Quit"); }
};

// These two differ from Recorder just in the execution order registered for them below.
class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};

// Destroys another object from its OnDestroy, to show such requests run in the same pass.
class ChainDestroyer : public Recorder {
 public:
  engine::Ref<engine::GameObject> next;
  void OnDestroy() override {
    // Traced before the request, so this object's own OnDestroy stands ahead of whatever the
    // request causes.
    Recorder::OnDestroy();
    if (next) engine::Destroy(next.get());
  }
};

// Destroys a component from its Start, while the target may still wait in the same start flush.
class StartKiller : public Recorder {
 public:
  engine::Ref<engine::Component> target;
  void Start() override {
    Recorder::Start();
    // Destroy would leave the target alive until the end of the frame; the immediate form removes
    // it while the start flush is still running.
    engine::DestroyImmediate(target.get());
  }
};

// A transform type with callbacks of its own: activation must still call them in component order.
class TracingTransform : public engine::Transform {
 public:
  // Uses the object's name, as this type has no label; the extra "T" tells its entries from those
  // of a Recorder on the same object.
  void Awake() override { Trace(name() + ".T.Awake"); }
  void OnEnable() override { Trace(name() + ".T.OnEnable"); }
  void OnDisable() override { Trace(name() + ".T.OnDisable"); }
};

class Thrower : public engine::Behaviour {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};
class NullDeref : public engine::Behaviour {
 public:
  // Left unassigned by the test that uses it, so the arrow in Update throws NullReferenceError.
  engine::Ref<engine::Transform> target;
  void Update() override { target->set_localPosition(engine::Vector3(1, 0, 0)); }
};

}  // namespace

ENGINE_REGISTER_TYPE(Recorder) {
  type.Base<engine::Behaviour>();
  type.Field("label", &Recorder::label);
}
ENGINE_REGISTER_TYPE(EarlyRecorder) {
  type.Base<Recorder>();
  // Lower values run earlier. Recorder registers no order and comes between -100 and 100 in the
  // expected traces.
  type.ExecutionOrder(-100);
}
ENGINE_REGISTER_TYPE(LateRecorder) {
  type.Base<Recorder>();
  type.ExecutionOrder(100);
}
ENGINE_REGISTER_TYPE(ChainDestroyer) { type.Base<Recorder>(); }
ENGINE_REGISTER_TYPE(StartKiller) { type.Base<Recorder>(); }

namespace {

using engine::GameObject;

class LifecycleTest : public engine::testing::EngineTest {
 protected:
  // The label is set once AddComponent has returned. On an active object Awake and OnEnable have
  // already traced "?" by then, so tests that need labels there deactivate the object first.
  template <class T = Recorder>
  T* Add(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<T>();
    r->label = label;
    return r;
  }
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesAtOnceAndStartsNextFrame) {
  GameObject* go = Make("A");
  Add(go, "a");
  // The label is set after AddComponent returned, so Awake saw the default.
  EXPECT_EQ(TraceText(true), "?.Awake ?.OnEnable");
  Step();
  EXPECT_EQ(TraceText(true), "a.Start a.Update a.LateUpdate");
  // A second frame shows that Start is not repeated.
  Step();
  EXPECT_EQ(TraceText(true), "a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, SetActiveTogglesEnableAndDisableInDestructionOrder) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent->transform());
  // Deactivated before the components are added, so nothing wakes until SetActive(true) and both
  // labels are in place by then.
  parent->SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  EXPECT_EQ(TraceText(true), "");
  parent->SetActive(true);
  EXPECT_EQ(TraceText(true), "p.Awake p.OnEnable c.Awake c.OnEnable");
  // The parent comes before the child when switching off as well as on.
  parent->SetActive(false);
  EXPECT_EQ(TraceText(true), "p.OnDisable c.OnDisable");
  Step();
  EXPECT_EQ(TraceText(true), "");
  // Awake runs once in a component's life, so the second activation brings OnEnable alone.
  parent->SetActive(true);
  EXPECT_EQ(TraceText(true), "p.OnEnable c.OnEnable");
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
  GameObject* go = Make("A");
  go->SetActive(false);
  auto* r = Add(go, "a");
  // Awake depends on the object being active, not on this flag; OnEnable and Start need both.
  r->set_enabled(false);
  go->SetActive(true);
  EXPECT_EQ(TraceText(true), "a.Awake");
  StepFrames(2);
  EXPECT_EQ(TraceText(true), "");
  r->set_enabled(true);
  EXPECT_EQ(TraceText(true), "a.OnEnable");
  Step();
  EXPECT_EQ(TraceText(true), "a.Start a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, EnabledOnInactiveObjectOnlyChangesTheFlag) {
  GameObject* go = Make("A");
  auto* r = Add(go, "a");
  TraceText(true);
  go->SetActive(false);
  // Drops the OnDisable that deactivation caused, so any entry after this would come from the flag
  // changes.
  TraceText(true);
  r->set_enabled(false);
  r->set_enabled(true);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_TRUE(r->enabled());
}

TEST_F(LifecycleTest, DestroyIsPendingUntilFrameEndThenHandlesAreEmpty) {
  GameObject* go = Make("A");
  Add(go, "a");
  Step();
  TraceText(true);
  engine::Ref<GameObject> handle(go);
  // Only marks the object: the handle and Find still reach it, and it gets its Update and
  // LateUpdate in the coming frame before it is torn down.
  engine::Destroy(go);
  EXPECT_TRUE(handle);
  EXPECT_TRUE(go->IsPendingDestroy());
  EXPECT_EQ(GameObject::Find("A"), go);
  Step();
  EXPECT_EQ(TraceText(true), "a.Update a.LateUpdate a.OnDisable a.OnDestroy");
  EXPECT_FALSE(handle);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledSeconds) {
  GameObject* go = Make("A");
  engine::Ref<GameObject> handle(go);
  engine::Destroy(go, 0.5f);
  StepSeconds(0.4f);
  EXPECT_TRUE(handle);
  // At scale 0 a whole second adds nothing to the wait. The count stands at 0.4 and reaches 0.6
  // after the last step, past the requested 0.5.
  engine::Time::set_timeScale(0);
  StepSeconds(1.0f);
  EXPECT_TRUE(handle);
  engine::Time::set_timeScale(1);
  StepSeconds(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ComponentsThatNeverWokeGetNoDestroyCallbacks) {
  GameObject* go = Make("A");
  // Inactive from before the component was added, so Awake never ran and there is nothing for
  // OnDisable or OnDestroy to pair with.
  go->SetActive(false);
  Add(go, "sleeper");
  engine::Destroy(go);
  Step();
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(LifecycleTest, DestructionsRequestedDuringThePassRunInTheSamePass) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  auto* first = Add<ChainDestroyer>(a, "a");
  first->next = b;
  Add(b, "b");
  engine::Ref<GameObject> hb(b);
  Step();
  TraceText(true);
  // Only a is requested here; b is requested from a's OnDestroy. Had that waited for the next
  // pass, hb would still be alive after this single Step.
  engine::Destroy(a);
  Step();
  EXPECT_FALSE(hb);
  EXPECT_EQ(TraceText(true),
            "a.Update b.Update a.LateUpdate b.LateUpdate a.OnDisable a.OnDestroy b.OnDisable b.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAHierarchyDisablesAllThenDestroysAll) {
  GameObject* p = Make("P");
  GameObject* c = Make("C", p->transform());
  Add(p, "p");
  Add(c, "c");
  TraceText(true);
  engine::DestroyImmediate(p);
  // The child is disabled before the parent's OnDestroy, so no component of the hierarchy is still
  // enabled when the first OnDestroy runs.
  EXPECT_EQ(TraceText(true), "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentAlone) {
  GameObject* go = Make("A");
  auto* r = Add(go, "a");
  Add(go, "b");
  TraceText(true);
  engine::Ref<Recorder> h(r);
  // The component is still pending during the next frame, so it gets Start, Update and LateUpdate
  // first. Its object and the other Recorder stay.
  engine::Destroy(r);
  Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(TraceText(true),
            "a.Start b.Start a.Update b.Update a.LateUpdate b.LateUpdate a.OnDisable a.OnDestroy");
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, ExecutionOrderGovernsLoadAwakeStartAndUpdate) {
  engine::SceneManager::SetBuildList({{"Main",
                                       [] {
                                         // Created in the reverse of the expected order and across
                                         // two objects, so neither creation order nor object order
                                         // could give the right trace.
                                         auto* x = GameObject::Create("X");
                                         x->AddComponent<LateRecorder>()->label = "late";
                                         auto* y = GameObject::Create("Y");
                                         y->AddComponent<Recorder>()->label = "mid";
                                         y->AddComponent<EarlyRecorder>()->label = "early";
                                       },
                                       ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  // Labels show even in Awake, because loading wakes components after the whole builder has run.
  // Each gets its OnEnable before the next one's Awake.
  EXPECT_EQ(TraceText(true), "early.Awake early.OnEnable mid.Awake mid.OnEnable late.Awake late.OnEnable");
  Step();
  EXPECT_EQ(
      TraceText(true),
      "early.Start mid.Start late.Start early.Update mid.Update late.Update early.LateUpdate mid.LateUpdate "
      "late.LateUpdate");
}

TEST_F(LifecycleTest, SceneLoadAtEndOfFrameTearsDownOldSceneAndKeepsPersistentObjects) {
  engine::SceneManager::SetBuildList(
      {{"One", [] { GameObject::Create("Keep")->AddComponent<Recorder>()->label = "keep"; }, ""},
       {"Two", [] { GameObject::Create("New")->AddComponent<Recorder>()->label = "new"; }, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  GameObject* old = Make("Old");
  Add(old, "old");
  // Takes the object out of the fate of its scene: the trace below shows no OnDisable or OnDestroy
  // for "keep".
  engine::DontDestroyOnLoad(GameObject::Find("Keep"));
  Step();
  TraceText(true);
  // The switch waits for the end of the frame, so "Old" can still be found and gets one more
  // Update. The new scene wakes after the old one is torn down, and its Start is left for the next
  // frame.
  engine::SceneManager::LoadScene(1);
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  Step();
  EXPECT_EQ(TraceText(true),
            "keep.Update old.Update keep.LateUpdate old.LateUpdate old.OnDisable old.OnDestroy new.Awake "
            "new.OnEnable");
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(LifecycleTest, QuitReachesEveryWokenComponentThenTearsDown) {
  GameObject* a = Make("A");
  Add(a, "a");
  GameObject* b = Make("B");
  Add(b, "b");
  // b has woken, so it still gets Quit and OnDestroy, but its OnDisable came here and is not
  // repeated at teardown.
  b->SetActive(false);
  GameObject* c = Make("C");
  c->SetActive(false);
  // Added to an inactive object, so it never wakes and quitting passes it by.
  Add(c, "never");
  TraceText(true);
  rt->QuitNow();
  EXPECT_EQ(TraceText(false), "a.Quit b.Quit a.OnDisable a.OnDestroy b.OnDestroy");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringTeardownAreTornDownWithAWarning) {
  struct Spawner : engine::Behaviour {
    // Runs while the scene is being unloaded. The new Recorder wakes at once as "?", then takes
    // its label and is torn down by the same unload.
    void OnDestroy() override { GameObject::Create("Late")->AddComponent<Recorder>()->label = "late"; }
  };
  Make("S")->AddComponent<Spawner>();
  TraceText(true);
  engine::SceneManager::UnloadScene(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(TraceText(true), "?.Awake ?.OnEnable late.OnDisable late.OnDestroy");
  // The problem text must name the object that was created too late.
  EXPECT_NE(Problems().find("Late"), std::string::npos);
}

TEST_F(LifecycleTest, ThrowingUpdateLogsOnceAndTheFrameGoesOn) {
  GameObject* go = Make("A");
  go->AddComponent<Thrower>();
  auto* n = go->AddComponent<NullDeref>();
  Add(go, "after");
  Step();
  TraceText(true);
  // The first Step logged both exceptions as well; clearing leaves those of one frame, one from
  // each throwing component.
  log->Clear();
  Step();
  EXPECT_EQ(TraceText(true), "after.Update after.LateUpdate");
  ASSERT_EQ(log->Count(engine::LogLevel::Exception), 2);
  // Thrower was added before NullDeref, so its entry comes first.
  EXPECT_EQ(log->entries()[0].text, "Exception: boom");
  EXPECT_EQ(log->entries()[0].contextName, "A");
  EXPECT_NE(log->entries()[1].text.find("NullReferenceError"), std::string::npos);
  (void)n;
}

TEST_F(LifecycleTest, RefSetKeepsWorkingWhileMembersDie) {
  engine::RefSet<GameObject> set;
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  engine::Ref<GameObject> ra(a), rb(b);
  EXPECT_TRUE(set.Add(ra));
  EXPECT_TRUE(set.Add(rb));
  // Another handle to the same object counts as a duplicate and is refused.
  EXPECT_FALSE(set.Add(engine::Ref<GameObject>(a)));
  engine::DestroyImmediate(a);
  // A dead member keeps its place and is counted until Remove or RemoveDead takes it out.
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.Contains(ra));  // identity survives death
  EXPECT_FALSE(ra);
  EXPECT_TRUE(ra == nullptr);
  EXPECT_TRUE(ra.Is<GameObject>());  // kind test answers on a dead handle
  EXPECT_FALSE(ra.Is<engine::Transform>());
  EXPECT_TRUE(set.Remove(ra));
  EXPECT_EQ(set.size(), 1u);
  engine::DestroyImmediate(b);
  EXPECT_EQ(set.RemoveDead(), 1u);
  EXPECT_TRUE(set.empty());
}

TEST_F(LifecycleTest, DeadHandleThrowsNullReferenceOnArrow) {
  GameObject* a = Make("A");
  engine::Ref<GameObject> r(a);
  engine::DestroyImmediate(a);
  EXPECT_THROW(r->name(), engine::NullReferenceError);
  engine::Ref<GameObject> empty;
  EXPECT_THROW(empty->name(), engine::NullReferenceError);
  // A dead handle compares equal to one that never had an object, since both read as null.
  EXPECT_TRUE(r == empty);
}

TEST_F(LifecycleTest, ComponentDestroyedWhileQueuedForStartNeverStarts) {
  GameObject* go = Make("A");
  GameObject* other = Make("C");
  Add(go, "a");
  auto* b = Add(go, "b");
  Add(other, "c");
  auto* killer = Add<StartKiller>(Make("K"), "k");
  auto* victim = Add(Make("V"), "v");
  killer->target = engine::Ref<engine::Component>(victim);
  TraceText(true);
  // b and c are destroyed while waiting for their first Start, before the frame begins; v is
  // destroyed later, by k's Start within the flush.
  engine::DestroyImmediate(b);
  engine::DestroyImmediate(other);
  // Shares an object with "a" but was added last, so it starts after k: starts follow the order of
  // adding here, not the grouping by object.
  Add(go, "d");
  EXPECT_EQ(TraceText(true), "b.OnDisable b.OnDestroy c.OnDisable c.OnDestroy ?.Awake ?.OnEnable");
  Step();
  // v was awake and enabled, so it gets OnDisable and OnDestroy, though never Start.
  EXPECT_EQ(
      TraceText(true),
      "a.Start k.Start v.OnDisable v.OnDestroy d.Start a.Update k.Update d.Update a.LateUpdate k.LateUpdate "
      "d.LateUpdate");
}

// A teardown that itself unloads a scene made at run time: the scene goes once, and the pass
// unloading every scene does not come back to it.
TEST_F(LifecycleTest, ASceneUnloadedFromATeardownIsNotUnloadedAgain) {
  struct SideSceneCloser : engine::Behaviour {
    engine::Ref<engine::Scene> side;
    void OnDestroy() override {
      // Both checks matter: the handle may be empty, and a scene that is no longer loaded must not
      // be unloaded a second time from here.
      if (side && side->isLoaded()) engine::SceneManager::UnloadScene(side.get());
    }
  };
  const struct {
    const char* name;
    bool quit;
  } cases[] = {{"scene change", false}, {"quit", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneManager::SetBuildList({{"One", [] {}, ""}, {"Two", [] {}, ""}});
    engine::SceneManager::LoadSceneImmediate(0);
    auto* closer = Make("Closer")->AddComponent<SideSceneCloser>();
    engine::Scene* side = engine::SceneManager::CreateScene("Side");
    closer->side = engine::Ref<engine::Scene>(side);
    GameObject* inSide = Make("InSide");
    Add(inSide, "side");
    // The Recorder wakes in the active scene and is then moved, so its teardown entries come from
    // unloading "Side".
    engine::SceneManager::MoveGameObjectToScene(inSide, side);
    TraceText(true);
    if (c.quit)
      rt->QuitNow();
    else
      engine::SceneManager::LoadSceneImmediate(1);
    // A second unload would repeat the OnDisable and OnDestroy entries. On quit, the Quit callback
    // comes before the teardown starts.
    EXPECT_EQ(TraceText(true),
              c.quit ? "side.Quit side.OnDisable side.OnDestroy" : "side.OnDisable side.OnDestroy");
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Side"), nullptr);
    if (c.quit) break;  // nothing runs after quit
  }
}

// Plain transforms take a short road through activation; objects that are only a transform sit between
// ones with behaviours and a transform type with callbacks of its own, and the order stays the rule's.
TEST_F(LifecycleTest, ActivationOrderHoldsAcrossBareObjectsAndTransformsWithCallbacks) {
  GameObject* root = Make("root");
  root->SetActive(false);
  Add(root, "r");
  GameObject* bare = Make("bare", root->transform());
  Make("bareChild", bare->transform());
  GameObject* traced = Make("t", root->transform());
  traced->AddComponent<TracingTransform>();
  Add(traced, "t");
  // Made after "t" but placed under "bare", which precedes "t" among root's children. The expected
  // order puts c first, so it follows the hierarchy and not the time of creation.
  Add(Make("c", bare->transform()), "c");
  TraceText(true);
  root->SetActive(true);
  EXPECT_EQ(TraceText(true),
            "r.Awake r.OnEnable c.Awake c.OnEnable t.T.Awake t.T.OnEnable t.Awake t.OnEnable");
  root->SetActive(false);
  EXPECT_EQ(TraceText(true), "r.OnDisable c.OnDisable t.T.OnDisable t.OnDisable");
  root->SetActive(true);
  EXPECT_EQ(TraceText(true), "r.OnEnable c.OnEnable t.T.OnEnable t.OnEnable");
  engine::DestroyImmediate(root);
  // The destruction part has no "t.T" entry, because TracingTransform does not override OnDestroy.
  EXPECT_EQ(TraceText(true),
            "r.OnDisable c.OnDisable t.T.OnDisable t.OnDisable r.OnDestroy c.OnDestroy t.OnDestroy");
}

// Removing without keeping order moves the last member into the gap; every other member must still be
// found, and the set must keep working for adds and removes after it.
TEST_F(LifecycleTest, RefSetRemoveUnorderedKeepsTheOtherMembers) {
  struct Case {
    const char* name;
    int removed;  // index of the member removed; -1: a handle that is not a member
    bool killFirst;
  };
  const Case cases[] = {
      {"first", 0, false},         {"middle", 2, false},       {"last", 4, false},
      {"not a member", -1, false}, {"a dead member", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RefSet<GameObject> set;
    std::vector<engine::Ref<GameObject>> members;
    for (int i = 0; i < 5; ++i) {
      members.emplace_back(Make("M" + std::to_string(i)));
      set.Add(members.back());
    }
    // The member dies before its removal, so the set must find it by identity rather than through
    // the live object.
    if (c.killFirst) engine::DestroyImmediate(members[static_cast<std::size_t>(c.removed)].get());
    const engine::Ref<GameObject> outsider(Make("outsider"));
    const engine::Ref<GameObject>& target =
        c.removed < 0 ? outsider : members[static_cast<std::size_t>(c.removed)];
    EXPECT_EQ(set.RemoveUnordered(target), c.removed >= 0);
    // A repeated removal finds nothing, whether the first one succeeded or the handle was never a
    // member.
    EXPECT_FALSE(set.RemoveUnordered(target));
    EXPECT_EQ(set.size(), c.removed >= 0 ? 4u : 5u);
    std::size_t listed = 0;
    for (int i = 0; i < 5; ++i) {
      // With removed at -1 this holds for all five, so the outsider case expects every member to
      // stay.
      const bool expected = i != c.removed;
      EXPECT_EQ(set.Contains(members[static_cast<std::size_t>(i)]), expected) << i;
      // Contains tests lookup; this walks the stored entries and compares control blocks, which
      // also works for a dead member. A lost or doubled entry would make the count differ from
      // what Contains reports.
      for (const auto& r : set) listed += r.block() == members[static_cast<std::size_t>(i)].block() ? 1 : 0;
    }
    EXPECT_EQ(listed, set.size());
    // Drains the set through further unordered removals; the member already taken out is passed
    // again and changes nothing.
    for (const auto& m : members) set.RemoveUnordered(m);
    EXPECT_TRUE(set.empty());
    // Adding to the emptied set shows that no trace of the earlier membership makes it look like a
    // duplicate.
    EXPECT_TRUE(set.Add(members[3]));
    EXPECT_TRUE(set.Contains(members[3]));
  }
}

}  // namespace
