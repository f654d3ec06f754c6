// GameplayBehaviourInputManagerBase: the two mouse rules and the touch fallback, cancelled touches,
// the interface filter (skip, end once, release over the interface), the wait for a release after a
// set-up from the menu and after a resume, and polling switched off by pause, stop and unsetup.
#include "components/input/GameplayBehaviourInputManagerBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "core/testing/GameSceneTest.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::At;
using input_testing::XY;

// Traces its hooks as "<frame>:B(x,y)", "M(…)", "E(…)".
class HookTrace : public GameplayBehaviourInputManagerBase {
 public:
  void OnTouchBegan(engine::Vector3 p) override { Trace(At() + "B" + XY(p)); }
  void OnTouchMoved(engine::Vector3 p) override { Trace(At() + "M" + XY(p)); }
  void OnTouchEnded(engine::Vector3 p) override { Trace(At() + "E" + XY(p)); }
};

// The interface panel of the filter cases covers x 440…640, y 860…1060.
const Vector2 kOnPanel(540, 960);
// Two points left of the panel, so that a move back off it has a position different from the press
// and can be told apart in the trace.
const Vector2 kOffPanel(100, 960);
const Vector2 kOffPanel2(300, 960);

// One row of the polling table: the switches set on the manager, the pointer script and the exact
// trace expected. `frames` runs past the last scripted event, so a late or repeated hook would
// show up as well.
struct PollCase {
  const char* name;
  bool simulateMouse;                                  // the first touch also reports as the mouse
  bool endPath;                                        // EndTouchOnPointerOverObjects
  bool checkInterface;                                 // CheckPointerOverObjects
  bool withPanel;                                      // an event system with a panel under kOnPanel
  std::function<void(engine::ScriptedInput&)> script;  // absolute frames from 1
  int frames;
  const char* trace;
};

// The rows pair two input sources with two rules. Read as a mouse, a held pointer reports a move
// in every frame; read as a platform touch, it reports only when it moves. Over the interface, the
// first rule skips the frame, while the second, chosen by EndTouchOnPointerOverObjects, ends the
// press once and then stays silent until a new press.
const PollCase kPollCases[] = {
    // ---- without interface ----
    {"a touch fed to the mouse: press, moves, release", true, false, true, false,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(150, 500), 2); }, 5,
     "1:B(100,500) 2:M(125,500) 3:M(150,500) 4:E(150,500)"},
    {"a held motionless mouse reports a move every frame", true, false, true, false,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, Vector2(100, 500));
       in.ReleaseAt(4);
     },
     5, "1:B(100,500) 2:M(100,500) 3:M(100,500) 4:E(100,500)"},
    {"platform touches: resting frames are silent", false, false, true, false,
     [](engine::ScriptedInput& in) {
       // The finger rests in frames 2 and 4, and neither number appears in the trace. The same
       // pauses on the mouse path would give moves.
       in.PressAt(1, Vector2(100, 500));
       in.MoveAt(3, Vector2(130, 500));
       in.ReleaseAt(5);
     },
     6, "1:B(100,500) 3:M(130,500) 5:E(130,500)"},
    {"a cancelled platform touch ends the press like a release", false, false, true, false,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, Vector2(100, 500));
       in.MoveAt(2, Vector2(120, 500));
       in.CancelAt(3);
     },
     4, "1:B(100,500) 2:M(120,500) 3:E(120,500)"},
    {"a cancelled touch fed to the mouse ends the press", true, false, true, false,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, Vector2(100, 500));
       in.MoveAt(2, Vector2(120, 500));
       in.CancelAt(3);
     },
     4, "1:B(100,500) 2:M(120,500) 3:E(120,500)"},
    {"the mouse first: a second finger is not read while the first feeds the mouse", true, false, true, false,
     [](engine::ScriptedInput& in) {
       // Finger 1 is down at (900, 900) from frame 2, but the mouse follows finger 0, so that
       // point must not appear in any hook.
       in.PressAt(1, Vector2(100, 500), 0);
       in.PressAt(2, Vector2(900, 900), 1);
       in.ReleaseAt(3, 0);
       in.ReleaseAt(3, 1);
     },
     4, "1:B(100,500) 2:M(100,500) 3:E(100,500)"},
    {"first mouse rule: press and release in one frame give only the began", true, false, true, false,
     [](engine::ScriptedInput& in) {
       // Both button edges fall in frame 1. Under the first rule the press wins and the release of
       // that frame is lost, so no ended follows.
       in.MousePressAt(1, 0, Vector2(100, 500));
       in.MouseReleaseAt(1, 0);
     },
     3, "1:B(100,500)"},
    {"second mouse rule: press and release in one frame give only the ended", true, true, true, false,
     [](engine::ScriptedInput& in) {
       // The script is the same as in the previous row; only the rule differs, and now the release
       // wins and the began is lost.
       in.MousePressAt(1, 0, Vector2(100, 500));
       in.MouseReleaseAt(1, 0);
     },
     3, "1:E(100,500)"},
    {"second mouse rule away from the interface: the same drag", true, true, true, false,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(150, 500), 2); }, 5,
     "1:B(100,500) 2:M(125,500) 3:M(150,500) 4:E(150,500)"},

    // ---- over the interface, first rule: skipped ----
    {"a press on the interface gives nothing", true, false, true, true,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kOnPanel);
       in.ReleaseAt(3);
     },
     4, ""},
    {"moves pause over the interface and continue after it", true, false, true, true,
     [](engine::ScriptedInput& in) {
       // Frame 2 lies on the panel and leaves no entry, but the press stays open, so frame 3 goes
       // on with a move rather than a new began.
       in.PressAt(1, kOffPanel);
       in.MoveAt(2, kOnPanel);
       in.MoveAt(3, kOffPanel2);
       in.ReleaseAt(4);
     },
     5, "1:B(100,960) 3:M(300,960) 4:E(300,960)"},
    {"a press lifted over the interface still ends", true, false, true, true,
     [](engine::ScriptedInput& in) {
       // The skip applies to moves only. If the release over the panel were skipped too, a
       // receiver would be left with a drag that has no end.
       in.PressAt(1, kOffPanel);
       in.MoveAt(2, kOnPanel);
       in.ReleaseAt(3);
     },
     4, "1:B(100,960) 3:E(540,960)"},
    {"platform touches: frames over the interface are skipped", false, false, true, true,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kOffPanel);
       in.MoveAt(2, kOnPanel);
       in.MoveAt(3, kOffPanel2);
       in.ReleaseAt(4);
     },
     5, "1:B(100,960) 3:M(300,960) 4:E(300,960)"},

    // ---- over the interface, second rule: ended once ----
    {"a mouse press on the interface ends once without a began", true, true, true, true,
     [](engine::ScriptedInput& in) {
       // The ended comes in the very frame of the press, without a began before it, so a receiver
       // has to accept an end that it saw no start for.
       in.PressAt(1, kOnPanel);
       in.ReleaseAt(4);
     },
     5, "1:E(540,960)"},
    {"a mouse drag onto the interface ends once and stays ended until the next press", true, true, true, true,
     [](engine::ScriptedInput& in) {
       // Frames 3 and 4 are off the panel again, yet they stay silent because the press was
       // already ended in frame 2. The press in frame 5 is what opens a new gesture.
       in.PressAt(1, kOffPanel);
       in.MoveAt(2, kOnPanel);
       in.MoveAt(3, kOffPanel2);
       in.ReleaseAt(4);
       in.PressAt(5, kOffPanel);
       in.ReleaseAt(6);
     },
     7, "1:B(100,960) 2:E(540,960) 5:B(100,960) 6:E(100,960)"},
    {"a platform touch on the interface ends once, not once per frame", false, true, true, true,
     [](engine::ScriptedInput& in) {
       // All three points lie within the panel, which reaches to x = 640. The moves in frames 2
       // and 3 would each repeat the ended if it were not remembered.
       in.PressAt(1, kOnPanel);
       in.MoveAt(2, Vector2(545, 960));
       in.MoveAt(3, Vector2(550, 960));
       in.ReleaseAt(5);
     },
     6, "1:E(540,960)"},
    {"a platform touch dragged onto the interface ends once; off it nothing until a new press", false, true,
     true, true,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kOffPanel);
       in.MoveAt(2, kOnPanel);
       in.MoveAt(3, kOffPanel2);
       in.ReleaseAt(4);
       in.PressAt(5, kOffPanel);
       in.ReleaseAt(6);
     },
     7, "1:B(100,960) 2:E(540,960) 5:B(100,960) 6:E(100,960)"},

    // ---- the filter switched off, or nothing to ask ----
    {"with the check off the interface is not consulted", true, true, false, true,
     [](engine::ScriptedInput& in) {
       // The second rule and the panel are both present, so the began shows that
       // CheckPointerOverObjects is what turns the filter on.
       in.PressAt(1, kOnPanel);
       in.ReleaseAt(2);
     },
     3, "1:B(540,960) 2:E(540,960)"},
};

class GameplayBehaviourInputManagerBaseTest : public engine::testing::EngineTest {
 protected:
  // Sets the manager up directly, without a game scene, so no wait for a release is started and
  // the first press is delivered.
  HookTrace* Create() {
    auto* m = Make("Input")->AddComponent<HookTrace>();
    m->Setup();
    return m;
  }
};

TEST_F(GameplayBehaviourInputManagerBaseTest, PollsOnePointerAndFiltersTheInterface) {
  for (const PollCase& c : kPollCases) {
    SCOPED_TRACE(c.name);
    // The scripts count absolute frames from 1, so every row needs a restarted engine. Without it
    // the frame numbers in the trace would run on from the previous row.
    Restart();
    engine::Input::set_simulateMouseWithTouches(c.simulateMouse);
    if (c.withPanel) {
      input_testing::MakeEventSystem();
      input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), kOnPanel,
                               Vector2(200, 200));
    }
    HookTrace* m = Create();
    m->EndTouchOnPointerOverObjects = c.endPath;
    m->CheckPointerOverObjects = c.checkInterface;
    c.script(input());
    // Empties the trace so that only the hooks of the frames below are compared.
    TraceText(true);
    StepFrames(c.frames);
    EXPECT_EQ(TraceText(true), c.trace);
  }
  EXPECT_EQ(Problems(), "");
}

// The same panel as in the table, but with no event system to ask about it. The press must then
// pass as if the panel were not there.
TEST_F(GameplayBehaviourInputManagerBaseTest, WithoutAnEventSystemNothingCountsAsOverTheInterface) {
  input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), kOnPanel, Vector2(200, 200));
  Create();
  input().PressAt(1, kOnPanel);
  input().ReleaseAt(2);
  StepFrames(3);
  EXPECT_EQ(TraceText(), "1:B(540,960) 2:E(540,960)");
}

// The finger stays down all the time and each Step is one frame, so the trace shows which frames
// were polled. Frame 1 comes before the set-up, 3 is paused, 5 stopped and 7 after the unsetup,
// which leaves moves in 2, 4 and 6.
TEST_F(GameplayBehaviourInputManagerBaseTest, TracksInputOnlyBetweenSetupAndPauseStopOrUnsetup) {
  auto* m = Make("Input")->AddComponent<HookTrace>();
  input().PressAt(1, Vector2(100, 500));
  Step();  // not set up: nothing
  EXPECT_FALSE(m->CanTrackInput());
  m->Setup();
  Step();  // the held finger continues with a move, no began
  m->Pause();
  Step();
  m->Resume();
  Step();
  m->Stop();
  Step();
  m->Setup();
  Step();
  m->Unsetup(false);
  Step();
  EXPECT_EQ(TraceText(), "2:M(100,500) 4:M(100,500) 6:M(100,500)");
  EXPECT_FALSE(m->CanTrackInput());
}

// ---- the wait for a release ----

struct ResumeCase {
  const char* name;
  // Copied to ShouldWaitForUpResume before the pause.
  bool waitOnResume;
  // When true, a press from frame 1 is held through the pause and released in frame 7; when false,
  // the only gesture is the one in frames 8 and 9.
  bool heldThroughPause;
  const char* trace;
};

// Frame 1 runs before the pause, 2 and 3 are paused, and polling resumes with 4. With the wait on,
// frames 4 to 6 are swallowed but frame 7 still gives the ended, since the receiver has already
// had the began of frame 1.
const ResumeCase kResumeCases[] = {
    {"wait on: the moves are swallowed, the release still ends the press delivered before the pause", true,
     true, "7:E(100,500) 8:B(200,500) 9:E(200,500)"},
    {"wait off: the held finger continues with moves and no began", false, true,
     "4:M(100,500) 5:M(100,500) 6:M(100,500) 7:E(100,500) 8:B(200,500) 9:E(200,500)"},
    {"wait on with no pointer down at the resume: nothing to wait for", true, false,
     "8:B(200,500) 9:E(200,500)"},
};

TEST_F(GameplayBehaviourInputManagerBaseTest, ResumeWaitsForTheReleaseOfAHeldPointer) {
  for (const ResumeCase& c : kResumeCases) {
    SCOPED_TRACE(c.name);
    Restart();
    HookTrace* m = Create();
    m->ShouldWaitForUpResume = c.waitOnResume;
    if (c.heldThroughPause) {
      input().PressAt(1, Vector2(100, 500));
      input().ReleaseAt(7);
    }
    input().PressAt(8, Vector2(200, 500));
    input().ReleaseAt(9);
    Step();
    m->Pause();
    StepFrames(2);
    m->Resume();
    // Removes the began of frame 1, which is why the expected traces start after the resume.
    TraceText(true);
    StepFrames(7);
    EXPECT_EQ(TraceText(true), c.trace);
    // The wait has to be over in all three rows, whether it was ended by the release or not begun
    // at all.
    EXPECT_FALSE(m->IsWaitingForUp());
  }
}

// Pause and Resume follow each other without a frame between them, and the wait begins at once
// because the finger is down. Frame 2 passes while waiting; after PreventWaitingForUp the same
// finger gives a move in frame 3 and its ended in frame 4.
TEST_F(GameplayBehaviourInputManagerBaseTest, PreventWaitingForUpEndsTheWaitAtOnce) {
  HookTrace* m = Create();
  m->ShouldWaitForUpResume = true;
  input().PressAt(1, Vector2(100, 500));
  input().ReleaseAt(4);
  Step();
  m->Pause();
  m->Resume();
  EXPECT_TRUE(m->IsWaitingForUp());
  Step();
  m->PreventWaitingForUp();
  TraceText(true);
  StepFrames(3);
  EXPECT_EQ(TraceText(), "3:M(100,500) 4:E(100,500)");
}

// The level set up through the game scene: from the menu, and from post-over.
class InputManagerSceneTest : public core_testing::GameSceneTest {
 protected:
  // Filled in by the configure callback, so it can be used only after LoadWithInput.
  HookTrace* m = nullptr;
  void LoadWithInput() {
    // Leaves out the fixture's own behaviours and event tracing, so that the trace holds nothing
    // but the pointer hooks.
    behaviourCount = 0;
    traceEvents = false;
    // Has to be set before Load. The manager goes into GameplayBehaviourList, so the game scene
    // sets it up and the tests do not call Setup themselves.
    configure = [this] {
      m = engine::GameObject::Create("Input")->AddComponent<HookTrace>();
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(m));
    };
    Load();
  }
};

// Unlike the resume case, the release is swallowed as well: this press gave no began, so there is
// nothing to end. The first gesture delivered is the one that starts at f + 5.
TEST_F(InputManagerSceneTest, FromTheMenuAHeldPressAndItsReleaseAreSwallowed) {
  LoadWithInput();
  // Loading may already have used up frames, so the script and the expected trace are both counted
  // from the current one.
  const int f = input().Now();
  input().PressAt(f + 1, Vector2(100, 500));  // held while the level starts
  input().MoveAt(f + 3, Vector2(140, 500));
  input().ReleaseAt(f + 4);
  input().PressAt(f + 5, Vector2(200, 500));
  input().ReleaseAt(f + 6);
  Step();
  manager->GoToSetup();
  ASSERT_TRUE(manager->DidSetupStateComeFromMenu());
  StepFrames(6);
  EXPECT_EQ(TraceText(), std::to_string(f + 5) + ":B(200,500) " + std::to_string(f + 6) + ":E(200,500)");
}

// With no pointer down there is no release to wait for. A wait begun all the same would swallow
// the tap that follows.
TEST_F(InputManagerSceneTest, FromTheMenuWithNoPointerDownTheNextGestureIsDelivered) {
  LoadWithInput();
  manager->GoToSetup();
  Step();  // the wait would begin here; no pointer is down
  EXPECT_FALSE(m->IsWaitingForUp());
  const int f = input().Now();
  input().Tap(Vector2(200, 500));
  StepFrames(2);
  EXPECT_EQ(TraceText(), std::to_string(f + 1) + ":B(200,500) " + std::to_string(f + 2) + ":E(200,500)");
}

// The level is set up again without passing through the menu, so no wait applies and a finger
// already down gives a full began, move and ended.
TEST_F(InputManagerSceneTest, FromPostOverHooksComeAtOnce) {
  LoadWithInput();
  manager->GoToSetup();
  Step();
  manager->GameOver();
  logic->ChangeState<GameStatePostOver>();
  const int f = input().Now();
  input().PressAt(f + 1, Vector2(100, 500));  // held while the next level is set up
  input().ReleaseAt(f + 3);
  Step();  // post-over moves on to Setup and Gameplay in this frame, before the poll
  // The trace below has a meaning only if the single Step reached Gameplay and the set-up did not
  // come from the menu, so both are asserted first.
  ASSERT_EQ(Current(), "Gameplay");
  ASSERT_FALSE(manager->DidSetupStateComeFromMenu());
  StepFrames(3);
  EXPECT_EQ(TraceText(), std::to_string(f + 1) + ":B(100,500) " + std::to_string(f + 2) + ":M(100,500) " +
                             std::to_string(f + 3) + ":E(100,500)");
  EXPECT_FALSE(m->IsWaitingForUp());
}

}  // namespace
