// The wrappers' input-blocking users: the block controller and the pointer-down button hold the
// blocker by their own tokens, so the interface is blocked exactly while a token is held, whether
// plays end, are rewound, lose their callback or their component is disabled.
#include <gtest/gtest.h>

#include <string>

#include "components/tweens/TwindleBlockers.h"
#include "components/tweens/TwindleControllers.h"
#include "core/singletons/UIBlockManager.h"
#include "engine/input/Screen.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/EventData.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TweenAnimation;
using engine::testing::Trace;
using engine::testing::TraceText;

class QlfTwindleBlockersTest : public engine::testing::EngineTest {
 protected:
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    engine::Screen::SetResolution(800, 600);
    blocker = UIBlockManager::Instance();
    ASSERT_TRUE(blocker);
  }
  // A wrapper over a panel moving to x 10 in `seconds`, with a block controller tracing its completion.
  QlfTwindleBlockController* Blocked(const std::string& name, float seconds) {
    GameObject* go = Make(name);
    go->SetActive(false);
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = engine::TweenAnimationType::LocalMove;
    a->endValueV3 = {10, 0, 0};
    a->duration = seconds;
    a->easeType = engine::Ease::Linear;
    go->AddComponent<QlfTwindleControllerTween>();
    auto* block = go->AddComponent<QlfTwindleBlockController>();
    EXPECT_NE(block->QlfTwindleController.get(), nullptr);  // the own object's when first placed
    block->OnComplete.AddListener([name] { Trace(name + ".complete"); });
    go->SetActive(true);
    return block;
  }
  QlfTwindleButtonDown* Button(bool stoppable, bool useBlock = true) {
    QlfTwindleBlockController* panel = Blocked("Panel", 1.0f);
    auto* button = panel->gameObject()->AddComponent<QlfTwindleButtonDown>();
    button->QlfTwindleController = panel->QlfTwindleController;
    button->IsStoppableOnClickWhileProcessing = stoppable;
    button->UseUIBlock = useBlock;
    button->OnPointerDownEventStarted.AddListener([] { Trace("started"); });
    button->OnPointerDownEventCompleted.AddListener([] { Trace("completed"); });
    return button;
  }
  void Press(QlfTwindleButtonDown* button) {
    engine::PointerEventData data;
    button->OnPointerDown(data);
  }
  static float X(engine::Component* c) { return c->transform()->localPosition().x; }
  bool Blocked() const { return blocker->IsActive(); }

  Ref<UIBlockManager> blocker;
};

TEST_F(QlfTwindleBlockersTest, ARewoundPlayUnblocksWithoutCompleting) {
  QlfTwindleBlockController* block = Blocked("Panel", 1.0f);
  block->Execute();
  EXPECT_TRUE(Blocked());
  StepFrames(4, kFrame);
  block->QlfTwindleController->SetToStart();
  EXPECT_FALSE(Blocked());
  StepFrames(16, kFrame);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(QlfTwindleBlockTokens::Count(), 0u);

  // Played again, it blocks until the end and then completes once.
  block->Execute();
  StepFrames(7, kFrame);
  EXPECT_TRUE(Blocked());
  StepFrames(2, kFrame);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(TraceText(true), "Panel.complete");
  EXPECT_EQ(Problems(), "");
}

TEST_F(QlfTwindleBlockersTest, TwoBlockersKeepTheInterfaceBlockedWhileEitherHoldsItsToken) {
  QlfTwindleBlockController* shortOne = Blocked("Short", 1.0f);
  QlfTwindleBlockController* longOne = Blocked("Long", 2.0f);
  shortOne->Execute();
  longOne->Execute();
  std::string frames;
  for (int i = 0; i < 20; ++i) {
    Step(kFrame);
    EXPECT_EQ(Blocked(), QlfTwindleBlockTokens::Count() > 0);
    frames += Blocked() ? "B" : "-";
  }
  EXPECT_EQ(frames, "BBBBBBBBBBBBBBB-----");
  EXPECT_EQ(TraceText(true), "Short.complete Long.complete");
}

TEST_F(QlfTwindleBlockersTest, DisablingOrLosingTheCallbackReleasesOnlyThatToken) {
  struct Case {
    const char* name;
    std::function<void(QlfTwindleBlockController*)> interrupt;
  };
  const Case cases[] = {
      {"disabled", [](QlfTwindleBlockController* b) { b->set_enabled(false); }},
      {"object deactivated", [](QlfTwindleBlockController* b) { b->gameObject()->SetActive(false); }},
      {"destroyed", [](QlfTwindleBlockController* b) { engine::DestroyImmediate(b); }},
      {"callback replaced",
       [](QlfTwindleBlockController* b) { b->QlfTwindleController->SetOnComplete([] {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QlfTwindleBlockController* a = Blocked("A", 1.0f);
    QlfTwindleBlockController* b = Blocked("B", 3.0f);
    Ref<GameObject> bObject(b->gameObject());
    a->Execute();
    b->Execute();
    StepFrames(2, kFrame);
    c.interrupt(b);
    EXPECT_TRUE(Blocked());  // A still holds its token
    StepFrames(8, kFrame);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(TraceText(true), "A.complete");
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(bObject.get());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(QlfTwindleBlockersTest, AStoppableButtonPressedAgainRewindsAndCompletesNothing) {
  QlfTwindleButtonDown* button = Button(true);
  Press(button);
  EXPECT_FALSE(Blocked());  // a stoppable button never blocks
  StepFrames(4, kFrame);
  EXPECT_TRUE(button->IsInProcessing());
  Press(button);
  EXPECT_FALSE(button->IsInProcessing());
  EXPECT_NEAR(X(button), 0, 1e-4f);
  StepFrames(16, kFrame);
  EXPECT_NEAR(X(button), 0, 1e-4f);
  EXPECT_EQ(TraceText(true), "started");

  // The next press plays to the end; the callbacks of the stopped play stay out of it.
  Press(button);
  StepFrames(10, kFrame);
  EXPECT_EQ(TraceText(true), "started completed");
  EXPECT_FALSE(button->IsInProcessing());
}

TEST_F(QlfTwindleBlockersTest, ANonStoppableButtonBlocksIgnoresPressesAndUnblocksAtTheEnd) {
  QlfTwindleButtonDown* button = Button(false);
  Press(button);
  EXPECT_TRUE(Blocked());
  StepFrames(4, kFrame);
  Press(button);  // ignored while it plays
  StepFrames(3, kFrame);
  EXPECT_TRUE(Blocked());
  StepFrames(3, kFrame);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(TraceText(true), "started completed");

  // Rewound by something else mid-play: the block ends and the button takes presses again.
  Press(button);
  StepFrames(2, kFrame);
  button->QlfTwindleController->SetToStart();
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(button->IsInProcessing());
  Press(button);
  EXPECT_TRUE(Blocked());
  StepFrames(10, kFrame);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(TraceText(true), "started started completed");
  EXPECT_EQ(Problems(), "");
}

TEST_F(QlfTwindleBlockersTest, AStoppableButtonDoesNotEndAnotherComponentsBlock) {
  QlfTwindleBlockController* other = Blocked("Other", 2.0f);
  other->Execute();
  QlfTwindleButtonDown* button = Button(true);
  Press(button);
  StepFrames(2, kFrame);
  Press(button);  // stops its own play; the other block stays
  EXPECT_TRUE(Blocked());
  StepFrames(16, kFrame);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(TraceText(true), "started Other.complete");
}

}  // namespace
