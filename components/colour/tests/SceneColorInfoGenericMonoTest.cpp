// SceneColorInfoGenericMono: taking the generic data of the current scheme, readiness, a
// scheme of another kind, and caching the scene's assign components into a scheme in
// scene order.
#include "components/colour/SceneColorInfoGenericMono.h"

#include <gtest/gtest.h>

#include <string>

#include "components/colour/IColorDataGenericCacheable.h"
#include "components/colour/tests/ColourTestScene.h"
#include "engine/testing/EngineTest.h"

namespace {

using colour_testing::Scheme;
using engine::Color;
using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

/// A scheme kind of some game, not the generic one.
class OtherScheme : public ColorDataBaseSO {};

/// Stands in for a colour-assign component: writes its colour under its object's name.
class TestCacheable : public engine::Behaviour, public IColorDataGenericCacheable {
 public:
  Color color = Color::red();
  void Cache(ColorDataGenericSerializable& cdgs) override {
    // The count is traced before this component adds its own entry, so it shows how many entries
    // the earlier ones left behind.
    Trace(gameObject()->name() + "(" + std::to_string(cdgs.ColorDict.Count()) + ")");
    if (auto entry = cdgs.ColorDict.Get(gameObject()->name())) {
      // A known name is recoloured in place; adding it again would put a duplicate ID in the list.
      entry->Color = color;
      return;
    }
    // The same shared entry goes into both the list and the dictionary, so a later colour change
    // through either one is seen in both.
    auto entry = std::make_shared<CDColorID>(gameObject()->name(), color);
    cdgs.ColorList.push_back(entry);
    cdgs.ColorDict.Add(entry->ID, entry);
  }
};

class SceneColorInfoGenericMonoTest : public engine::testing::EngineTest {
 protected:
  // The component under test sits on a root object of its own, which has no cacheable and so adds
  // nothing to the trace.
  void SetUp() override { info = Make("Colours")->AddComponent<SceneColorInfoGenericMono>(); }
  SceneColorInfoGenericMono* info = nullptr;
};

TEST_F(SceneColorInfoGenericMonoTest, TakesTheSchemesOwnDataAndBecomesReady) {
  EXPECT_FALSE(info->IsReady());
  EXPECT_EQ(info->ColorDataGenericSerializable, nullptr);
  ColorDataGenericSO* a = Scheme("A", Color::green());
  info->SetCurrentColorDataToScene(a, false);
  EXPECT_TRUE(info->IsReady());
  // The scene component holds the scheme's own data object, not a copy, so edits to the scheme
  // show through it.
  EXPECT_EQ(info->ColorDataGenericSerializable, a->ColorData);
  // Lookup by ID already works at this point, so users may query the dictionary once IsReady() is
  // true.
  EXPECT_EQ(info->ColorDataGenericSerializable->ColorDict.Get("Main")->Color, Color::green());
  EXPECT_EQ(Problems(), "");
}

TEST_F(SceneColorInfoGenericMonoTest, NoSchemeOrAnotherKindKeepsTheDataAndReadiness) {
  ColorDataGenericSO* a = Scheme("A");
  info->SetCurrentColorDataToScene(a, false);
  // Neither a null scheme nor one of another type replaces the data of A or takes readiness away;
  // each logs its own warning, in call order.
  info->SetCurrentColorDataToScene(nullptr, false);
  info->SetCurrentColorDataToScene(engine::CreateAsset<OtherScheme>("Other"), true);
  EXPECT_TRUE(info->IsReady());
  EXPECT_EQ(info->ColorDataGenericSerializable, a->ColorData);
  EXPECT_EQ(
      log->Texts(LogLevel::Warning),
      (std::vector<std::string>{"SceneColorInfoGenericMono - no scheme was given (empty scheme list or no "
                                "bonus scheme); the scene keeps its colours",
                                "SceneColorInfoGenericMono - the scheme 'Other' holds no generic colour "
                                "data; the scene keeps its colours"}));
}

// Parents come before their children, and a root's whole subtree before the next root. "Child" has
// no cacheable, yet the walk still goes through it to reach "Grandchild".
TEST_F(SceneColorInfoGenericMonoTest, CachingVisitsEveryRootDepthFirstInactiveIncluded) {
  engine::GameObject* first = Make("First");
  engine::GameObject* child = Make("Child", first->transform());
  // Added before the component on "First" but visited after it, so the order must follow the
  // hierarchy and not the order of creation.
  Make("Grandchild", child->transform())->AddComponent<TestCacheable>();
  first->AddComponent<TestCacheable>();
  Make("Sibling", first->transform())->AddComponent<TestCacheable>()->gameObject()->SetActive(false);
  Make("Main")->AddComponent<TestCacheable>()->color = Color::blue();
  ColorDataGenericSO* a = Scheme("A", Color::white());
  info->CacheColorsToColorDataSO(a);
  // The maps are built before the first component caches ("Main" is already there).
  EXPECT_EQ(TraceText(), "First(1) Grandchild(2) Sibling(3) Main(4)");
  EXPECT_EQ(a->ColorData->ColorList.size(), 4u);
  EXPECT_EQ(a->ColorData->ColorDict.Get("Main")->Color, Color::blue());
  // Caching writes into the given scheme but does not make it the scene's current data.
  EXPECT_FALSE(info->IsReady());
}

TEST_F(SceneColorInfoGenericMonoTest, CachingIntoAnotherKindIsAWarning) {
  Make("Main")->AddComponent<TestCacheable>();
  info->CacheColorsToColorDataSO(engine::CreateAsset<OtherScheme>("Other"));
  // An empty trace means that no component was asked to cache, although one is present in the
  // scene.
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(
      log->Texts(LogLevel::Warning),
      std::vector<std::string>{
          "SceneColorInfoGenericMono - the scheme 'Other' holds no generic colour data; nothing is cached"});
}

}  // namespace
