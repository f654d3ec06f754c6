// The input snapshot read through the facade: mouse buttons, touches and their phases,
// the mouse simulated by the first touch, keys, axes and the state without a runtime.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Checks input as game code reads it: a test schedules raw events on a scripted feed, steps a
// state frame by frame and reads the result through the static Input methods. Small helpers turn
// buttons, keys and touches into short strings, so that a run over several frames can be compared
// as one trace. The main fixture installs its own state for the facade and puts the previous one
// back at the end. The last fixture reads the same facade, but steps a whole runtime instead of a
// bare state.
std::string Num(float v) {
  char buffer[32];
  // %g drops trailing zeros, so 10.0f prints as 10 and the expected strings stay short.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

std::string Pos(Vector2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// "D", "H", "U" for down, held and up of a mouse button this frame, "-" for each that is not.
std::string MouseFlagsOf(int button = 0) {
  std::string s;
  s += Input::GetMouseButtonDown(button) ? 'D' : '-';
  s += Input::GetMouseButton(button) ? 'H' : '-';
  s += Input::GetMouseButtonUp(button) ? 'U' : '-';
  return s;
}

// A state fed by a script, stepped by hand; installed for the facade while the test runs.
class InputTest : public ::testing::Test {
 protected:
  // Saved before Install replaces it. The destructor puts it back, so the facade is not left
  // pointing at a destroyed state.
  InputTest() : previous_(InputState::Current()) {
    state.SetSource(&script);
    InputState::Install(&state);
  }
  ~InputTest() override { InputState::Install(previous_); }

  // The counter is raised before use, so the first step is frame 1 and delivers what was scheduled
  // for frame 1.
  void Step(float dt = 0.1f) { state.BeginFrame(++frame, dt); }

  static std::string MouseFlags(int button = 0) { return MouseFlagsOf(button); }
  static std::string KeyFlags(KeyCode key) {
    std::string s;
    s += Input::GetKeyDown(key) ? 'D' : '-';
    s += Input::GetKey(key) ? 'H' : '-';
    s += Input::GetKeyUp(key) ? 'U' : '-';
    return s;
  }
  // Every touch of this frame: "id:Phase(x,y)+(dx,dy)", oldest first, "none" when empty.
  static std::string Touches() {
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      if (!s.empty()) s += ' ';
      s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + Pos(t.position) + "+" +
           Pos(t.deltaPosition);
    }
    return s.empty() ? "none" : s;
  }

  ScriptedInput script;
  InputState state;
  int frame = 0;

 private:
  InputState* previous_;
};

TEST_F(InputTest, MouseButtonGoesDownIsHeldAndGoesUpAcrossFrames) {
  script.MousePressAt(2, 0, {100, 200});
  script.MouseReleaseAt(4, 0);
  std::string trace;
  for (int i = 0; i < 5; ++i) {
    Step();
    trace += MouseFlags() + " ";
  }
  // Nothing is due in frame 1. Down shows in frame 2 alone, held in frames 2 and 3, and up in
  // frame 4 alone.
  EXPECT_EQ(trace, "--- DH- -H- --U --- ");
  // The release gave no position, so the mouse is still where the press put it.
  EXPECT_EQ(Input::mousePosition().x, 100.0f);
  EXPECT_EQ(Input::mousePosition().y, 200.0f);
  EXPECT_EQ(Input::mousePosition().z, 0.0f);
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameGiveBothDownAndUp) {
  script.MousePressAt(1, 1, {5, 5});
  script.MouseReleaseAt(1, 1);
  Step();
  // Both edges are kept, but held is judged after all the frame's events, so it reads false.
  EXPECT_EQ(MouseFlags(1), "D-U");
  EXPECT_EQ(MouseFlags(0), "---");
  Step();
  EXPECT_EQ(MouseFlags(1), "---");
}

TEST_F(InputTest, ButtonsAreIndependentAndOutOfRangeButtonsReadReleased) {
  script.MousePressAt(1, 0, {0, 0});
  script.MousePressAt(1, 2, {0, 0});
  Step();
  EXPECT_EQ(MouseFlags(0), "DH-");
  EXPECT_EQ(MouseFlags(1), "---");
  EXPECT_EQ(MouseFlags(2), "DH-");
  // This index and the next lie just outside the valid range, which is 0 to kMouseButtons - 1.
  EXPECT_EQ(MouseFlags(-1), "---");
  EXPECT_EQ(MouseFlags(InputState::kMouseButtons), "---");
  // Mouse buttons can also be read as key codes, with the same numbering as the button indexes.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse2));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse1));
}

TEST_F(InputTest, MouseAxesAreThePixelDeltaTimesATenth) {
  script.MouseMoveAt(1, {100, 100});
  script.MouseMoveAt(2, {150, 80});
  Step();
  Step();
  // From (100,100) to (150,80) is 50 pixels across and -20 up, which a tenth turns into 5 and -2.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  // Nothing moves in this frame, so the delta must fall back to zero instead of lasting.
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowAScriptedPressHoldMoveAndRelease) {
  script.PressAt(1, {10, 10});
  script.MoveAt(3, {20, 10});
  script.MoveAt(4, {20, 10});  // a move to the same place is no movement
  script.ReleaseAt(5);
  std::vector<std::string> frames;
  // Frame 2 has no event at all and still reads Stationary. The sixth step shows that an ended
  // touch is gone.
  for (int i = 0; i < 6; ++i) {
    Step();
    frames.push_back(Touches());
  }
  const std::vector<std::string> expected = {
      "0:Began(10,10)+(0,0)",      "0:Stationary(10,10)+(0,0)", "0:Moved(20,10)+(10,0)",
      "0:Stationary(20,10)+(0,0)", "0:Ended(20,10)+(0,0)",      "none",
  };
  EXPECT_EQ(frames, expected);
}

TEST_F(InputTest, DragHelperMovesLinearlyAndReleasesAfterTheLastMove) {
  // Press in frame 1, moves in frames 2 to 4, release in frame 5. Each move covers a third of
  // (30,60), so each delta is (10,20).
  script.Drag(1, {0, 0}, {30, 60}, 3);
  std::string trace;
  for (int i = 0; i < 6; ++i) {
    Step();
    trace += Touches() + " | ";
  }
  EXPECT_EQ(trace,
            "0:Began(0,0)+(0,0) | 0:Moved(10,20)+(10,20) | 0:Moved(20,40)+(10,20) | "
            "0:Moved(30,60)+(10,20) | 0:Ended(30,60)+(0,0) | none | ");
}

TEST_F(InputTest, TouchDeltaTimeCountsUnscaledSecondsSinceTheLastChange) {
  script.PressAt(1, {0, 0});
  script.MoveAt(4, {1, 0});
  Step(0.1f);
  EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
  Step(0.1f);
  Step(0.2f);
  // The sum of the two steps after the press, 0.1 + 0.2. The step that delivered the press does
  // not count.
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.3f, 1e-6f);  // stationary: still counting
  Step(0.1f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The frame of the move still reports the whole time since the press, 0.1 + 0.2 + 0.1. Counting
  // restarts after it.
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.4f, 1e-6f);
  Step(0.1f);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.1f, 1e-6f);
}

TEST_F(InputTest, CancelledTouchReportsCanceledOnceThenDisappears) {
  script.PressAt(1, {10, 10});
  script.MoveAt(2, {12, 10});
  script.CancelAt(2);
  Step();
  Step();
  // The cancel decides the phase, but the position and delta of the move in the same frame are
  // kept.
  EXPECT_EQ(Touches(), "0:Canceled(12,10)+(2,0)");
  // A cancel lifts the simulated button just as a normal release does.
  EXPECT_EQ(MouseFlags(), "--U");
  Step();
  EXPECT_EQ(Touches(), "none");
}

TEST_F(InputTest, TouchBeganAndEndedInOneFrameShowsBothPhasesAndBothMouseEdges) {
  script.PressAt(2, {40, 50});
  script.ReleaseAt(2);
  Step();
  Step();
  // A touch has one phase per frame, so Began is shown now and Ended waits for the next frame. The
  // simulated mouse can show both edges at once and does not wait.
  EXPECT_EQ(Touches(), "0:Began(40,50)+(0,0)");
  EXPECT_EQ(MouseFlags(), "D-U");
  Step();
  EXPECT_EQ(Touches(), "0:Ended(40,50)+(0,0)");
  // The delayed Ended phase must not release the mouse a second time.
  EXPECT_EQ(MouseFlags(), "---");
  Step();
  EXPECT_EQ(Touches(), "none");
}

TEST_F(InputTest, TwoTouchesAreReportedOldestFirstAndOnlyTheFirstDrivesTheMouse) {
  script.PressAt(1, {10, 10}, 0);
  script.PressAt(2, {500, 500}, 7);
  // The first finger lifts while the second is still down and moving, which shows that the mouse
  // is not handed over to finger 7.
  script.ReleaseAt(3, 0);
  script.MoveAt(3, {510, 500}, 7);
  script.ReleaseAt(4, 7);
  std::vector<std::string> touches;
  std::string mouse;
  for (int i = 0; i < 5; ++i) {
    Step();
    touches.push_back(Touches());
    mouse += MouseFlags() + Pos(state.mousePosition()) + " ";
  }
  const std::vector<std::string> expected = {
      "0:Began(10,10)+(0,0)",
      "0:Stationary(10,10)+(0,0) 7:Began(500,500)+(0,0)",
      "0:Ended(10,10)+(0,0) 7:Moved(510,500)+(10,0)",
      "7:Ended(510,500)+(0,0)",
      "none",
  };
  EXPECT_EQ(touches, expected);
  // The second finger never presses the simulated mouse, nor moves it.
  EXPECT_EQ(mouse, "DH-(10,10) -H-(10,10) --U(10,10) ---(10,10) ---(10,10) ");
}

TEST_F(InputTest, FirstTouchSimulatesMouseButtonZeroUnlessTurnedOff) {
  struct Case {
    bool simulate;
    std::string expected;
  };
  // The drag presses in frame 1, moves 20 pixels across in frame 2 and releases in frame 3. With
  // simulation off the mouse stays at its start values throughout.
  const Case cases[] = {
      {true, "DH-(10,20)d(0,0) -H-(30,20)d(20,0) --U(30,20)d(0,0) ---(30,20)d(0,0) "},
      {false, "---(0,0)d(0,0) ---(0,0)d(0,0) ---(0,0)d(0,0) ---(0,0)d(0,0) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.simulate);
    // Each case gets its own feed and state, so nothing carries over and its frames can start at 1
    // again.
    ScriptedInput feed;
    InputState fresh;
    fresh.SetSource(&feed);
    InputState::Install(&fresh);
    Input::set_simulateMouseWithTouches(c.simulate);
    EXPECT_EQ(Input::simulateMouseWithTouches(), c.simulate);
    feed.Drag(1, {10, 20}, {30, 20}, 1);
    std::string trace;
    for (int f = 1; f <= 4; ++f) {
      fresh.BeginFrame(f, 0.1f);
      trace += MouseFlags() + Pos(fresh.mousePosition()) + "d" + Pos(fresh.mouseDelta()) + " ";
      EXPECT_EQ(Input::touchCount(), f <= 3 ? 1 : 0);  // touches are reported either way
    }
    EXPECT_EQ(trace, c.expected);
    // The local state is destroyed at the end of this pass, so the facade must be pointed
    // elsewhere before that.
    InputState::Install(&state);
  }
}

TEST_F(InputTest, SimulatedMouseIsOnByDefault) { EXPECT_TRUE(Input::simulateMouseWithTouches()); }

TEST_F(InputTest, GetTouchOutOfRangeLogsAndGivesAnInertTouch) {
  // Created before the call, so that the error it logs is captured.
  LogCapture log;
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Input.GetTouch: index 0 is out of range (0 touches this frame)"));
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpIncludingTheDeviceKeys) {
  for (KeyCode key : {KeyCode::Escape, KeyCode::Home, KeyCode::Space, KeyCode::A, KeyCode::F12}) {
    SCOPED_TRACE(std::string(KeyCodeName(key)));
    // The frame counter runs on from key to key, so events are placed relative to where the last
    // key stopped. The fifth step leaves the key released before the next one starts.
    const int start = frame;
    script.KeyDownAt(start + 2, key);
    script.KeyUpAt(start + 4, key);
    std::string trace;
    std::string any;
    for (int i = 0; i < 5; ++i) {
      Step();
      trace += KeyFlags(key) + " ";
      any += std::string(Input::anyKeyDown() ? "d" : "-") + (Input::anyKey() ? "h" : "-") + " ";
    }
    EXPECT_EQ(trace, "--- DH- -H- --U --- ");
    // These readings have no sign for a release, so frame 4 looks the same as an idle frame.
    EXPECT_EQ(any, "-- dh -h -- -- ");
  }
}

TEST_F(InputTest, KeyPressAndReleaseInOneFrameGiveBothAndRepeatsAreNotNewPresses) {
  script.KeyDownAt(1, KeyCode::Return);
  script.KeyUpAt(1, KeyCode::Return);
  script.KeyDownAt(2, KeyCode::Tab);
  script.KeyDownAt(3, KeyCode::Tab);  // auto-repeat while held
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Return), "D-U");
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Tab), "DH-");
  Step();
  EXPECT_EQ(KeyFlags(KeyCode::Tab), "-H-");
  // None reads as released even while another key is held.
  EXPECT_EQ(KeyFlags(KeyCode::None), "---");
}

// One frame of the axis table: the keys that change, then the expected readings.
struct AxisFrame {
  std::vector<KeyCode> press;
  std::vector<KeyCode> release;
  float raw;
  float smoothed;
};

TEST_F(InputTest, HorizontalAxisRampsAtThreePerSecondAndSnapsOnReversal) {
  // Each step lasts 0.1 s, so the smoothed value moves by 3 * 0.1 = 0.3 towards the raw one: 0.3,
  // 0.6, 0.9, then 1.2 is cut to 1. After a release it falls at the same rate. On the reversal it
  // drops from 0.7 to 0 first, which gives -0.3; a plain ramp would give 0.4.
  const AxisFrame table[] = {
      {{KeyCode::D}, {}, 1, 0.3f},
      {{}, {}, 1, 0.6f},
      {{}, {}, 1, 0.9f},
      {{}, {}, 1, 1.0f},  // capped at the raw value
      {{}, {KeyCode::D}, 0, 0.7f},
      {{}, {}, 0, 0.4f},
      {{KeyCode::RightArrow}, {}, 1, 0.7f},
      {{KeyCode::LeftArrow}, {KeyCode::RightArrow}, -1, -0.3f},  // snap to 0, then ramp
      {{}, {}, -1, -0.6f},
      {{KeyCode::D}, {}, 0, -0.3f},  // both directions held cancel out
      {{}, {KeyCode::D, KeyCode::LeftArrow}, 0, 0.0f},
      {{}, {}, 0, 0.0f},
  };
  for (const AxisFrame& row : table) {
    // The next step polls frame + 1, so the change already shows in this row's readings.
    for (KeyCode k : row.press) script.KeyDownAt(frame + 1, k);
    for (KeyCode k : row.release) script.KeyUpAt(frame + 1, k);
    Step(0.1f);
    SCOPED_TRACE(frame);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), row.raw);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), row.smoothed, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  }
}

TEST_F(InputTest, VerticalAxisReadsWSAndTheUpDownArrows) {
  const struct {
    KeyCode key;
    float raw;
  } cases[] = {
      {KeyCode::W, 1}, {KeyCode::UpArrow, 1}, {KeyCode::S, -1}, {KeyCode::DownArrow, -1}, {KeyCode::A, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(KeyCodeName(c.key)));
    script.KeyDownAt(frame + 1, c.key);
    // In one second the ramp could cover 3, so it reaches the raw value in a single step. The
    // release below returns to 0 in one step for the same reason.
    Step(1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.raw);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.raw);
    script.KeyUpAt(frame + 1, c.key);
    Step(1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  }
}

TEST_F(InputTest, UnknownAxisLogsOnceForEachNameAndReadsZero) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
  const std::vector<std::string> expected = {"Input axis \"Jump\" is not set up",
                                             "Input axis \"Fire1\" is not set up"};
  // Three reads give two messages: GetAxis and GetAxisRaw share the record of names already
  // reported.
  EXPECT_EQ(log.Texts(LogLevel::Error), expected);
}

TEST_F(InputTest, ResetInputAxesReadsEverythingReleasedUntilTheNextFrame) {
  script.KeyDownAt(1, KeyCode::D);
  script.MousePressAt(1, 0, {1, 1});
  Step(0.2f);
  // The zeros after the reset would prove nothing if the axis had not moved first, hence ASSERT.
  // The value is 3 per second times 0.2 s.
  ASSERT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
  // Clears the readings but not the knowledge of what is down. The script sends nothing more, so
  // the held readings after the next step come from the state itself.
  Input::ResetInputAxes();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(KeyFlags(KeyCode::D), "---");
  EXPECT_EQ(MouseFlags(), "---");
  EXPECT_FALSE(Input::anyKey());
  Step(0.1f);  // still held: reads held again, no new press, the axis ramps from 0
  EXPECT_EQ(KeyFlags(KeyCode::D), "-H-");
  EXPECT_EQ(MouseFlags(), "-H-");
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
}

TEST_F(InputTest, TypedTextIsReadInItsFrameOnly) {
  // The two escaped bytes are one UTF-8 letter. Both texts fall in frame 1 and are joined in
  // scheduling order.
  script.TypeAt(1, "h\xC3\xA9");
  script.TypeAt(1, "llo");
  Step();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9llo");
  Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, WithoutAnInstalledStateNothingIsPressed) {
  script.KeyDownAt(1, KeyCode::Space);
  script.PressAt(1, {3, 3});
  Step();
  // The key and the finger are already down in the fixture's state, so the readings below show
  // that the facade no longer looks at it.
  InputState::Install(nullptr);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_EQ(MouseFlags(), "---");
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::touchSupported());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::mousePosition().x, 0.0f);
}

TEST(InputKeyCode, NamesReadBackToTheirKeys) {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    // Fails if two keys share a name, since that name can lead back to just one of them.
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << i;
  }
  EXPECT_EQ(KeyCodeName(KeyCode::Escape), "Escape");
  EXPECT_EQ(KeyCodeFromName("NoSuchKey"), std::nullopt);
  EXPECT_EQ(KeyCodeName(KeyCode::Count), "");
}

// The runtime snapshots its scripted feed at the input step of every frame.
class InputRuntime : public testing::EngineTest {};

TEST_F(InputRuntime, EachStepSnapshotsTheScriptedFeed) {
  // The press falls in the next frame and the release in the one after, so each step shows one
  // edge.
  input().Tap({50, 60});
  Step();
  EXPECT_EQ(MouseFlagsOf(), "DH-");
  // Stops here if there is no touch, because GetTouch(0) would then return the inert default and
  // the next checks would mislead.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition().y, 60.0f);
  Step();
  EXPECT_EQ(MouseFlagsOf(), "--U");
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
