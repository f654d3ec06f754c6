// The one-shot scene effects, one table per family over small scenes: switches, reparenting (with
// the cycle refusals), game flow, materials (with index errors), colours, camera and light,
// transforms and animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/effects/ActivationEffects.h"
#include "components/effects/AnimationEffects.h"
#include "components/effects/CameraLightEffects.h"
#include "components/effects/ColourEffects.h"
#include "components/effects/GameFlowEffects.h"
#include "components/effects/HierarchyEffects.h"
#include "components/effects/MaterialEffects.h"
#include "components/effects/TransformEffects.h"
#include "core/testing/GameSceneTest.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// Gives "A:1 B:0 " with a trailing space that the expected texts repeat. It reads each object's
// own switch, not whether a parent is inactive.
std::string Active(const std::vector<GameObject*>& objects) {
  std::string out;
  for (GameObject* go : objects) out += go->name() + (go->activeSelf() ? ":1 " : ":0 ");
  return out;
}

// Gives "child<parent " for each object, with "-" for a root, so "A<- B<A " means B under the root
// A.
std::string Parents(const std::vector<GameObject*>& objects) {
  std::string out;
  for (GameObject* go : objects) {
    Transform* p = go->transform()->parent();
    out += go->name() + "<" + (p ? p->gameObject()->name() : "-") + " ";
  }
  return out;
}

// Positions and angles pass through float transforms, so points closer than 0.001 count as equal.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

// ---------------------------------------------------------------------------------------------------
class OneShotActivationTest : public engine::testing::EngineTest {};

// The list mixes two live objects, one destroyed after it was listed, and a plain null. The live
// ones must switch and the other two must be passed over without a log entry.
TEST_F(OneShotActivationTest, ObjectSwitchesSkipEntriesThatNoLongerExist) {
  struct Case {
    const char* name;
    std::function<void(GameObjectActivateEffect*)> call;
    const char* expected;
  };
  const Case cases[] = {
      {"SetActive", [](GameObjectActivateEffect* e) { e->SetActive(); }, "A:1 B:1 "},
      {"SetInactive", [](GameObjectActivateEffect* e) { e->SetInactive(); }, "A:0 B:0 "},
      {"SetActive(false)", [](GameObjectActivateEffect* e) { e->SetActive(false); }, "A:0 B:0 "},
      {"ToggleActive flips each from its own state", [](GameObjectActivateEffect* e) { e->ToggleActive(); },
       "A:0 B:1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    // B starts inactive, so toggling swaps the two, while an effect that gave both the same state
    // would fail the toggle row.
    b->SetActive(false);
    GameObject* gone = Make("Gone");
    auto* effect = Make("Effect")->AddComponent<GameObjectActivateEffect>();
    effect->GameObjectList = {Ref<GameObject>(a), Ref<GameObject>(gone), Ref<GameObject>(b), nullptr};
    // The object is destroyed only after the list holds it, which leaves an entry that was valid
    // when set.
    engine::DestroyImmediate(gone);
    c.call(effect);
    EXPECT_EQ(Active({a, b}), c.expected);
    EXPECT_EQ(Problems(), "");
    for (GameObject* go : {a, b, effect->gameObject()}) engine::DestroyImmediate(go);
  }
}

// Toggling works on each behaviour's own state, so the starting pair "10" becomes "01" and not
// "00" or "11".
TEST_F(OneShotActivationTest, BehaviourSwitchesAndCollidersBelowActiveChildren) {
  GameObject* holder = Make("Holder");
  auto* first = holder->AddComponent<engine::BoxCollider>();
  auto* second = holder->AddComponent<engine::BoxCollider>();
  second->set_enabled(false);
  auto* effect = Make("Effect")->AddComponent<BehaviourEnableEffect>();
  effect->BehaviourList = {Ref<engine::Behaviour>(first), Ref<engine::Behaviour>(second)};

  // The bools turn into "1" or "0", first collider before second.
  auto state = [&] { return std::to_string(first->enabled()) + std::to_string(second->enabled()); };
  effect->ToggleEnabled();
  EXPECT_EQ(state(), "01");
  effect->SetEnabled();
  EXPECT_EQ(state(), "11");
  effect->SetEnabled(false);
  EXPECT_EQ(state(), "00");
  // The list still holds the destroyed second collider. The effect has to pass over it and still
  // switch the first one on.
  engine::DestroyImmediate(second);
  effect->SetEnabled();
  EXPECT_EQ(first->enabled(), true);

  // Colliders of the object and its active children switch; those under an inactive child stay.
  GameObject* root = Make("Root");
  auto* own = root->AddComponent<engine::BoxCollider>();
  auto* activeChild = Make("On", root->transform())->AddComponent<engine::BoxCollider>();
  GameObject* off = Make("Off", root->transform());
  auto* inactiveChild = off->AddComponent<engine::BoxCollider>();
  // Off is deactivated after it has its collider. That collider's own enabled flag stays true,
  // which is what the check below reads.
  off->SetActive(false);
  auto* colliders = root->AddComponent<ChangeColliderActiveInChildren>();
  colliders->DisableAllColliders();
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(activeChild->enabled());
  EXPECT_TRUE(inactiveChild->enabled());
  colliders->EnableAllColliders();
  EXPECT_TRUE(own->enabled() && activeChild->enabled());
  EXPECT_EQ(Problems(), "");
}

// ---------------------------------------------------------------------------------------------------
class OneShotHierarchyTest : public engine::testing::EngineTest {
 public:
  // A, B under A, C a root, all placed apart so kept world placements show.
  void SetUp() override {
    // B's local offset (0, 2, 0) under A at (1, 0, 0) puts it at (1, 2, 0) in the world. The tests
    // compare world positions with these values after every change of parent.
    a = Make("A");
    a->transform()->set_position({1, 0, 0});
    b = Make("B", a->transform());
    b->transform()->set_localPosition({0, 2, 0});
    c = Make("C");
    c->transform()->set_position({0, 0, 5});
  }
  // These are public, like SetUp(), because the row functions reach them through a pointer to the
  // fixture. SetUp() overwrites them each time it runs.
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
};

// Each row changes parents on a fresh A, B, C and compares the resulting hierarchy, the three
// world positions and the logged problems. A refusal is checked by the whole message, which names
// the wanted parent, the child and the object that carries the effect.
TEST_F(OneShotHierarchyTest, ReparentingKeepsWorldPlacementAndRefusesCycles) {
  struct Case {
    const char* name;
    std::function<void(OneShotHierarchyTest*)> run;
    const char* parents;
    const char* problems;
  };
  const Case cases[] = {
      {"ParentEffect moves a root under another",
       [](OneShotHierarchyTest* t) {
         // C carries the effect and is also the child it moves, which gives the chain A, B, C.
         auto* e = t->c->AddComponent<ParentEffect>();
         e->ParentToBe = Ref<Transform>(t->b->transform());
         e->ChildToBe = Ref<Transform>(t->c->transform());
         e->Execute();
       },
       "A<- B<A C<B ", ""},
      {"ParentEffect under its own descendant is refused",
       [](OneShotHierarchyTest* t) {
         // B is already under A, so putting A under B would close a loop. The effect sits on C, so
         // the message shows the carrier apart from the pair.
         auto* e = t->c->AddComponent<ParentEffect>();
         e->ParentToBe = Ref<Transform>(t->b->transform());
         e->ChildToBe = Ref<Transform>(t->a->transform());
         e->Execute();
       },
       "A<- B<A C<- ",
       "ParentEffect - \"B\" is \"A\" or lies below it; on \"C\" the hierarchy is left as it is\n"},
      {"ChangeHierarchy goes on after a refused pair",
       [](OneShotHierarchyTest* t) {
         auto* e = t->c->AddComponent<ChangeHierarchy>();
         auto pair = [](GameObject* parent, GameObject* child) {
           auto p = std::make_shared<ChangeHierarchy::TransformPair>();
           p->Parent = Ref<Transform>(parent ? parent->transform() : nullptr);
           p->Child = Ref<Transform>(child->transform());
           return p;
         };
         // A under itself is refused and logged. The pair without a parent leaves B under A and
         // does not make it a root, and the null entry is passed over, both without a message. C
         // under A still goes through, so one refusal does not end the list.
         e->TransformPairList = {pair(t->a, t->a), pair(nullptr, t->b), pair(t->a, t->c), nullptr};
         e->Execute();
       },
       "A<- B<A C<A ",
       "ChangeHierarchy - \"A\" is \"A\" or lies below it; on \"C\" the hierarchy is left as it is\n"},
      {"UnparentEffect detaches its set transform, not its own",
       [](OneShotHierarchyTest* t) {
         // The effect sits on A, already a root, and is pointed at B, so only detaching B can
         // change the result.
         auto* e = t->a->AddComponent<UnparentEffect>();
         e->TransformToUnparent = Ref<Transform>(t->b->transform());
         e->Execute();
       },
       "A<- B<- C<- ", ""},
      {"UnparentEffect without a transform detaches its own object",
       [](OneShotHierarchyTest* t) {
         auto* e = t->b->AddComponent<UnparentEffect>();
         // The field is cleared after the component is added, so the effect has to fall back to
         // its own object, B.
         e->TransformToUnparent = nullptr;
         e->Execute();
       },
       "A<- B<- C<- ", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // All three references are made before the first object is destroyed. Destroying A takes its
    // children along, so a later reference may already be empty; the test on it keeps a destroyed
    // object from being destroyed again.
    for (Ref<GameObject> go : {Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(c)})
      if (go) engine::DestroyImmediate(go.get());
    log->Clear();
    // Rebuilding makes the rows independent of each other. The first row also discards the objects
    // that the framework's own SetUp() call made.
    SetUp();
    row.run(this);
    EXPECT_EQ(Parents({a, b, c}), row.parents);
    // The same three positions hold for every row, so a moved object keeps its world place, and a
    // refused or untouched one was not shifted.
    EXPECT_TRUE(Near(a->transform()->position(), {1, 0, 0}));
    EXPECT_TRUE(Near(b->transform()->position(), {1, 2, 0}));
    EXPECT_TRUE(Near(c->transform()->position(), {0, 0, 5}));
    EXPECT_EQ(Problems(), row.problems);
  }
}

// The floor's box is 1 high around y = -3, so its top is at -2.5. A downward ray from the origin
// reaches it within 10 units but not within 1. With a collider on the crate the ray meets the
// crate first, and the crate cannot become its own parent.
TEST_F(OneShotHierarchyTest, CastParentsToWhatTheRayHitsButNeverToItsOwnCollider) {
  GameObject* floor = Make("Floor");
  floor->transform()->set_position({0, -3, 0});
  floor->AddComponent<engine::BoxCollider>()->set_size({10, 1, 10});

  struct Case {
    const char* name;
    float distance;
    bool ownCollider;  // the parented object carries a collider right below the cast origin
    const char* parent;
    const char* problems;
  };
  const Case cases[] = {
      {"a hit within the distance", 10.0f, false, "Floor", ""},
      {"the floor beyond the distance", 1.0f, false, "-", ""},
      {"the ray meets the parented object's own collider", 10.0f, true, "-",
       "CastAndParentEffect - \"Crate\" is \"Crate\" or lies below it; on \"Caster\" the hierarchy is left "
       "as it "
       "is\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    log->Clear();
    GameObject* crate = Make("Crate");
    // The crate hangs between the caster and the floor, so its own collider, when it has one, is
    // in the way of the ray.
    crate->transform()->set_position({0, -1, 0});
    if (row.ownCollider) crate->AddComponent<engine::BoxCollider>();
    GameObject* caster = Make("Caster");
    auto* cast = caster->AddComponent<CastAndParentEffect>();
    // The cast starts at the caster, and the transform that gets a new parent is the crate. The
    // two fields are independent.
    cast->TransformToCast = Ref<Transform>(caster->transform());
    cast->TransformToParent = Ref<Transform>(crate->transform());
    cast->Distance = row.distance;
    cast->Cast();
    Transform* p = crate->transform()->parent();
    EXPECT_EQ(p ? p->gameObject()->name() : "-", row.parent);
    // Being parented to the floor at y = -3 must not move the crate in the world.
    EXPECT_TRUE(Near(crate->transform()->position(), {0, -1, 0}));
    EXPECT_EQ(Problems(), row.problems);
    // The floor serves all rows. The crate may be its child by now, so both objects made for the
    // row are removed here.
    engine::DestroyImmediate(crate);
    engine::DestroyImmediate(caster);
  }
}

// The effect is set up from data alone: Drop casts from itself and parents itself, with both
// fields referring to its own id. Ground lies 2 units below, within the distance of 5.
TEST_F(OneShotHierarchyTest, CastOnEnableFromSceneText) {
  GameObject* tpl = engine::DataFile::LoadTemplateText(R"({"objects": [
    {"id": "root", "name": "Root"},
    {"id": "ground", "name": "Ground", "parent": "root", "transform": {"position": [0, -2, 0]},
     "components": [{"type": "BoxCollider"}]},
    {"id": "drop", "name": "Drop", "parent": "root", "components": [{"type": "CastAndParentEffect",
      "fields": {"CastOnEnable": true, "Distance": 5, "TransformToParent": {"ref": "drop"},
                 "TransformToCast": {"ref": "drop"}}}]}]})",
                                                       "drop.json");
  ASSERT_NE(tpl, nullptr);
  // Making the copy enables it, and that runs the cast. No frame is stepped and no method is
  // called, so the new parent must be in place when Instantiate returns.
  GameObject* copy = engine::Instantiate(tpl);
  // Drop started beside Ground under the root. Finding it at this path proves that the copy's Drop
  // was moved, and under the copy's own Ground.
  Transform* drop = copy->transform()->Find("Ground/Drop");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(Problems(), "");
}

// ---------------------------------------------------------------------------------------------------
class OneShotGameFlowTest : public core_testing::GameSceneTest {
 protected:
  // The base settings are changed in the constructor, before a test can call Load(). The expected
  // traces then hold nothing but what the tests' own listeners write.
  OneShotGameFlowTest() {
    traceEvents = false;
    behaviourCount = 0;
  }
};

TEST_F(OneShotGameFlowTest, BoolAndStringBranchesRaiseTheirEvents) {
  auto* branch = Make("Branch")->AddComponent<OstrelEventBoolEffect>();
  branch->OnTrue.AddListener([] { Trace("true"); });
  branch->OnFalse.AddListener([] { Trace("false"); });
  branch->Trigger(true);
  branch->Trigger(false);
  // Passing true empties the trace as it is read, which lets each row below start clean.
  EXPECT_EQ(TraceText(true), "true false");

  struct Case {
    const char* id;
    const char* trace;
  };
  // A string passes only when it equals a whole entry: other case ("abc"), a part of an entry
  // ("AB") and a trailing space ("ABC ") are all turned down, without an event and without an
  // error.
  const Case cases[] = {{"ABC", "bypass"}, {"abc", ""}, {"AB", ""}, {"ABC ", ""}, {"", ""}, {"x", "bypass"}};
  auto* filter = Make("Filter")->AddComponent<OstrelEventStringConditionEffect>();
  filter->AcceptableStringList = {"ABC", "x"};
  filter->BypassEvent.AddListener([] { Trace("bypass"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    filter->Trigger(c.id);
    EXPECT_EQ(TraceText(true), c.trace);
  }
}

// GameOverEffect listens for the lost game while it is enabled. The test leaves the game state and
// comes back with GoToSetup() before each new ending, because every ending moves the manager out
// of "Gameplay".
TEST_F(OneShotGameFlowTest, LosingRaisesTheGameOverReactionWhileEnabled) {
  Load();
  manager->GoToSetup();
  ASSERT_EQ(Current(), "Gameplay");
  GameObject* go = Make("Flow");
  auto* reaction = go->AddComponent<GameOverEffect>();
  reaction->OnGameOverEvent.AddListener([] { Trace("reaction"); });
  auto* ender = go->AddComponent<WinLoseGameEffect>();
  // Enabling twice must not subscribe twice.
  reaction->set_enabled(false);
  reaction->set_enabled(true);
  ender->LoseGame();
  EXPECT_EQ(Current(), "GameOver");
  EXPECT_EQ(TraceText(true), "reaction");

  manager->GoToSetup();
  // The level is lost again with the listener off. Silence here shows that disabling really ends
  // the subscription.
  reaction->set_enabled(false);
  ender->LoseGame();
  EXPECT_EQ(TraceText(true), "");
  manager->GoToSetup();
  // Winning goes through the same component but leads to its own state, "LevelWon".
  ender->WinGame();
  EXPECT_EQ(Current(), "LevelWon");
  EXPECT_EQ(Problems(), "");
}

// Load() is not called, so no manager exists. The reaction component is enabled as well but stays
// quiet about it: the one error comes from the attempt to win.
TEST_F(OneShotGameFlowTest, WithoutAManagerEndingTheLevelIsOneError) {
  auto* ender = Make("Flow")->AddComponent<WinLoseGameEffect>();
  auto* reaction = ender->gameObject()->AddComponent<GameOverEffect>();
  ender->WinGame();
  EXPECT_EQ(Problems(),
            "WinLoseGameEffect - no GameplayManager in the loaded scenes; \"Flow\" cannot win the level\n");
  // Taking the reaction away here also makes it shut down with no manager to unsubscribe from.
  engine::DestroyImmediate(reaction);
}

// ---------------------------------------------------------------------------------------------------
class OneShotMaterialsTest : public engine::testing::EngineTest {
 public:
  // Two renderers with two slots each, all M0, so any write of M1 or M2 shows and "R0=M0,M0
  // R1=M0,M0 " means that nothing was touched.
  void SetUp() override {
    for (const char* n : {"M0", "M1", "M2"}) m.push_back(engine::CreateAsset<engine::Material>(n));
    for (const char* n : {"R0", "R1"}) {
      auto* r = Make(n)->AddComponent<engine::MeshRenderer>();
      r->set_sharedMaterials({m[0], m[0]});
      renderers.push_back(r);
    }
  }
  // Builds new references on each call, so a list taken before a renderer is destroyed keeps its
  // entry for it.
  std::vector<Ref<engine::Renderer>> List() const {
    std::vector<Ref<engine::Renderer>> out;
    for (auto* r : renderers) out.emplace_back(r);
    return out;
  }
  // Turns indices into `m` into references: {0, 2} gives M0 and M2. The indices are not checked,
  // so they must stay within 0 to 2.
  std::vector<Ref<engine::Material>> Materials(std::initializer_list<int> indices) const {
    std::vector<Ref<engine::Material>> out;
    for (int i : indices) out.emplace_back(m[static_cast<std::size_t>(i)]);
    return out;
  }
  // "R0=M1,M0 R1=…": every renderer's shared materials.
  std::string Slots() const {
    std::string out;
    for (auto* r : renderers) {
      out += r->name() + "=";
      for (engine::Material* mat : r->sharedMaterials()) out += (mat ? mat->name() : "-") + ",";
      // Each material adds a comma, and the last comma becomes the space between renderers. This
      // relies on every renderer having at least one material; with none, the "=" would be
      // overwritten.
      out.back() = ' ';
    }
    return out;
  }
  std::vector<engine::Material*> m;
  std::vector<engine::MeshRenderer*> renderers;
};

// Each row sets up one effect on a fresh object and compares every slot of both renderers with the
// expected text. The rows with a bad index also fix that the check comes before the writing, so a
// refused call leaves even the valid targets as they were.
TEST_F(OneShotMaterialsTest, EachEffectWritesTheSharedMaterialsOrRefusesABadIndex) {
  struct Case {
    const char* name;
    std::function<void(OneShotMaterialsTest*, GameObject*)> run;
    const char* slots;
    const char* problems;
  };
  const Case cases[] = {
      {"by bool",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<MaterialChangeByBoolEffect>();
         e->MaterialForTrue = Ref<engine::Material>(t->m[1]);
         e->MaterialForFalse = Ref<engine::Material>(t->m[2]);
         e->RendererList = t->List();
         // False picks M2. It goes into slot 0 of every listed renderer, and slot 1 keeps M0.
         e->Execute(false);
       },
       "R0=M2,M0 R1=M2,M0 ", ""},
      {"by index",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<MaterialChangeByIndexEffect>();
         e->MaterialList = t->Materials({0, 1, 2});
         e->RendererList = t->List();
         // Here the index picks from the material list, not a slot: entry 2 is M2 and it still
         // lands in slot 0.
         e->Execute(2);
       },
       "R0=M2,M0 R1=M2,M0 ", ""},
      {"by an index outside the list",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<MaterialChangeByIndexEffect>();
         // Two entries allow indices 0 and 1, so 2 is the first value past the end.
         e->MaterialList = t->Materials({0, 1});
         e->RendererList = t->List();
         e->Execute(2);
       },
       "R0=M0,M0 R1=M0,M0 ",
       "MaterialChangeByIndexEffect - index 2 is outside MaterialList (2 entries) on \"Effect\"; nothing is "
       "changed\n"},
      {"each record's own material at the index",
       [](OneShotMaterialsTest* t, GameObject* go) {
         // The object is inactive while the fields are filled in. On an active object, adding the
         // component would enable it at once, before it had records or an index.
         go->SetActive(false);
         auto* e = go->AddComponent<ChangeMaterialEffect>();
         auto data = [&](int r, std::initializer_list<int> ms) {
           auto d = std::make_shared<ChangeMaterialEffect::MaterialData>();
           d->Renderer = Ref<engine::Renderer>(t->renderers[static_cast<std::size_t>(r)]);
           d->MaterialList = t->Materials(ms);
           return d;
         };
         // Index 1 is looked up in each record separately, which gives M1 for R0 and M2 for R1.
         e->MaterialDataList = {data(0, {0, 1}), data(1, {0, 2})};
         e->IndexOnEnable = 1;
         go->SetActive(true);  // enabling changes to `IndexOnEnable`
       },
       "R0=M1,M0 R1=M2,M0 ", ""},
      {"a record too short for the index changes no record",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<ChangeMaterialEffect>();
         auto data = [&](int r, std::initializer_list<int> ms) {
           auto d = std::make_shared<ChangeMaterialEffect::MaterialData>();
           d->Renderer = Ref<engine::Renderer>(t->renderers[static_cast<std::size_t>(r)]);
           d->MaterialList = t->Materials(ms);
           return d;
         };
         // The first record has an entry 1 and the second does not. R0 keeps M0 too, so all
         // records are checked before the first write.
         e->MaterialDataList = {data(0, {0, 1}), data(1, {2})};
         e->ChangeMaterialToSlotIndex(1);
       },
       "R0=M0,M0 R1=M0,M0 ",
       "ChangeMaterialEffect - index 1 is outside a record's MaterialList (1 entries) on \"Effect\"; nothing "
       "is "
       "changed\n"},
      {"whole arrays, on enable",
       [](OneShotMaterialsTest* t, GameObject* go) {
         // As the effect acts on being enabled, its lists are filled while the object is off.
         go->SetActive(false);
         auto* e = go->AddComponent<SetMaterialsToRenderersEffect>();
         // Three materials replace arrays of two, so the renderers' slot count grows. The other
         // effects here write single slots and keep the length.
         e->MaterialList = t->Materials({2, 1, 0});
         e->RendererList = t->List();
         go->SetActive(true);
       },
       "R0=M2,M1,M0 R1=M2,M1,M0 ", ""},
      {"one drawn material into the chosen slots",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<SetRandomMaterialIndexed>();
         // With one entry in the list the random draw can only give M1, which makes the result
         // predictable.
         e->MaterialList = t->Materials({1});
         auto slot = [&](int r, int index) {
           auto d = std::make_shared<SetRandomMaterialIndexed::RendererData>();
           d->Renderer = Ref<engine::Renderer>(t->renderers[static_cast<std::size_t>(r)]);
           d->Index = index;
           return d;
         };
         // `Index` is the slot of that renderer, so M1 goes to R0's second slot and R1's first.
         // The null record is passed over without a message.
         e->RendererDataList = {slot(0, 1), slot(1, 0), nullptr};
         e->Execute();
       },
       "R0=M0,M1 R1=M1,M0 ", ""},
      {"a slot outside its renderer's array",
       [](OneShotMaterialsTest* t, GameObject* go) {
         auto* e = go->AddComponent<SetRandomMaterialIndexed>();
         e->MaterialList = t->Materials({1});
         auto slot = [&](int r, int index) {
           auto d = std::make_shared<SetRandomMaterialIndexed::RendererData>();
           d->Renderer = Ref<engine::Renderer>(t->renderers[static_cast<std::size_t>(r)]);
           d->Index = index;
           return d;
         };
         // Slot 1 of R0 is valid and comes first, yet it is not written, because slot 2 does not
         // exist on R1.
         e->RendererDataList = {slot(0, 1), slot(1, 2)};
         e->Execute();
       },
       "R0=M0,M0 R1=M0,M0 ",
       "SetRandomMaterialIndexed - index 2 is outside a renderer's materials (2 entries) on \"Effect\"; "
       "nothing "
       "is changed\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    log->Clear();
    // Both renderers go back to two slots of M0 before each row. The row that sets whole arrays
    // leaves three slots, which would change what the later rows see.
    for (auto* r : renderers) r->set_sharedMaterials({m[0], m[0]});
    // The name appears in the expected messages, so it must stay "Effect".
    GameObject* go = Make("Effect");
    row.run(this, go);
    EXPECT_EQ(Slots(), row.slots);
    EXPECT_EQ(Problems(), row.problems);
    engine::DestroyImmediate(go);
  }
}

// The renderer is destroyed after the effect has listed it. The remaining one must still get M1,
// without an error for the missing one.
TEST_F(OneShotMaterialsTest, RenderersThatNoLongerExistAreSkipped) {
  auto* e = Make("Effect")->AddComponent<MaterialChangeByIndexEffect>();
  e->MaterialList = Materials({1});
  e->RendererList = List();
  engine::DestroyImmediate(renderers[0]->gameObject());
  // Slots() goes through this vector and would read the destroyed renderer, so its pointer is
  // removed here. The effect's own list keeps the stale entry.
  renderers.erase(renderers.begin());
  e->Execute(0);
  EXPECT_EQ(Slots(), "R1=M1,M0 ");
  EXPECT_EQ(Problems(), "");
}

// ---------------------------------------------------------------------------------------------------
class OneShotColoursTest : public engine::testing::EngineTest {};

// The factor is held to 0..1 and then blended from the range's first value to its second; the
// inverse blends the other way. With range {1, 0}, a factor of 0.25 gives 0.75, and its inverse
// gives 0.25. A factor of 1.5 counts as 1.
TEST_F(OneShotColoursTest, SpriteAlphaFollowsTheClampedFactor) {
  struct Case {
    float factor;
    engine::Vector2 range;
    float alpha;
    float inverseAlpha;
  };
  const Case cases[] = {
      {0.5f, {0, 1}, 0.5f, 0.5f},    {1.5f, {0, 1}, 1.0f, 0.0f},       {-1.0f, {0, 1}, 0.0f, 1.0f},
      {0.25f, {1, 0}, 0.75f, 0.25f}, {0.0f, {0.2f, 0.6f}, 0.2f, 0.6f},
  };
  GameObject* go = Make("Sprite");
  auto* sprite = Make("Child", go->transform())->AddComponent<engine::SpriteRenderer>();
  // Green gets a value of its own, so the check below can tell that only alpha is written.
  sprite->set_color(engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // The sprite's child must exist before this component is added, because the component looks for
  // its target at that moment.
  auto* e = go->AddComponent<SetSpriteRendererAlphaEffect>();
  ASSERT_EQ(e->SpriteRenderer.get(), sprite);  // the first child's when first placed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    e->AlphaRange = c.range;
    e->SetFactor(c.factor);
    EXPECT_NEAR(sprite->color().a, c.alpha, 1e-5f);
    EXPECT_NEAR(sprite->color().g, 0.2f, 1e-6f);
    e->SetFactorInverse(c.factor);
    EXPECT_NEAR(sprite->color().a, c.inverseAlpha, 1e-5f);
  }
}

// Each colour effect finds its renderer by itself when added, so the line renderer and the
// particle child are made first and no target is assigned.
TEST_F(OneShotColoursTest, LineAndParticleColoursAndMissingTargets) {
  GameObject* go = Make("Line");
  auto* line = go->AddComponent<engine::LineRenderer>();
  auto* setLine = go->AddComponent<SetLineRendererColor>();
  setLine->Color = engine::Color::red();
  setLine->SetColor();
  EXPECT_EQ(line->startColor(), engine::Color::red());
  EXPECT_EQ(line->endColor(), engine::Color::red());
  // The overload with an argument uses that colour in place of the field, which still holds red.
  setLine->SetColor(engine::Color::blue());
  EXPECT_EQ(line->startColor(), engine::Color::blue());

  GameObject* fx = Make("Fx");
  auto* ps = Make("Sparks", fx->transform())->AddComponent<engine::ParticleSystem>();
  auto* setStart = fx->AddComponent<SetParticleSystemStartColorEffect>();
  setStart->Color = engine::Color::green();
  setStart->SetColor();
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(ps), engine::Color::green());
  // Read before the target is removed, so the message further down can only come from the missing
  // line renderer.
  EXPECT_EQ(Problems(), "");

  // Clearing the field after it was filled in shows that SetColor() does not search again but
  // reports the missing target.
  setLine->LineRenderer = nullptr;
  setLine->SetColor();
  EXPECT_EQ(Problems(), "SetLineRendererColor - no line renderer set on \"Line\"; nothing is changed\n");
}

// ---------------------------------------------------------------------------------------------------
class OneShotCameraLightTest : public engine::testing::EngineTest {};

TEST_F(OneShotCameraLightTest, NearPlaneOnTheSetOrMainCameraAndShadowKinds) {
  GameObject* mainObject = Make("Main");
  // The tag is what makes this the main camera, the one the effect turns to while its own field is
  // empty.
  mainObject->set_tag("MainCamera");
  auto* mainCamera = mainObject->AddComponent<engine::Camera>();
  auto* other = Make("Other")->AddComponent<engine::Camera>();
  auto* near = Make("Near")->AddComponent<SetCameraNearPlaneEffect>();
  near->NearClipPlaneValue = 0.05f;
  near->Execute();
  EXPECT_FLOAT_EQ(mainCamera->nearClipPlane(), 0.05f);
  // With a camera set, only that one changes. The main camera must keep the 0.05 from the first
  // call.
  near->Camera = Ref<engine::Camera>(other);
  near->NearClipPlaneValue = 2.0f;
  near->Execute();
  EXPECT_FLOAT_EQ(other->nearClipPlane(), 2.0f);
  EXPECT_FLOAT_EQ(mainCamera->nearClipPlane(), 0.05f);

  struct Case {
    const char* name;
    int value;  // −1: Apply() with the field
    engine::LightShadows shadows;
    const char* problems;
  };
  // The rows share one light and build on each other. The row with 7 expects None because the row
  // before it set None; if that order changes, its expected value has to change too.
  const Case cases[] = {
      {"field default", -1, engine::LightShadows::Hard, ""},
      {"soft by number", 2, engine::LightShadows::Soft, ""},
      {"none by number", 0, engine::LightShadows::None, ""},
      {"not a kind", 7, engine::LightShadows::None,
       "SetLightShadowsMode - 7 is no shadow kind (0 none, 1 hard, 2 soft) on \"Sun\"; nothing is changed\n"},
  };
  GameObject* sun = Make("Sun");
  auto* light = sun->AddComponent<engine::Light>();
  auto* shadows = sun->AddComponent<SetLightShadowsMode>();
  shadows->Light = Ref<engine::Light>(light);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared for each row, while the light keeps its mode.
    log->Clear();
    // A negative value selects the overload without an argument, which takes the mode from the
    // component's field.
    if (c.value < 0)
      shadows->Apply();
    else
      shadows->Apply(c.value);
    EXPECT_EQ(light->shadows(), c.shadows);
    EXPECT_EQ(Problems(), c.problems);
  }
}

// ---------------------------------------------------------------------------------------------------
class OneShotTransformsTest : public engine::testing::EngineTest {};

// The draws are random, so the test pins them with equal limits, checks a range over many draws,
// or compares two transforms with each other instead of expecting fixed angles.
TEST_F(OneShotTransformsTest, RandomRotationsRespectLimitsSpacesAndSharing) {
  GameObject* parent = Make("Parent");
  // The parent is turned by 90 degrees about y, so the same angles give different rotations in
  // local and in world space.
  parent->transform()->set_eulerAngles({0, 90, 0});
  GameObject* a = Make("A", parent->transform());
  GameObject* b = Make("B", parent->transform());

  // Equal limits pin the Euler draw, so the space chosen shows in the result.
  auto* single = a->AddComponent<SetRandomRotation>();
  single->RandomUniform = false;
  single->RotationLimitMin = single->RotationLimitMax = {0, 0, 30};
  single->UseLocalRotation = true;
  single->Execute();
  EXPECT_TRUE(Near(a->transform()->localEulerAngles(), {0, 0, 30}));
  // The same angles are now applied in world space, so the parent's turn no longer adds to the
  // result.
  single->UseLocalRotation = false;
  single->Execute();
  EXPECT_TRUE(Near(a->transform()->eulerAngles(), {0, 0, 30}));

  // Within limits every angle stays in its range.
  single->RotationLimitMin = {0, 10, 0};
  single->RotationLimitMax = {0, 20, 0};
  // One draw could land in the range by chance, so twenty are tried. The small margin allows for
  // rounding when the rotation is turned back into angles.
  for (int i = 0; i < 20; ++i) {
    single->Execute();
    const float y = a->transform()->eulerAngles().y;
    EXPECT_GE(y, 10.0f - 1e-3f);
    EXPECT_LE(y, 20.0f + 1e-3f);
  }

  struct Case {
    bool uniform;
    bool same;
    bool equal;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, true}, {false, false, false}};
  auto* many = parent->AddComponent<SetRandomRotationMultipleTransforms>();
  // The null between the two transforms must be passed over without stopping the list before B.
  many->TransformList = {Ref<Transform>(a->transform()), nullptr, Ref<Transform>(b->transform())};
  many->RotationLimitMin = {-180, -180, -180};
  many->RotationLimitMax = {180, 180, 180};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.uniform) + std::to_string(c.same));
    many->RandomUniform = c.uniform;
    // When shared, one draw serves both transforms; otherwise each gets its own. Both have the
    // same parent, so equal rotations stay equal in either space.
    many->UseSameRotationForAllTransforms = c.same;
    many->Execute();
    // A quaternion and its negative are the same rotation, hence the absolute value. It is 1 for
    // equal rotations, and 0.9999 corresponds to about 1.6 degrees, so separate draws count as
    // different unless they fall that close together.
    const float dot = std::abs(Quaternion::Dot(a->transform()->rotation(), b->transform()->rotation()));
    EXPECT_EQ(dot > 0.9999f, c.equal);
  }

  auto* listed = b->AddComponent<SetRandomRotationFromEulerListEffect>();
  listed->Transform = Ref<Transform>(b->transform());
  // A single entry makes the random pick certain, and the local angle is compared because the
  // parent is turned.
  listed->RotationList = {{0, 45, 0}};
  listed->IsLocal = true;
  listed->Execute();
  EXPECT_TRUE(Near(b->transform()->localEulerAngles(), {0, 45, 0}));
  // An empty list leaves nothing to pick, which is reported and changes nothing. The log has not
  // been cleared before, so the single message also shows that everything above ran without one.
  listed->RotationList.clear();
  listed->Execute();
  EXPECT_EQ(Problems(),
            "SetRandomRotationFromEulerListEffect - RotationList is empty on \"B\"; nothing is turned\n");
}

TEST_F(OneShotTransformsTest, ScaleAndVelocity) {
  GameObject* go = Make("Box");
  auto* scale = go->AddComponent<SetTransformScale>();
  // The component points at its own object's transform as soon as it is added, so no assignment is
  // needed before SetScale().
  ASSERT_EQ(scale->Transform.get(), go->transform());
  scale->CustomScale = {2, 3, 4};
  scale->SetScale();
  EXPECT_TRUE(Near(go->transform()->localScale(), {2, 3, 4}));
  // The argument is used instead of `CustomScale`, which still holds (2, 3, 4).
  scale->SetScale(Vector3(1, 1, 1));
  EXPECT_TRUE(Near(go->transform()->localScale(), {1, 1, 1}));

  auto* body = go->AddComponent<engine::Rigidbody>();
  // Gravity is off so that the velocity read back is only what the effect wrote.
  body->set_useGravity(false);
  auto* velocity = go->AddComponent<SetRigidbodyVelocityEffect>();
  velocity->Rigidbody = Ref<engine::Rigidbody>(body);
  velocity->CustomVelocity = {0, 5, 0};
  // The three calls replace the velocity and do not add to it: (0, 5, 0), then (1, 0, 0), then
  // zero.
  velocity->SetCustomVelocity();
  EXPECT_TRUE(Near(body->velocity(), {0, 5, 0}));
  velocity->SetVelocity({1, 0, 0});
  EXPECT_TRUE(Near(body->velocity(), {1, 0, 0}));
  velocity->SetVelocityToZero();
  EXPECT_TRUE(Near(body->velocity(), {0, 0, 0}));
  EXPECT_EQ(Problems(), "");
}

// ---------------------------------------------------------------------------------------------------
class OneShotAnimationTest : public engine::testing::EngineTest {
 protected:
  // Both layers have "Idle" but only Upper has "Wave". A search for "Wave" must therefore go past
  // layer 0, and "Idle" can show which layer was addressed.
  void SetUp() override {
    auto* controller = engine::AnimatorController::Create("hero");
    controller->AddLayer("Base").AddState("Idle");
    auto& upper = controller->AddLayer("Upper");
    upper.AddState("Idle");
    upper.AddState("Wave");
    animator = Make("Hero")->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(controller);
  }
  engine::Animator* animator = nullptr;
};

// The rows share one animator, so the second starts with Upper in "Wave" from the first. Playing
// "Idle" on layer 1 has to bring Upper back, which it could not show from a fresh animator.
TEST_F(OneShotAnimationTest, NamedAndRandomStatesPlayOnTheirLayers) {
  struct Case {
    const char* state;
    bool useLayer;
    int layer;
    const char* base;
    const char* upper;
  };
  const Case cases[] = {
      {"Wave", false, 0, "Idle", "Wave"},  // the first layer that has it
      {"Idle", true, 1, "Idle", "Idle"},
  };
  auto* play = animator->gameObject()->AddComponent<PlayCustomAnimation>();
  play->Animator = Ref<engine::Animator>(animator);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    play->AnimationName = c.state;
    play->UseLayerIndex = c.useLayer;
    play->LayerIndex = c.layer;
    play->Execute();
    // Both layers are read each time, so a state played on the wrong layer or on an extra one
    // would be noticed.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.base));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(c.upper));
  }

  GameObject* other = Make("Other");
  // The object stays inactive until the animator and the name list are set, because the component
  // plays as soon as it is enabled.
  other->SetActive(false);
  auto* random = other->AddComponent<PlayRandomAnimation>();
  random->Animator = Ref<engine::Animator>(animator);
  random->IsPlayTimeRandom = false;
  // One name makes the random choice certain, and both layers have a state of that name.
  random->AnimationNameList = {"Idle"};
  // Upper is put into "Wave" first. If the random effect also played "Idle" on layer 1, this state
  // would be lost.
  animator->Play("Wave", 1);
  other->SetActive(true);  // plays on enable, on layer 0 only
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Wave"));
  // Checked before the list is emptied, so the message below belongs to the empty list alone.
  EXPECT_EQ(Problems(), "");
  random->AnimationNameList.clear();
  random->Execute();
  EXPECT_EQ(Problems(), "PlayRandomAnimation - AnimationNameList is empty on \"Other\"; nothing plays\n");
}

}  // namespace
