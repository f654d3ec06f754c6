// GameplayBehaviourBaseUpdateable: the flag matrix over a whole level (setup, pause, resume,
// stop, setup again, unsetup), the cancelled one-frame start, and a set-up before the start.
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

// Counts its updates.
class CountingUpdateable : public GameplayBehaviourBaseUpdateable {
 public:
  int updates = 0;
  void CustomUpdate() override { ++updates; }
};

// Runs one queued action inside the next frame, before every other update: lifecycle calls
// then arrive inside a frame, as they do from a state change.
class UpdateableFrameDriver : public engine::Behaviour {
 public:
  std::function<void()> action;
  void Update() override {
    if (!action) return;
    auto a = std::move(action);
    action = nullptr;
    a();
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(UpdateableFrameDriver) {
  type.Base<engine::Behaviour>();
  type.ExecutionOrder(-10000);
}

namespace {

class GameplayBehaviourBaseUpdateableTest : public engine::testing::EngineTest {
 protected:
  UpdateableFrameDriver* driver = nullptr;
  CountingUpdateable* b = nullptr;

  void Create(bool changeInPause, bool disableInPause, bool waitFrame) {
    driver = Make("Driver")->AddComponent<UpdateableFrameDriver>();
    b = Make("Updateable")->AddComponent<CountingUpdateable>();
    b->ChangeInPause = changeInPause;
    b->DisableInPause = disableInPause;
    b->WaitFrameBeforeUpdating = waitFrame;
  }
  // "E3": enabled with 3 updates in the frame; "D0": disabled with none.
  std::string Frame(std::function<void()> action = nullptr) {
    const int before = b->updates;
    driver->action = std::move(action);
    Step();
    return std::string(b->enabled() ? "E" : "D") + std::to_string(b->updates - before);
  }
};

struct MatrixCase {
  bool changeInPause;
  bool disableInPause;
  bool waitFrame;
  // start setup next pause paused resume stop stopped resetup unsetup after
  const char* expected;
};

class GameplayBehaviourBaseUpdateableMatrix : public GameplayBehaviourBaseUpdateableTest,
                                              public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(GameplayBehaviourBaseUpdateableMatrix, FollowsTheLevel) {
  const MatrixCase& c = GetParam();
  Create(c.changeInPause, c.disableInPause, c.waitFrame);
  std::string trace = "start:" + Frame();
  trace += " setup:" + Frame([this] { b->Setup(); });
  trace += " next:" + Frame();
  trace += " pause:" + Frame([this] { b->Pause(); });
  trace += " paused:" + Frame();
  trace += " resume:" + Frame([this] { b->Resume(); });
  trace += " stop:" + Frame([this] { b->Stop(); });
  trace += " stopped:" + Frame();
  trace += " resetup:" + Frame([this] { b->Setup(); });
  trace += " unsetup:" + Frame([this] { b->Unsetup(false); });
  trace += " after:" + Frame();
  EXPECT_EQ(trace, c.expected);
  EXPECT_FALSE(b->IsUpdatingInGameplay());
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, GameplayBehaviourBaseUpdateableMatrix,
    ::testing::Values(
        // Pause stops updating; nothing is disabled.
        MatrixCase{
            true, false, false,
            "start:E0 setup:E1 next:E1 pause:E0 paused:E0 resume:E1 stop:E0 stopped:E0 resetup:E1 unsetup:E0 "
            "after:E0"},
        // The first update comes one frame after each set-up.
        MatrixCase{
            true, false, true,
            "start:E0 setup:E0 next:E1 pause:E0 paused:E0 resume:E1 stop:E0 stopped:E0 resetup:E0 unsetup:E0 "
            "after:E0"},
        // Disabled until set up, while paused and after stop and unsetup.
        MatrixCase{
            true, true, false,
            "start:D0 setup:E1 next:E1 pause:D0 paused:D0 resume:E1 stop:D0 stopped:D0 resetup:E1 unsetup:D0 "
            "after:D0"},
        MatrixCase{
            true, true, true,
            "start:D0 setup:E0 next:E1 pause:D0 paused:D0 resume:E1 stop:D0 stopped:D0 resetup:E0 unsetup:D0 "
            "after:D0"},
        // A pause changes nothing: updates go on through it.
        MatrixCase{
            false, false, false,
            "start:E0 setup:E1 next:E1 pause:E1 paused:E1 resume:E1 stop:E0 stopped:E0 resetup:E1 unsetup:E0 "
            "after:E0"},
        MatrixCase{
            false, false, true,
            "start:E0 setup:E0 next:E1 pause:E1 paused:E1 resume:E1 stop:E0 stopped:E0 resetup:E0 unsetup:E0 "
            "after:E0"},
        // Disabled in the pause, so no updates there, but updating stays on for the resume.
        MatrixCase{
            false, true, false,
            "start:D0 setup:E1 next:E1 pause:D0 paused:D0 resume:E1 stop:D0 stopped:D0 resetup:E1 unsetup:D0 "
            "after:D0"},
        MatrixCase{
            false, true, true,
            "start:D0 setup:E0 next:E1 pause:D0 paused:D0 resume:E1 stop:D0 stopped:D0 resetup:E0 unsetup:D0 "
            "after:D0"}));

struct CancelCase {
  const char* name;
  std::function<void(CountingUpdateable&)> call;
  // Enabled state and updates in the two frames after the waited one.
  const char* expected;
};

TEST_F(GameplayBehaviourBaseUpdateableTest, StopWithinTheWaitedFrameCancelsThePendingStart) {
  const CancelCase cases[] = {
      {"Stop", [](CountingUpdateable& u) { u.Stop(); }, "E0 E0"},
      {"Unsetup", [](CountingUpdateable& u) { u.Unsetup(false); }, "E0 E0"},
      {"Pause", [](CountingUpdateable& u) { u.Pause(); }, "E0 E0"},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Create(true, false, true);
    Frame();
    Frame([this, &c] {
      b->Setup();
      c.call(*b);
    });
    std::string after = Frame();
    after += " " + Frame();
    EXPECT_EQ(after, c.expected);
    EXPECT_FALSE(b->IsUpdatingInGameplay());
  }
}

TEST_F(GameplayBehaviourBaseUpdateableTest, PauseWithoutChangeInPauseKeepsThePendingStart) {
  Create(false, false, true);
  Frame();
  Frame([this] {
    b->Setup();
    b->Pause();
  });
  EXPECT_EQ(Frame(), "E1");
}

TEST_F(GameplayBehaviourBaseUpdateableTest, SetUpBeforeItsStartStaysEnabled) {
  // The object was created inside the state change that sets it up: Setup comes before Start.
  Create(true, true, false);
  b->Setup();
  EXPECT_EQ(Frame(), "E1");
  EXPECT_TRUE(b->hasStarted());
  EXPECT_EQ(Frame(), "E1");
}

TEST_F(GameplayBehaviourBaseUpdateableTest, OwnerDrivenUpdateableDoesNotUpdateItself) {
  Create(true, false, false);
  b->IsSelfUpdating = false;
  Frame();
  EXPECT_EQ(Frame([this] { b->Setup(); }), "E0");
  EXPECT_TRUE(b->IsUpdatingInGameplay());
}

}  // namespace
