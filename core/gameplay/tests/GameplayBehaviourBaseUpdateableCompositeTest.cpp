// GameplayBehaviourBaseUpdateableComposite: lifecycle order over the children, pause and resume
// reaching only the children, and who updates the children with and without AllowSelfUpdate.
#include "core/gameplay/GameplayBehaviourBaseUpdateableComposite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/EngineTest.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Traces its lifecycle and counts its updates.
class TracedChild : public GameplayBehaviourBaseUpdateable {
 public:
  std::string label;
  int updates = 0;
  void Setup() override {
    Trace(label + ".Setup");
    GameplayBehaviourBaseUpdateable::Setup();
  }
  void Pause() override {
    Trace(label + ".Pause");
    GameplayBehaviourBaseUpdateable::Pause();
  }
  void Resume() override {
    Trace(label + ".Resume");
    GameplayBehaviourBaseUpdateable::Resume();
  }
  void Stop() override {
    Trace(label + ".Stop");
    GameplayBehaviourBaseUpdateable::Stop();
  }
  void Unsetup(bool q) override {
    Trace(label + ".Unsetup(" + (q ? "true" : "false") + ")");
    GameplayBehaviourBaseUpdateable::Unsetup(q);
  }
  void CustomUpdate() override { ++updates; }
};

// A composite that traces its own lifecycle steps.
class TracedComposite : public GameplayBehaviourBaseUpdateableComposite {
 public:
  // Traces before the base call, which passes the step on to the children, so "C.Setup" comes
  // before "A.Setup". Pause and Resume are not overridden here, which is why the expected trace
  // has no entry of the composite for them.
  void Setup() override {
    Trace("C.Setup");
    GameplayBehaviourBaseUpdateableComposite::Setup();
  }
  void Stop() override {
    Trace("C.Stop");
    GameplayBehaviourBaseUpdateableComposite::Stop();
  }
  void Unsetup(bool q) override {
    Trace("C.Unsetup");
    GameplayBehaviourBaseUpdateableComposite::Unsetup(q);
  }
};

class GameplayBehaviourBaseUpdateableCompositeTest : public engine::testing::EngineTest {
 protected:
  TracedComposite* composite = nullptr;
  TracedChild* first = nullptr;
  TracedChild* second = nullptr;

  void SetUp() override {
    composite = Make("Composite")->AddComponent<TracedComposite>();
    first = AddChild("A");
    second = AddChild("B");
    // Runs the start of the composite and its children before each test, so the tests begin with
    // their Setup call.
    Step();
  }
  // List order is call order: A is reached before B in each lifecycle step.
  TracedChild* AddChild(const std::string& label) {
    auto* c = Make(label)->AddComponent<TracedChild>();
    c->label = label;
    composite->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBaseUpdateable>(c));
    return c;
  }
};

TEST_F(GameplayBehaviourBaseUpdateableCompositeTest, LifecycleReachesItselfThenTheChildrenInOrder) {
  composite->Setup();
  EXPECT_TRUE(composite->IsUpdatingInGameplay());
  composite->Pause();
  EXPECT_TRUE(composite->IsUpdatingInGameplay());  // only the children pause
  EXPECT_FALSE(first->IsUpdatingInGameplay());
  composite->Resume();
  EXPECT_TRUE(first->IsUpdatingInGameplay());
  composite->Stop();
  EXPECT_FALSE(composite->IsUpdatingInGameplay());
  // Passes true so that "Unsetup(true)" in the trace proves the argument reaches the children
  // unchanged.
  composite->Unsetup(true);
  EXPECT_EQ(TraceText(),
            "C.Setup A.Setup B.Setup A.Pause B.Pause A.Resume B.Resume C.Stop A.Stop B.Stop C.Unsetup "
            "A.Unsetup(true) "
            "B.Unsetup(true)");
}

TEST_F(GameplayBehaviourBaseUpdateableCompositeTest, DisableInPauseOfTheCompositeIsUntouchedByPause) {
  composite->DisableInPause = true;
  composite->Setup();
  composite->Pause();
  // The flag has no effect here because the composite hands the pause to its children and takes no
  // part in it. Stop does apply to the composite itself, so there the flag disables it.
  EXPECT_TRUE(composite->enabled());
  composite->Stop();
  EXPECT_FALSE(composite->enabled());
}

struct SelfUpdateCase {
  bool allowSelfUpdate;
  bool childSelfUpdating;
  int childUpdatesPerFrame;
};

TEST_F(GameplayBehaviourBaseUpdateableCompositeTest,
       ChildrenUpdateThroughTheCompositeOnlyWithAllowSelfUpdate) {
  const SelfUpdateCase cases[] = {
      {false, true, 1},   // the child's own update only
      {false, false, 0},  // nobody updates the child
      {true, false, 1},   // the composite updates it whatever its flags
      {true, true, 2},    // both
  };
  for (const SelfUpdateCase& c : cases) {
    SCOPED_TRACE(std::string("allow=") + (c.allowSelfUpdate ? "1" : "0") +
                 " self=" + (c.childSelfUpdating ? "1" : "0"));
    // The flags are set before Setup in each round, as the same composite and children serve all
    // the cases. Only the first child is varied and counted.
    composite->AllowSelfUpdate = c.allowSelfUpdate;
    first->IsSelfUpdating = c.childSelfUpdating;
    composite->Setup();
    // The count runs on from case to case, so only the difference is compared: with both flags on,
    // 3 frames at 2 updates each give 6.
    const int before = first->updates;
    StepFrames(3);
    EXPECT_EQ(first->updates - before, 3 * c.childUpdatesPerFrame);
    composite->Stop();
    const int stopped = first->updates;
    // One more frame after Stop must add nothing, whichever of the two routes updated the child
    // before.
    Step();
    EXPECT_EQ(first->updates, stopped);
  }
}

TEST_F(GameplayBehaviourBaseUpdateableCompositeTest, EmptyChildIsSkippedWithAnError) {
  // Goes between A and B, at index 1 counted from 0, which is the number the error names. B comes
  // after the gap, so its entries show that the loops carry on past it.
  composite->GameplayBehaviourList.insert(composite->GameplayBehaviourList.begin() + 1,
                                          engine::Ref<GameplayBehaviourBaseUpdateable>());
  composite->AllowSelfUpdate = true;
  composite->Setup();
  Step();
  EXPECT_EQ(TraceText(), "C.Setup A.Setup B.Setup");
  EXPECT_EQ(second->updates, 2);  // its own update and the composite's
  // Exactly one error is expected although the composite also updates its children in this frame:
  // Setup reports the gap, the update passes over it silently.
  EXPECT_EQ(Problems(), "GameplayBehaviourBaseUpdateableComposite.Setup - child 1 is empty; skipped\n");
}

}  // namespace
