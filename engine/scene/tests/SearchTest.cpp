// Search over loaded scenes: active objects only, disabled components included, derived types,
// templates never, loading scenes before they wake, unloading scenes not at all.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::testing::Trace;
using engine::testing::TraceText;

// Checks which components a search returns, using a small Base and Derived pair, and what user
// code sees when it searches from inside Awake or OnDestroy. The callbacks write their counts to
// the shared trace, which the tests read back as text. Later tests cover tags, layers and lookups
// within one hierarchy.
class Base : public engine::Behaviour {};
class Derived : public Base {};

// Counts what a search sees from inside Awake during a scene load.
class Looker : public engine::Behaviour {
 public:
  // Counts every Base found and how many of them have not woken yet, so the trace shows whether
  // the search depends on Awake having run.
  void Awake() override {
    auto found = engine::FindObjectsOfType<Base>();
    int sleeping = 0;
    for (auto* b : found)
      if (!b->hasAwoken()) ++sleeping;
    Trace("found " + std::to_string(found.size()) + " sleeping " + std::to_string(sleeping));
  }
  void OnDestroy() override {
    Trace("on-destroy sees " + std::to_string(engine::FindObjectsOfType<Base>().size()));
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(Base) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(Derived) { type.Base<Base>(); }
ENGINE_REGISTER_TYPE(Looker) {
  type.Base<engine::Behaviour>();
  // Puts Looker ahead of components with the default order, so its Awake runs while the Base
  // objects still sleep.
  type.ExecutionOrder(-10);
}

namespace {

class SearchTest : public engine::testing::EngineTest {};

TEST_F(SearchTest, FindsActiveObjectsDerivedTypesAndDisabledComponents) {
  GameObject* a = Make("A");
  auto* d = a->AddComponent<Derived>();
  d->set_enabled(false);
  GameObject* b = Make("B");
  b->AddComponent<Base>();
  b->SetActive(false);
  // A decoy: the template's Base must appear in neither count below.
  engine::CreateTemplate("T")->AddComponent<Base>();

  auto found = engine::FindObjectsOfType<Base>();
  // Only A's component qualifies, although it is disabled and of the derived type, because B is
  // inactive.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], d);
  // Including inactive objects adds B's component, which makes two; the template is still left
  // out.
  EXPECT_EQ(engine::FindObjectsOfType<Base>(true).size(), 2u);
  EXPECT_EQ(engine::FindObjectOfType(engine::TypeRegistry::Find("Base")), d);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::Find("A"), a);
}

TEST_F(SearchTest, TagsAndUndefinedTags) {
  GameObject* a = Make("A");
  a->set_tag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_TRUE(a->CompareTag("Player"));
  EXPECT_FALSE(a->CompareTag("NoSuchTag"));
  EXPECT_EQ(GameObject::FindWithTag("NoSuchTag"), nullptr);
  // Asking about an undefined tag simply fails to match and logs no error.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(SearchTest, ComponentsOfALoadingSceneAreFoundBeforeTheyWake) {
  engine::SceneManager::SetBuildList({{"S", [] {
                                         GameObject::Create("L")->AddComponent<Looker>();
                                         GameObject::Create("X")->AddComponent<Base>();
                                         GameObject::Create("Y")->AddComponent<Derived>();
                                       },
                                       ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  // X and Y both count, since Derived is a Base; Looker itself is not one.
  EXPECT_EQ(TraceText(true), "found 2 sleeping 2");
}

TEST_F(SearchTest, ObjectsOfAnUnloadingSceneAreNotFound) {
  engine::SceneManager::SetBuildList({{"S", [] {
                                         GameObject::Create("L")->AddComponent<Looker>();
                                         GameObject::Create("X")->AddComponent<Base>();
                                       },
                                       ""},
                                      {"Empty", [] {}, ""}});
  engine::SceneManager::LoadSceneImmediate(0);
  // Clears what Looker traced on waking, so only the unload output remains.
  TraceText(true);
  engine::SceneManager::LoadSceneImmediate(1);
  // Loading "Empty" replaces "S", and by the time Looker's OnDestroy runs, X can no longer be
  // found.
  EXPECT_EQ(TraceText(true), "on-destroy sees 0");
}

TEST_F(SearchTest, LayersOutsideRangeAreRefused) {
  GameObject* a = Make("A");
  a->set_layer(5);
  a->set_layer(32);
  a->set_layer(-1);
  EXPECT_EQ(a->layer(), 5);
  // The calls with 32 and -1 log one error each and leave the layer at 5.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2);
}

TEST_F(SearchTest, LookupsInChildrenAndParentsFollowHierarchyOrder) {
  GameObject* root = Make("Root");
  GameObject* c1 = Make("C1", root->transform());
  GameObject* c2 = Make("C2", root->transform());
  GameObject* g = Make("G", c1->transform());
  auto* bg = g->AddComponent<Base>();
  auto* b2 = c2->AddComponent<Base>();
  // The lookup goes depth first: G, under C1, comes before C2 although it lies one level deeper.
  EXPECT_EQ(root->GetComponentInChildren<Base>(), bg);
  c1->SetActive(false);
  // Deactivating C1 hides its whole subtree, so the search moves on to C2.
  EXPECT_EQ(root->GetComponentInChildren<Base>(), b2);
  EXPECT_EQ(root->GetComponentInChildren<Base>(true), bg);
  EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
  // The upward lookup starts at the object itself, so G's own transform is returned and not C1's.
  EXPECT_EQ(g->GetComponentInParent<engine::Transform>(true), g->transform());
  EXPECT_EQ(root->transform()->Find("C1/G"), g->transform());
  EXPECT_EQ(root->transform()->Find("C1/Nope"), nullptr);
}

}  // namespace
