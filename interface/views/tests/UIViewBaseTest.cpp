// UIViewBase: the canvas found when the view is placed, and showing and hiding by switching it.
#include "interface/views/UIViewBase.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"

namespace {

// Stands in for a concrete view and counts its Initialize and Update calls, so the tests can tell
// what showing and hiding leave alone. The canvas must exist before the view is added, because the
// view looks for it at that moment. The tests then read the canvas flag, the objects' active flags
// and the counters.
class TestView : public UIViewBase {
 public:
  int initialized = 0;
  int updates = 0;
  void Initialize() override { ++initialized; }
  void Update() override { ++updates; }
};

class UIViewBaseTest : public engine::testing::EngineTest {};

TEST_F(UIViewBaseTest, PlacedViewTakesTheFirstCanvasOfItsObjectOrChildrenInactiveIncluded) {
  engine::GameObject* root = Make("View");
  engine::GameObject* child = Make("Hidden canvas", root->transform());
  auto* canvas = child->AddComponent<engine::Canvas>();
  // This later canvas is on an active object, so taking the earlier, inactive one proves that
  // order decides.
  Make("Later canvas", root->transform())->AddComponent<engine::Canvas>();
  child->SetActive(false);
  auto* view = root->AddComponent<TestView>();
  EXPECT_EQ(view->Canvas, engine::Ref<engine::Canvas>(canvas));

  // A canvas on the view's own object is found too.
  auto* own = Make("Own")->AddComponent<engine::Canvas>();
  auto* ownView = own->gameObject()->AddComponent<TestView>();
  EXPECT_EQ(ownView->Canvas, engine::Ref<engine::Canvas>(own));
}

TEST_F(UIViewBaseTest, ShowAndHideSwitchTheCanvasAndAreSafeToRepeat) {
  engine::GameObject* root = Make("View");
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* view = root->AddComponent<TestView>();
  view->Hide();
  view->Hide();
  EXPECT_FALSE(canvas->enabled());
  EXPECT_TRUE(root->activeSelf());  // only the canvas is switched
  view->Show();
  view->Show();
  EXPECT_TRUE(canvas->enabled());
  // Neither placing the view nor switching it runs Initialize.
  EXPECT_EQ(view->initialized, 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(UIViewBaseTest, ShowUnderAnInactiveParentEnablesOnlyTheCanvas) {
  engine::GameObject* parent = Make("Hidden parent");
  engine::GameObject* root = Make("View", parent->transform());
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* view = root->AddComponent<TestView>();
  // Hiding first makes the later Show a real change of the flag.
  view->Hide();
  parent->SetActive(false);
  view->Show();
  EXPECT_TRUE(canvas->enabled());
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_EQ(Problems(), "");
}

TEST_F(UIViewBaseTest, AHiddenViewKeepsRunningItsFrameUpdates) {
  engine::GameObject* root = Make("View");
  root->AddComponent<engine::Canvas>();
  auto* view = root->AddComponent<TestView>();
  view->Hide();
  // With the canvas off, three frames still give three updates; one more after Show makes four.
  StepFrames(3);
  EXPECT_EQ(view->updates, 3);
  view->Show();
  Step();
  EXPECT_EQ(view->updates, 4);
}

TEST_F(UIViewBaseTest, ViewWithoutCanvasReportsIt) {
  auto* view = Make("Bare")->AddComponent<TestView>();
  // With no canvas to find, Show logs the error and returns.
  view->Show();
  EXPECT_EQ(Problems(), "UIViewBase - Canvas is not set on Bare\n");
}

}  // namespace
