// GameplayBehaviourInputManagerJoystick: gestures on an on-screen joystick (shown at the press or
// kept visible, re-placed or not), the deflection events, a cancelled touch and a release over the
// interface re-centring it, input switched off, and the level's stop hiding it.
#include "components/input/GameplayBehaviourInputManagerJoystick.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::XY;

// Plays scripted pointer gestures against a joystick made of a base, a knob and the manager
// component, and compares the text that its events leave in a trace. Each table row carries its
// own options, script and expected end state, so a single test body restarts the engine, builds
// the scene, plays the frames and checks events, visibility, base and knob. Separate tests cover
// the end of a level and a manager without references. This point is where the base stands before
// a gesture, away from the scripted presses, so that a moved base shows.
const Vector2 kBaseStart(200, 300);

// The defaults describe a joystick that stays hidden until a press and then appears under the
// finger; a row names just the fields it changes.
struct Options {
  bool keepVisible = false;
  bool resetRoot = false;
  bool anywhere = true;
  bool canUseInput = true;
  bool simulateMouse = true;
  bool withPanel = false;  // an event system with a panel at (540, 960), 200 × 200
};

class GameplayBehaviourInputManagerJoystickTest : public engine::testing::EngineTest {
 protected:
  engine::RectTransform* base = nullptr;
  JoystickController* knob = nullptr;
  GameplayBehaviourInputManagerJoystick* joy = nullptr;

  // Follows the order the component needs: references and options first, then one frame to start
  // it, then Setup. That frame is frame 1, which is why the scripts count from 2.
  void Create(const Options& o) {
    engine::Input::set_simulateMouseWithTouches(o.simulateMouse);
    engine::Canvas* canvas = input_testing::MakeCanvas();
    if (o.withPanel) {
      input_testing::MakeEventSystem();
      input_testing::MakeImage("Panel", canvas->transform(), Vector2(540, 960), Vector2(200, 200));
    }
    // Base and knob are bare rects, not images, so the joystick itself does not count as interface
    // under the finger.
    base = input_testing::MakeRect("Base", canvas->transform(), kBaseStart, Vector2(300, 300));
    // The knob is placed at the base's own position, so its home is a local position of zero,
    // which the tests check after a release.
    knob = input_testing::MakeRect("Knob", base, kBaseStart, Vector2(100, 100))
               ->gameObject()
               ->AddComponent<JoystickController>();
    joy = Make("Joystick")->AddComponent<GameplayBehaviourInputManagerJoystick>();
    joy->Joystick = knob;
    joy->JoystickRoot = base->gameObject();
    joy->JoystickBaseTransform = base;
    joy->KeepJoystickVisibleInGameplay = o.keepVisible;
    joy->ResetJoystickRootOnTouchEnd = o.resetRoot;
    joy->UseJoystickAnywhereOnScreen = o.anywhere;
    joy->CanUseInput = o.canUseInput;
    // Both listeners write to one trace, so the order of the final zero deflection and the release
    // is tested too.
    joy->OnJoystickDeltaChanged.AddListener([](Vector2 d) { Trace("Delta" + XY(d)); },
                                            ListenerKey::Address(this, 1));
    joy->OnJoystickReleased.AddListener([] { Trace("Released"); }, ListenerKey::Address(this, 2));
    Step();  // starts: the base's start position is recorded
    joy->Setup();
  }
};

// The frame count runs one frame past the last scripted input, so an event wrongly repeated after
// the release would appear in the trace.
struct GestureCase {
  const char* name;
  Options options;
  std::function<void(engine::ScriptedInput&)> script;  // frames relative to the set-up (from 2)
  int frames;
  const char* trace;
  bool rootActive;  // afterwards
  Vector2 base;     // afterwards
};

// Deflection is the knob's offset from the base divided by a reach of 100 pixels, with x negated:
// a finger 50 pixels to the right gives (-0.5,0) and one 50 pixels above gives (0,0.5).
const GestureCase kGestures[] = {
    {"shown at the press, dragged past the range and back home, hidden at the release",
     {},
     [](engine::ScriptedInput& in) {
       // The press brings the base to (600,800). The next point is 250 pixels to the right, which
       // is cut to the reach of 100 and reads -1.
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(850, 800));
       in.MoveAt(4, Vector2(600, 850));
       in.MoveAt(5, Vector2(600, 800));  // back home: no delta event
       in.ReleaseAt(6);
     },
     6,
     "Delta(-1,0) Delta(0,0.5) Delta(0,0) Released",
     false,
     Vector2(600, 800)},
    {"kept visible: re-centred at the release and the base put back",
     {.keepVisible = true, .resetRoot = true},
     [](engine::ScriptedInput& in) {
       // The base jumps to (600,800) at the press, and the reset takes it back to (200,300) at the
       // release.
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(650, 800));
       in.ReleaseAt(4);
     },
     4,
     "Delta(-0.5,0) Delta(0,0) Released",
     true,
     kBaseStart},
    {"kept visible without the reset: the base stays where it was pressed",
     {.keepVisible = true},
     [](engine::ScriptedInput& in) {
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(600, 780));
       in.ReleaseAt(4);
     },
     4,
     "Delta(0,-0.2) Delta(0,0) Released",
     true,
     Vector2(600, 800)},
    {"not anywhere on screen: the base stays, the knob works from it",
     {.anywhere = false},
     [](engine::ScriptedInput& in) {
       // The press raises no event although it is far from the base. The move then ends 50 pixels
       // left of the base at x 200, which gives +0.5.
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(150, 300));
       in.ReleaseAt(4);
     },
     4,
     "Delta(0.5,0) Delta(0,0) Released",
     false,
     kBaseStart},
    {"a held finger repeats a non-zero deflection every frame",
     {},
     [](engine::ScriptedInput& in) {
       in.PressAt(2, Vector2(600, 800));
       // The finger moves in frame 3 and rests in frames 4 and 5, so the same deflection comes
       // three times before the release in frame 6 adds the zero.
       in.MoveAt(3, Vector2(620, 800));
       in.ReleaseAt(6);
     },
     6,
     "Delta(-0.2,0) Delta(-0.2,0) Delta(-0.2,0) Delta(0,0) Released",
     false,
     Vector2(600, 800)},
    {"a cancelled platform touch re-centres the joystick like a release",
     {.keepVisible = true, .simulateMouse = false},
     [](engine::ScriptedInput& in) {
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(650, 800));
       in.CancelAt(4);
     },
     4,
     "Delta(-0.5,0) Delta(0,0) Released",
     true,
     Vector2(600, 800)},
    {"a release over the interface re-centres the joystick",
     {.keepVisible = true, .withPanel = true},
     [](engine::ScriptedInput& in) {
       // The panel covers x 440 to 640, so the gesture starts outside it. Frame 4 does not even
       // repeat the held -0.5, yet the release in frame 5 must get through, or the knob would stay
       // deflected.
       in.PressAt(2, Vector2(100, 960));
       in.MoveAt(3, Vector2(150, 960));
       in.MoveAt(4, Vector2(540, 960));  // over the panel: skipped
       in.ReleaseAt(5);
     },
     5,
     "Delta(-0.5,0) Delta(0,0) Released",
     true,
     Vector2(100, 960)},
    {"input switched off: no event and the root left as it is",
     {.canUseInput = false},
     [](engine::ScriptedInput& in) {
       // Neither a deflection nor a release is reported, and the base does not jump to the press.
       in.PressAt(2, Vector2(600, 800));
       in.MoveAt(3, Vector2(650, 800));
       in.ReleaseAt(4);
     },
     4,
     "",
     false,
     kBaseStart},
    {"input switched off while kept visible: the root stays shown",
     {.keepVisible = true, .canUseInput = false},
     [](engine::ScriptedInput& in) {
       in.PressAt(2, Vector2(600, 800));
       in.ReleaseAt(3);
     },
     3,
     "",
     true,
     kBaseStart},
};

TEST_F(GameplayBehaviourInputManagerJoystickTest, GesturesMoveAndReleaseTheJoystick) {
  for (const GestureCase& c : kGestures) {
    SCOPED_TRACE(c.name);
    Restart();
    Create(c.options);
    // Before any press the root is shown only when it is to be kept visible, whether or not input
    // is switched on.
    EXPECT_EQ(joy->JoystickRoot->activeSelf(), c.options.keepVisible);
    EXPECT_EQ(joy->InitialBasePosition(), Vector3(kBaseStart));
    c.script(input());
    // Empties the trace, so that anything written during the set-up is not counted as part of the
    // gesture.
    TraceText(true);
    StepFrames(c.frames);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(joy->JoystickRoot->activeSelf(), c.rootActive);
    EXPECT_EQ(XY(joy->GetBaseTransformPosition()), XY(c.base));
    EXPECT_EQ(knob->transform()->localPosition(), Vector3());
    EXPECT_EQ(knob->DeltaOffset, Vector2());
    EXPECT_EQ(Problems(), "");
  }
}

// Both ways of ending the level are run from the same deflected state, since each must leave the
// knob home, the base back at its start and the root hidden.
TEST_F(GameplayBehaviourInputManagerJoystickTest, StopAndUnsetupHideTheJoystickWithAZeroDeflection) {
  for (bool unsetup : {false, true}) {
    SCOPED_TRACE(unsetup ? "unsetup" : "stop");
    Restart();
    Create({.keepVisible = true, .resetRoot = true});
    // No release is scripted: the finger is still down when the level ends.
    input().PressAt(2, Vector2(600, 800));
    input().MoveAt(3, Vector2(600, 900));
    StepFrames(2);
    EXPECT_EQ(TraceText(true), "Delta(0,1)");
    if (unsetup) {
      joy->Unsetup(false);
    } else {
      joy->Stop();
    }
    // The zero comes from the call itself, with no frame in between, and without a release event.
    EXPECT_EQ(TraceText(true), "Delta(0,0)");
    EXPECT_FALSE(joy->JoystickRoot->activeSelf());
    EXPECT_EQ(knob->transform()->localPosition(), Vector3());
    EXPECT_EQ(XY(joy->GetBaseTransformPosition()), XY(kBaseStart));
    // The finger still rests at (600,900), so a manager that went on polling would repeat
    // Delta(0,1) here.
    Step();  // no more polling
    EXPECT_EQ(TraceText(), "");
  }
}

TEST_F(GameplayBehaviourInputManagerJoystickTest, MissingReferencesAreReportedAtSetupAndSkipped) {
  joy = Make("Joystick")->AddComponent<GameplayBehaviourInputManagerJoystick>();
  Step();
  joy->Setup();
  EXPECT_EQ(Problems(),
            "GameplayBehaviourInputManagerJoystick - not set: Joystick JoystickRoot JoystickBaseTransform\n");
  // Without references a drag has nothing to move; it must pass without a crash or a further
  // report.
  input().Drag(Vector2(100, 100), Vector2(200, 100), 2);
  StepFrames(4);
  joy->Stop();
  // The text is still the single line from Setup, so neither the polled frames nor Stop added to
  // it.
  EXPECT_EQ(Problems(),
            "GameplayBehaviourInputManagerJoystick - not set: Joystick JoystickRoot JoystickBaseTransform\n");
}

}  // namespace
