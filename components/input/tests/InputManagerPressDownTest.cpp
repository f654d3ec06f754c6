// InputManagerPressDown: one touch event per press at its position, nothing for moves, releases
// and cancels, the interface filter, and no events outside the played level.
#include "components/input/InputManagerPressDown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::At;
using input_testing::XY;

// Plays presses through simulated mouse, platform touches and the mouse itself, and compares a
// trace in which each touch event carries its frame number and position. The table rows share one
// scene with a panel at this point, while the second test walks a single component through the
// stages of a level. Since no frame runs before the scripts start, their frame numbers are also
// the ones in the trace.
const Vector2 kOnPanel(540, 960);

struct PressCase {
  const char* name;
  bool simulateMouse;
  std::function<void(engine::ScriptedInput&)> script;  // absolute frames from 1
  int frames;
  const char* trace;
};

// The frame number in the expected text matters as much as the position: an event that came at the
// release instead of the press would differ only there.
const PressCase kPressCases[] = {
    {"a drag is one press at its start", true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(400, 500), 3); }, 6,
     "1:Touch(100,500)"},
    {"two taps are two presses", true,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, Vector2(10, 20));
       in.ReleaseAt(2);
       in.PressAt(4, Vector2(30, 40));
       in.ReleaseAt(5);
     },
     6, "1:Touch(10,20) 4:Touch(30,40)"},
    {"platform touches: a cancelled touch gives no second press", false,
     [](engine::ScriptedInput& in) {
       // The cancel in frame 3 ends the touch without an event of its own, and the press in frame
       // 5 counts as a new one.
       in.PressAt(1, Vector2(10, 20));
       in.CancelAt(3);
       in.PressAt(5, Vector2(50, 60));
     },
     6, "1:Touch(10,20) 5:Touch(50,60)"},
    {"the mouse itself", true,
     [](engine::ScriptedInput& in) {
       in.MousePressAt(1, 0, Vector2(70, 80));
       in.MouseReleaseAt(3, 0);
       in.MousePressAt(4, 1, Vector2(90, 80));  // another button is no press
     },
     5, "1:Touch(70,80)"},
    {"a press on the interface is filtered", true,
     [](engine::ScriptedInput& in) {
       // The finger leaves the panel while still down. The press stays filtered, so no late event
       // comes at (100,500).
       in.PressAt(1, kOnPanel);
       in.MoveAt(2, Vector2(100, 500));
       in.ReleaseAt(3);
     },
     4, ""},
};

class InputManagerPressDownTest : public engine::testing::EngineTest {
 protected:
  InputManagerPressDown* Create() {
    auto* m = Make("PressDown")->AddComponent<InputManagerPressDown>();
    m->OnTouch.AddListener([](Vector3 p) { Trace(At() + "Touch" + XY(p)); }, ListenerKey::Address(this, 1));
    return m;
  }
};

TEST_F(InputManagerPressDownTest, RaisesOneTouchPerPress) {
  for (const PressCase& c : kPressCases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Input::set_simulateMouseWithTouches(c.simulateMouse);
    input_testing::MakeEventSystem();
    input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), kOnPanel, Vector2(200, 200));
    // Without Setup the component raises nothing, as the test below shows, so it has to come
    // before the frames are stepped.
    Create()->Setup();
    c.script(input());
    StepFrames(c.frames);
    EXPECT_EQ(TraceText(true), c.trace);
  }
  EXPECT_EQ(Problems(), "");
}

// Each stage gets one tap and two frames, so the taps fall in frames 1, 3, 5, 7 and 9. Only those
// made after Setup and after Resume appear.
TEST_F(InputManagerPressDownTest, OnlyWhileTheLevelIsPlayed) {
  InputManagerPressDown* m = Create();
  input().Tap(Vector2(1, 2));
  StepFrames(2);  // not set up
  m->Setup();
  input().Tap(Vector2(3, 4));
  StepFrames(2);
  // The tap made during the pause is dropped, not kept: after Resume the trace goes straight on
  // with frame 7.
  m->Pause();
  input().Tap(Vector2(5, 6));
  StepFrames(2);
  m->Resume();
  input().Tap(Vector2(7, 8));
  StepFrames(2);
  m->Stop();
  input().Tap(Vector2(9, 10));
  StepFrames(2);
  EXPECT_EQ(TraceText(), "3:Touch(3,4) 7:Touch(7,8)");
}

}  // namespace
