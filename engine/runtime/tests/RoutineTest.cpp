// Routines: first segment inside the start call, frame and timed waits, stopping, nesting, faults.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Routine;
using engine::testing::Trace;
using engine::testing::TraceText;

// Exercises routines by letting a behaviour leave short trace entries that the tests compare as
// text. Entries carry the frame number, so one string shows both the frame in which something
// resumed and its place relative to that frame's Update. MakeRunner steps once and clears the
// trace, so a test using it alone starts at frame 1: code that runs inside the start call is
// stamped 1, and the earliest resume is stamped 2. Tests of stopping and failing also look at the
// handle and the captured log.
std::string Frame() { return std::to_string(engine::Time::frameCount()); }

class Runner : public engine::Behaviour {
 public:
  void Update() override { Trace("U" + Frame()); }

  Routine NextFrames(int n) {
    Trace("r0@" + Frame());
    for (int i = 1; i <= n; ++i) {
      co_await engine::NextFrame();
      Trace("r" + std::to_string(i) + "@" + Frame());
    }
  }
  Routine Scaled(float s) {
    co_await engine::WaitForSeconds(s);
    Trace("scaled@" + Frame());
  }
  Routine Realtime(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    Trace("real@" + Frame());
  }
  // The tag is taken by value because it is read after the first wait, when a reference to the
  // caller's temporary would dangle.
  Routine Forever(std::string tag) {
    for (;;) {
      co_await engine::NextFrame();
      Trace(tag + "@" + Frame());
    }
  }
  Routine Inner() {
    Trace("inner-start@" + Frame());
    co_await engine::NextFrame();
    Trace("inner-end@" + Frame());
  }
  Routine Outer() {
    Trace("outer-start@" + Frame());
    co_await Inner();
    Trace("outer-end@" + Frame());
  }
  Routine Throws() {
    // Waiting first moves the throw out of the start call and into a later frame's routine pass.
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed");
  }
  Routine ThrowingChild() {
    co_await engine::NextFrame();
    throw std::runtime_error("child failed");
  }
  Routine CatchesChild() {
    try {
      co_await ThrowingChild();
    } catch (const std::exception& e) {
      Trace(std::string("caught:") + e.what());
    }
  }
  Routine StopsItself() {
    Trace("before");
    // Called from inside the routine being stopped, whose code still runs on as far as the wait
    // below.
    StopAllRoutines();
    co_await engine::NextFrame();
    Trace("never");
  }
  // The flag is read through the pointer on later frames, so the bool must outlive the wait.
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    Trace("until@" + Frame());
  }
  Routine Frames(int n) {
    co_await engine::WaitFrames(n);
    Trace("frames@" + Frame());
  }
  Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    Trace("eof@" + Frame());
  }
  Routine Fixed() {
    co_await engine::WaitForFixedUpdate();
    Trace("fixed@" + Frame());
  }
  // Holds a handle to its own behaviour in the routine's frame, as a wait on the owner's state does
  // (the predicate is a named local: see WaitUntil).
  Routine WatchesItself() {
    engine::Ref<Runner> self(this);
    // Stays false while the owner lives, so the routine is still suspended when the owner is
    // destroyed.
    std::function<bool()> gone = [self] { return !self; };
    co_await engine::WaitUntil(gone);
    Trace("never");
  }
  void Ping() { Trace("ping@" + Frame()); }
};

}  // namespace

ENGINE_REGISTER_TYPE(Runner) {
  type.Base<engine::Behaviour>();
  // Registers the name that the delayed-call test passes to Invoke as a string.
  type.Method("Ping", &Runner::Ping);
}

namespace {

class RoutineTest : public engine::testing::EngineTest {
 protected:
  Runner* MakeRunner() {
    auto* r = Make("R")->AddComponent<Runner>();
    Step();  // started and updating
    // Drops what the starting frame traced, so expected strings hold only the test's own entries.
    TraceText(true);
    return r;
  }
};

// The start call runs the routine up to its first wait, giving r0@1. Frames 2 and 3 each resume it
// ahead of Update, then it ends and frame 4 shows Update alone.
TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndNextFrameResumesBeforeUpdate) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->NextFrames(2));
  EXPECT_EQ(TraceText(true), "r0@1");
  StepFrames(3);
  EXPECT_EQ(TraceText(true), "r1@2 U2 r2@3 U3 U4");
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Scaled(0.1f));
  r->StartRoutine(r->Realtime(0.1f));
  engine::Time::set_timeScale(0);
  // Twelve steps of 0.01 s make 0.12 s, past the 0.1 s wait with room for float rounding. At scale
  // zero only the realtime wait sees that time pass; the second run of twelve supplies it to the
  // scaled one.
  StepFrames(12, 0.01f);
  std::string t = TraceText(true);
  EXPECT_NE(t.find("real@"), std::string::npos);
  EXPECT_EQ(t.find("scaled@"), std::string::npos);
  engine::Time::set_timeScale(1);
  StepFrames(12, 0.01f);
  EXPECT_NE(TraceText(true).find("scaled@"), std::string::npos);
}

TEST_F(RoutineTest, TimedWaitIsNeverOverInTheFrameItBegan) {
  Runner* r = MakeRunner();
  // Started outside a frame at frame 1; one huge frame must still not resume it in frame 1's own pass.
  r->StartRoutine(r->Scaled(0.0001f));
  Step(1.0f);
  EXPECT_EQ(TraceText(true), "scaled@2 U2");
}

// A zero wait is due at once, yet it still suspends: the routine resumes in frame 2, before
// Update, and not inside the start call.
TEST_F(RoutineTest, ZeroWaitYieldsOneFrame) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Scaled(0));
  Step();
  EXPECT_EQ(TraceText(true), "scaled@2 U2");
}

struct StopCase {
  const char* name;
  int how;  // 0 handle, 1 name, 2 all
  const char* expected;
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

// Two routines share the name "a" and one is named "b". The handle stops only a1, the name stops
// a1 and a2, and stopping all leaves just Update's entry.
TEST_P(RoutineStopTest, StopsTheRightRoutines) {
  Runner* r = MakeRunner();
  auto h = r->StartRoutine("a", r->Forever("a1"));
  r->StartRoutine("a", r->Forever("a2"));
  r->StartRoutine("b", r->Forever("b"));
  switch (GetParam().how) {
    case 0:
      r->StopRoutine(h);
      break;
    case 1:
      r->StopRoutine(std::string("a"));
      break;
    case 2:
      r->StopAllRoutines();
      break;
  }
  Step();
  EXPECT_EQ(TraceText(true), GetParam().expected);
  // The handle belongs to a1, which all three ways of stopping cover.
  EXPECT_FALSE(h.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoutineStopTest,
                         ::testing::Values(StopCase{"ByHandle", 0, "a2@2 b@2 U2"},
                                           StopCase{"ByNameStopsAllOfThatName", 1, "b@2 U2"},
                                           StopCase{"All", 2, "U2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StoppingFinishedOrUnknownRoutinesDoesNothing) {
  Runner* r = MakeRunner();
  auto h = r->StartRoutine(r->Scaled(0));
  Step();
  EXPECT_FALSE(h.IsRunning());
  r->StopRoutine(h);
  r->StopRoutine(std::string("nope"));
  // A default-made handle refers to no routine and must be accepted like a finished one.
  r->StopRoutine(engine::RoutineHandle());
  SUCCEED();
}

TEST_F(RoutineTest, DeactivationEndsRoutinesDisablingDoesNot) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Forever("x"));
  r->set_enabled(false);
  Step();
  // Disabling silences Update, so there is no U2, while the routine still resumes.
  EXPECT_EQ(TraceText(true), "x@2");
  r->gameObject()->SetActive(false);
  // Reactivating must not revive the routine: the next frame traces U3 without x@3.
  r->gameObject()->SetActive(true);
  r->set_enabled(true);
  Step();
  EXPECT_EQ(TraceText(true), "U3");
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefusedWithAnError) {
  Runner* r = MakeRunner();
  r->gameObject()->SetActive(false);
  auto h = r->StartRoutine(r->NextFrames(1));
  EXPECT_FALSE(h.IsRunning());
  // The empty trace shows that not even the first segment ran, since r0@1 would be there
  // otherwise.
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

TEST_F(RoutineTest, StoppedWhileSuspendedAndDestroyedOwnerNeverResume) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Forever("x"));
  // Destruction waits for the end of the next frame, so frame 2 still traces the routine and
  // Update; the second step shows that nothing resumes afterwards.
  engine::Destroy(r->gameObject());
  Step();
  Step();
  EXPECT_EQ(TraceText(true), "x@2 U2");
}

// The routine's frame, and the handle to the owner in it, go with the owner; stopped first or not.
TEST_F(RoutineTest, ARoutineHoldingAHandleToItsOwnerEndsWithTheOwner) {
  for (bool stopFirst : {false, true}) {
    SCOPED_TRACE(stopFirst ? "stopped, then destroyed" : "destroyed");
    Runner* r = MakeRunner();
    r->StartRoutine(r->WatchesItself());
    Step();
    if (stopFirst) r->StopAllRoutines();
    engine::Destroy(r->gameObject());
    Step();
    Step();
    // Only the word is searched for, because the second round of the loop starts at a later frame
    // number.
    EXPECT_EQ(TraceText(true).find("never"), std::string::npos);
  }
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  Runner* r = MakeRunner();
  auto h = r->StartRoutine(r->StopsItself());
  // The handle is already finished when the start call returns, though "before" was traced.
  EXPECT_FALSE(h.IsRunning());
  StepFrames(2);
  EXPECT_EQ(TraceText(true), "before U2 U3");
}

// The inner routine's first segment runs within the outer one's start call. When the inner one
// ends in frame 2, the outer one goes on in the same pass, so nesting costs no extra frame.
TEST_F(RoutineTest, NestedAwaitRunsTheInnerRoutineInPlace) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Outer());
  StepFrames(2);
  EXPECT_EQ(TraceText(true), "outer-start@1 inner-start@1 inner-end@2 outer-end@2 U2 U3");
}

TEST_F(RoutineTest, ThrowingRoutineEndsAndIsLoggedWithItsBehaviour) {
  Runner* r = MakeRunner();
  auto h = r->StartRoutine(r->Throws());
  StepFrames(2);
  EXPECT_FALSE(h.IsRunning());
  ASSERT_EQ(log->Count(engine::LogLevel::Exception), 1);
  EXPECT_EQ(log->entries().back().text, "Exception: routine failed");
  // The context is the name of the game object that MakeRunner created.
  EXPECT_EQ(log->entries().back().contextName, "R");
}

TEST_F(RoutineTest, ChildFailureReachesTheAwaitingParent) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->CatchesChild());
  Step();
  EXPECT_EQ(TraceText(true), "caught:child failed U2");
  // An exception the parent catches counts as handled and must not reach the log.
  EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0);
}

// The flag is still false in frame 2 and set before frame 3, where the predicate first holds. The
// frame wait began in frame 1, so three frames later is frame 4.
TEST_F(RoutineTest, WaitKindsResumeWhereTheFrameSaysTheyDo) {
  Runner* r = MakeRunner();
  bool flag = false;
  r->StartRoutine(r->Until(&flag));
  r->StartRoutine(r->Frames(3));
  Step();
  flag = true;
  StepFrames(3);
  EXPECT_EQ(TraceText(true), "U2 until@3 U3 frames@4 U4 U5");
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->EndOfFrame());
  r->StartRoutine(r->Fixed());
  // A step of 0.02 s covers one fixed step at the default length, so the fixed wait can end within
  // frame 2, ahead of Update; the end-of-frame wait follows Update.
  Step(0.02f);
  EXPECT_EQ(TraceText(true), "fixed@2 U2 eof@2");
}

TEST_F(RoutineTest, DelayedCallsByNameRunAfterScaledSecondsAndDropOnDeactivation) {
  Runner* r = MakeRunner();
  r->Invoke("Ping", 0.05f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // Scaled time since the call is 0.02, 0.04 and 0.06 s after frames 2, 3 and 4, so 0.05 s is
  // first passed in frame 4, and the call runs before that frame's Update.
  StepFrames(4, 0.02f);
  EXPECT_EQ(TraceText(true), "U2 U3 ping@4 U4 U5");
  r->Invoke("Ping", 0.05f);
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(r->IsInvoking());
  r->Invoke("Ping", 0.01f);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(RoutineTest, ManyRoutinesStoppedWhileSuspendedFreeTheirFrames) {
  // Run under the sanitizer build: every frame must be freed exactly once.
  Runner* r = MakeRunner();
  for (int i = 0; i < 100; ++i) r->StartRoutine(r->Forever("f"));
  Step();
  TraceText(true);
  r->StopAllRoutines();
  // The count drops at once, without waiting for another frame.
  EXPECT_EQ(r->runningRoutineCount(), 0u);
  Step();
  EXPECT_EQ(TraceText(true), "U3");
}

}  // namespace
