// HorizontalPositionInput: drags through the mouse and through platform touches, the factors, the
// clamp and the one-step wrap, the keyboard axis per physics step, the input switch, the reset,
// and presses that begin over the interface.
#include "components/input/HorizontalPositionInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;

// Drives a value by scripted drags and by the keyboard axis and compares the number it ends at. A
// drag row may adjust the component before its script plays, and the shared body builds the same
// panel for every row, so the rows with the interface check on and off differ by the switch alone.
// The keyboard test is one running sequence: each part starts from the value the part before it
// left, so its steps can't be reordered.
struct DragCase {
  const char* name;
  std::function<void(HorizontalPositionInput&)> configure;
  bool simulateMouse;
  std::function<void(engine::ScriptedInput&)> script;  // absolute frames from 1
  float value;
};

// With the default factors a pixel of horizontal drag is worth one unit. The wrap is not
// symmetric: 400 becomes 40 and -360 becomes 0, but exactly 360 stays.
const DragCase kDragCases[] = {
    {"400 pixels right from 0 wrap once to 40", nullptr, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(500, 500), 4); }, 40},
    {"the same by platform touches", nullptr, false,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(500, 500), 4); }, 40},
    {"vertical motion adds nothing", nullptr, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(60, 1500), 4); }, -40},
    {"the drag factors multiply",
     [](HorizontalPositionInput& h) {
       // The 50 pixels to the left count as 50 × 0.5 × 2 = 50 units, so 10 becomes -40.
       h.TouchInputSpeed = 0.5f;
       h.Speed = 2.0f;
       h.CurrentValue = 10.0f;
     },
     true, [](engine::ScriptedInput& in) { in.Drag(1, Vector2(300, 500), Vector2(250, 500), 2); }, -40},
    {"clamped to the limits before the wrap",
     [](HorizontalPositionInput& h) {
       // The 400 units are cut to 50, which is within one turn, so the wrap has nothing left to
       // do.
       h.MinMaxXLimits = {-50, 50};
     },
     true, [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(500, 500), 4); }, 50},
    {"at or below -360 a turn is added", [](HorizontalPositionInput& h) { h.CurrentValue = -350.0f; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(90, 500), 1); }, 0},
    {"exactly 360 is kept", [](HorizontalPositionInput& h) { h.CurrentValue = 350.0f; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(110, 500), 1); }, 360},
    {"one wrap step only: far past a turn stays past it", nullptr, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(0, 500), Vector2(900, 500), 1); }, 540},
    {"each drag starts from its own press", nullptr, true,
     [](engine::ScriptedInput& in) {
       // The result is 50 + 20 = 70. Measuring the second drag from the end of the first would add
       // the jump from x 150 to x 800 as well.
       in.Drag(1, Vector2(100, 500), Vector2(150, 500), 1);
       in.Drag(5, Vector2(800, 500), Vector2(820, 500), 1);
     },
     70},
    {"input switched off reads nothing", [](HorizontalPositionInput& h) { h.CanUseInput = false; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 500), Vector2(200, 500), 2); }, 0},
    {"with the check on a press on the interface is left to it",
     [](HorizontalPositionInput& h) { h.CheckPointerOverObjects = true; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(540, 960), Vector2(740, 960), 2); }, 0},
    {"with the check on a press on the interface by platform touch too",
     [](HorizontalPositionInput& h) { h.CheckPointerOverObjects = true; }, false,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(540, 960), Vector2(740, 960), 2); }, 0},
    {"with the check on a drag that begins off the interface counts while it crosses it",
     [](HorizontalPositionInput& h) { h.CheckPointerOverObjects = true; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(340, 960), Vector2(540, 960), 2); }, 200},
    {"with the check off a press on the interface counts",
     [](HorizontalPositionInput& h) { h.CheckPointerOverObjects = false; }, true,
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(540, 960), Vector2(740, 960), 2); }, 200},
};

class HorizontalPositionInputTest : public engine::testing::EngineTest {
 protected:
  HorizontalPositionInput* Create() { return Make("Ring")->AddComponent<HorizontalPositionInput>(); }
};

TEST_F(HorizontalPositionInputTest, DragsMoveTheValue) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Input::set_simulateMouseWithTouches(c.simulateMouse);
    // Present in every row, also in those with the check off, so that the press at (540,960)
    // really meets the panel and only the switch decides.
    input_testing::MakeEventSystem();
    input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), Vector2(540, 960),
                             Vector2(200, 200));
    HorizontalPositionInput* h = Create();
    // Rows that keep the defaults hold a null function, and calling an empty std::function throws.
    if (c.configure) c.configure(*h);
    c.script(input());
    // Ten frames outlast the latest script, whose second drag starts in frame 5. The idle frames
    // at the end also show that the wrap is not applied again: 540 would otherwise fall to 180.
    StepFrames(10);
    EXPECT_FLOAT_EQ(h->CurrentValue, c.value);
  }
  EXPECT_EQ(Problems(), "");
}

// Covers the held key, the speed factor, the input switch and the reset, in that order and on one
// component.
TEST_F(HorizontalPositionInputTest, KeyboardAxisAddsPerPhysicsStep) {
  HorizontalPositionInput* h = Create();
  h->UseKeyboardAxisRaw = true;
  input().KeyDownAt(1, engine::KeyCode::RightArrow);
  // The axis is thus 1 in frames 1 to 50, which drive the physics steps of frames 2 to 51.
  input().KeyUpAt(51, engine::KeyCode::RightArrow);
  // The axis read in a frame drives the physics steps of the frames after it: 50 steps of 0.02 s.
  StepFrames(60, 0.02f);
  // Each of the 50 steps adds 2 units at the default speed.
  EXPECT_NEAR(h->CurrentValue, 100.0f, 1e-3f);
  EXPECT_EQ(h->Axis(), 0.0f);

  h->Speed = 0.5f;
  // Frames are counted from the current one, because the 60 frames above have already passed.
  input().KeyDownAt(input().Now() + 1, engine::KeyCode::LeftArrow);
  StepFrames(11, 0.02f);  // ten steps with the axis at −1
  // At half speed a step is worth 1 unit, so ten steps to the left take 100 down to 90.
  EXPECT_NEAR(h->CurrentValue, 90.0f, 1e-3f);

  // The left key is never released, so the switch alone is what stops the value here.
  h->CanUseInput = false;
  StepFrames(10, 0.02f);
  EXPECT_NEAR(h->CurrentValue, 90.0f, 1e-3f);
  EXPECT_FALSE(h->HasNewPosition());

  h->InitialValue = 15.0f;
  // The reset works with input still switched off, and takes the value to the initial one rather
  // than to 0.
  h->ResetPosition();
  EXPECT_EQ(h->CurrentValue, 15.0f);
}

}  // namespace
