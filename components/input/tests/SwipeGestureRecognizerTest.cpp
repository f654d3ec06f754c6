// SwipeGestureRecognizer: swipes and taps of scripted touches (thresholds, minimum duration, one
// swipe per touch, cancelled and vanished touches, the interface filter), the direction sectors
// of the three modes with their exact boundaries, real time under a zero time scale, and the
// scene-wide instance.
#include "components/input/SwipeGestureRecognizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::At;
using input_testing::XY;

// Frames are 0.01 s long, so frame f ends at f / 100 s of real time.
constexpr float kDt = 0.01f;

// Runs a recognizer on scripted touches and checks what it reports as one line of text. Create
// attaches a tracing listener to seven of its events, and each listener writes the frame number,
// the event and its value. A test scripts touches for absolute frames, steps the engine past them
// and compares the joined trace, so the order of events and their exact frames are checked
// together with their values. Create has to come before the frames are stepped, or early events go
// unrecorded.
class SwipeGestureRecognizerTest : public engine::testing::EngineTest {
 protected:
  SwipeGestureRecognizer* swipe = nullptr;

  void Create() {
    swipe = Make("Swipe")->AddComponent<SwipeGestureRecognizer>();
    // Each listener gets its own tag under this fixture's address. Tags 1 to 7 are taken here, so
    // a listener added by a test needs another one, such as 99.
    auto key = [this](std::uintptr_t tag) { return ListenerKey::Address(this, tag); };
    swipe->OnSwipeStarted.AddListener([](Vector2 p) { Trace(At() + "Started" + XY(p)); }, key(1));
    swipe->OnSwipeMoved.AddListener([](Vector2 p) { Trace(At() + "Moved" + XY(p)); }, key(2));
    // A swipe raises both completion events; the expected traces rely on the direction coming
    // before the vector.
    swipe->OnSwipeCompleted.AddListener(
        [](SwipeDirection d) { Trace(At() + "Swipe(" + engine::EnumValueName(d) + ")"); }, key(3));
    swipe->OnSwipeCompletedVector.AddListener([](Vector2 v) { Trace(At() + "Vector" + XY(v)); }, key(4));
    swipe->OnSwipeCancelled.AddListener([] { Trace(At() + "Cancelled"); }, key(5));
    swipe->OnSwipeEnded.AddListener([] { Trace(At() + "Ended"); }, key(6));
    swipe->OnTapCompleted.AddListener([] { Trace(At() + "Tap"); }, key(7));
  }
};

struct GestureCase {
  const char* name;
  // Runs after Create and before the first frame; null keeps the recognizer's defaults.
  std::function<void(SwipeGestureRecognizer&)> configure;
  std::function<void(engine::ScriptedInput&)> script;  // absolute frames from 1
  // One more than the last scripted frame in each row, so an unexpected event right after the
  // script would still show up in the trace.
  int frames;
  const char* trace;
};

const Vector2 kStart(100, 500);

const GestureCase kGestureCases[] = {
    // The screen is 1920 pixels high: 192 pixels are a tenth.
    {"200 pixels right after 0.1 s: Right with its vector; the release adds nothing", nullptr,
     [](engine::ScriptedInput& in) {
       // The touch is 10 frames (0.1 s) old at the move and has gone 200 pixels, past the 192
       // needed. No Ended follows the release, because the swipe has already closed the gesture.
       in.PressAt(1, kStart);
       in.MoveAt(11, Vector2(300, 500));
       in.ReleaseAt(12);
     },
     13, "1:Started(100,500) 11:Moved(300,500) 11:Swipe(Right) 11:Vector(200,0)"},
    {"the same swipe 0.03 s after the touch began is not yet one; lifted then it is a tap", nullptr,
     [](engine::ScriptedInput& in) {
       // At the move the touch is 3 frames (0.03 s) old, too young for a swipe. The lift after
       // 0.04 s is still a tap although the finger has travelled 200 pixels.
       in.PressAt(1, kStart);
       in.MoveAt(4, Vector2(300, 500));
       in.ReleaseAt(5);
     },
     6, "1:Started(100,500) 4:Moved(300,500) 5:Tap 5:Ended"},
    {"too early at first, recognised by a later move once old enough", nullptr,
     [](engine::ScriptedInput& in) {
       // At frame 7 the touch is 0.06 s old and qualifies. The vector runs from the start of the
       // touch, 310 − 100 = 210, not from the previous move.
       in.PressAt(1, kStart);
       in.MoveAt(4, Vector2(300, 500));
       in.MoveAt(7, Vector2(310, 500));
       in.ReleaseAt(8);
     },
     9, "1:Started(100,500) 4:Moved(300,500) 7:Moved(310,500) 7:Swipe(Right) 7:Vector(210,0)"},
    {"a touch yields one swipe: later moves are neither reported nor recognised", nullptr,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(100, 800));
       in.MoveAt(11, Vector2(-300, 800));
       in.MoveAt(12, Vector2(-300, 100));
       in.ReleaseAt(13);
     },
     14, "1:Started(100,500) 10:Moved(100,800) 10:Swipe(Up) 10:Vector(0,300)"},
    {"shorter than a tenth of the height: no swipe, a quick release is a tap", nullptr,
     [](engine::ScriptedInput& in) {
       // 500 − 310 = 190 pixels, just short of 192. The lift comes after 19 frames (0.19 s), still
       // quick enough for a tap.
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(100, 310));  // 190 pixels down
       in.ReleaseAt(20);
     },
     21, "1:Started(100,500) 10:Moved(100,310) 20:Tap 20:Ended"},
    {"held 0.3 s without moving far: no tap, but ended", nullptr,
     [](engine::ScriptedInput& in) {
       // Lifted after 30 frames (0.3 s), which is too long for a tap under the default limit, so
       // only Ended is reported.
       in.PressAt(1, kStart);
       in.MoveAt(5, Vector2(110, 500));
       in.ReleaseAt(31);
     },
     32, "1:Started(100,500) 5:Moved(110,500) 31:Ended"},
    {"without the tap duration limit a long hold is a tap",
     [](SwipeGestureRecognizer& s) { s.UseMaxTouchDurationForTap = false; },
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.ReleaseAt(51);
     },
     52, "1:Started(100,500) 51:Tap 51:Ended"},
    {"taps switched off: a quick touch only ends", [](SwipeGestureRecognizer& s) { s.UseTap = false; },
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.ReleaseAt(3);
     },
     4, "1:Started(100,500) 3:Ended"},
    {"a cancelled touch ends its gesture: no tap, no end, no later swipe", nullptr,
     [](engine::ScriptedInput& in) {
       // The cancel at frame 4 replaces both Tap and Ended. The press at frame 6 shows that a new
       // touch starts a fresh gesture afterwards.
       in.PressAt(1, kStart);
       in.MoveAt(3, Vector2(150, 500));
       in.CancelAt(4);
       in.PressAt(6, kStart);
       in.ReleaseAt(7);
     },
     8, "1:Started(100,500) 3:Moved(150,500) 4:Cancelled 6:Started(100,500) 7:Tap 7:Ended"},
    {"a touch cancelled after its swipe reports nothing more", nullptr,
     [](engine::ScriptedInput& in) {
       // The swipe at frame 10 has already ended tracking, so the cancel finds nothing to report.
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(100, 200));
       in.CancelAt(11);
     },
     12, "1:Started(100,500) 10:Moved(100,200) 10:Swipe(Down) 10:Vector(0,-300)"},
    {"the mouse is not read", nullptr,
     [](engine::ScriptedInput& in) {
       // A 300-pixel drag over 9 frames would be a swipe if it came from a finger.
       in.MousePressAt(1, 0, kStart);
       in.MouseMoveAt(10, Vector2(400, 500));
       in.MouseReleaseAt(11, 0);
     },
     12, ""},
    {"a second finger does not disturb the first touch", nullptr,
     [](engine::ScriptedInput& in) {
       // The last argument is the finger. Finger 1 moves 700 pixels down by frame 6 without an
       // entry, while finger 0 goes from 100 to −200 and gives Left.
       in.PressAt(1, kStart, 0);
       in.PressAt(3, Vector2(900, 900), 1);
       in.MoveAt(6, Vector2(900, 200), 1);
       in.MoveAt(10, Vector2(-200, 500), 0);
       in.ReleaseAt(11, 0);
       in.ReleaseAt(11, 1);
     },
     12, "1:Started(100,500) 10:Moved(-200,500) 10:Swipe(Left) 10:Vector(-300,0)"},
    {"the tracked finger lifted first is a tap; the other finger, already down, is not taken over", nullptr,
     [](engine::ScriptedInput& in) {
       // Finger 1 moves 600 pixels after the tap, yet no Started or Moved appears for it, because
       // it was already down when the gesture of finger 0 ended.
       in.PressAt(1, kStart, 0);
       in.PressAt(2, Vector2(900, 900), 1);
       in.ReleaseAt(3, 0);
       in.MoveAt(10, Vector2(900, 300), 1);
       in.ReleaseAt(11, 1);
     },
     12, "1:Started(100,500) 3:Tap 3:Ended"},
    {"a zero length threshold never makes a swipe of a move back to the start",
     [](SwipeGestureRecognizer& s) { s.MinTouchMagnitudeScreenPercent = 0.0f; },
     [](engine::ScriptedInput& in) {
       // Frame 2 is far enough but only 0.01 s old. Frame 10 is old enough, but its offset is zero
       // and has no direction. Frame 11 is one pixel down, which suffices with a zero threshold.
       in.PressAt(1, kStart);
       in.MoveAt(2, Vector2(400, 500));
       in.MoveAt(10, kStart);
       in.MoveAt(11, Vector2(100, 499));
       in.ReleaseAt(12);
     },
     13,
     "1:Started(100,500) 2:Moved(400,500) 10:Moved(100,500) 11:Moved(100,499) 11:Swipe(Down) "
     "11:Vector(0,-1)"},
    {"a zero minimum duration recognises the first long enough move",
     [](SwipeGestureRecognizer& s) { s.MinTouchDurationTime = 0.0f; },
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.MoveAt(2, Vector2(100, 700));
       in.ReleaseAt(3);
     },
     4, "1:Started(100,500) 2:Moved(100,700) 2:Swipe(Up) 2:Vector(0,200)"},
    {"left-right mode: straight up is Left",
     [](SwipeGestureRecognizer& s) { s.TrackingType = SwipeTrackingType::LeftRight; },
     [](engine::ScriptedInput& in) {
       // Straight up is 90 degrees, the border between the two halves, and the border belongs to
       // Left. The vector still reports the real offset (0,300).
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(100, 800));
     },
     11, "1:Started(100,500) 10:Moved(100,800) 10:Swipe(Left) 10:Vector(0,300)"},
    {"up-down mode: straight right is Up",
     [](SwipeGestureRecognizer& s) { s.TrackingType = SwipeTrackingType::UpDown; },
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(400, 500));
     },
     11, "1:Started(100,500) 10:Moved(400,500) 10:Swipe(Up) 10:Vector(300,0)"},
    {"exactly 45 degrees by a drag is Right", nullptr,
     [](engine::ScriptedInput& in) {
       in.PressAt(1, kStart);
       in.MoveAt(10, Vector2(300, 700));
     },
     11, "1:Started(100,500) 10:Moved(300,700) 10:Swipe(Right) 10:Vector(200,200)"},
};

// Plays each row in a restarted engine with a new recognizer, since the scripts and expected
// traces count frames from 1.
TEST_F(SwipeGestureRecognizerTest, ScriptedTouchesGiveSwipesAndTaps) {
  for (const GestureCase& c : kGestureCases) {
    SCOPED_TRACE(c.name);
    Restart();
    Create();
    // Calling an empty std::function would throw, so rows with a null configure are skipped here.
    if (c.configure) c.configure(*swipe);
    c.script(input());
    StepFrames(c.frames, kDt);
    // Passing true also empties the trace, so the next comparison sees only newer entries.
    EXPECT_EQ(TraceText(true), c.trace);
    // Holds even for the rows that end without a release: recognising the swipe is enough to stop
    // tracking.
    EXPECT_FALSE(swipe->IsTrackingMoves);
  }
  EXPECT_EQ(Problems(), "");
}

struct SectorCase {
  Vector2 d;
  SwipeTrackingType type;
  SwipeDirection expected;
};

// In four-direction mode Right reaches from just above −45 degrees up to and including 45, Up from
// there through 135, Down from −135 through −45, and Left takes the rest. So (100,100) is Right
// while (100,101), about 45.3 degrees, is Up. Left-right mode gives both vertical directions to
// Left, and up-down mode gives both horizontal ones to Up. The unknown mode 7 splits its two rows
// as up-down does.
TEST(SwipeDirectionSectors, BoundariesFallAsTheSectorTableSays) {
  using T = SwipeTrackingType;
  using D = SwipeDirection;
  const SectorCase cases[] = {
      {{1, 0}, T::FourDirections, D::Right},
      {{100, 100}, T::FourDirections, D::Right},  // 45
      {{100, 101}, T::FourDirections, D::Up},
      {{-100, 100}, T::FourDirections, D::Up},  // 135
      {{-101, 100}, T::FourDirections, D::Left},
      {{-1, 0}, T::FourDirections, D::Left},       // 180
      {{-100, -100}, T::FourDirections, D::Down},  // −135
      {{100, -100}, T::FourDirections, D::Down},   // −45
      {{100, -99}, T::FourDirections, D::Right},
      {{0, -1}, T::FourDirections, D::Down},
      {{0, 1}, T::LeftRight, D::Left},
      {{0, -1}, T::LeftRight, D::Left},  // 90 and 270
      {{1, 1000}, T::LeftRight, D::Right},
      {{-1, 0}, T::LeftRight, D::Left},
      {{1, 0}, T::UpDown, D::Up},
      {{-1, 0}, T::UpDown, D::Up},  // 0 and 180
      {{1000, -1}, T::UpDown, D::Down},
      {{0, 1}, T::UpDown, D::Up},
      {{1, 1}, static_cast<T>(7), D::Up},
      {{1, -1}, static_cast<T>(7), D::Down},
  };
  for (const SectorCase& c : cases) {
    SCOPED_TRACE(XY(c.d) + " mode " + std::to_string(static_cast<int>(c.type)));
    EXPECT_EQ(engine::EnumValueName(SwipeGestureRecognizer::DirectionOf(c.d, c.type)),
              engine::EnumValueName(c.expected));
  }
}

TEST_F(SwipeGestureRecognizerTest, TimesAreRealTimeAndIgnoreTheTimeScale) {
  Create();
  // With scaled time the touch would stay 0 s old and miss the minimum duration, so the swipe
  // below shows that real time is used.
  engine::Time::set_timeScale(0.0f);
  input().PressAt(1, kStart);
  input().MoveAt(2, Vector2(400, 500));
  StepFrames(1, kDt);
  // Frame 2 lasts 0.1 s, so the touch that began at 0.01 s is 0.1 s old when its move is read.
  Step(0.1f);  // scaled time stands still; real time goes on
  EXPECT_EQ(TraceText(), "1:Started(100,500) 2:Moved(400,500) 2:Swipe(Right) 2:Vector(300,0)");
  // The start time is the real time at the end of the press frame, one kDt after the beginning.
  EXPECT_FLOAT_EQ(swipe->TouchStartTime(), kDt);
}

TEST_F(SwipeGestureRecognizerTest, CanUpdateOffReadsNothingAndATrackedTouchContinuesWhenBackOn) {
  Create();
  swipe->CanUpdate = false;
  // This touch begins and ends while updates are off, so it leaves no entry at all.
  input().PressAt(1, kStart);
  input().ReleaseAt(2);
  StepFrames(3, kDt);
  EXPECT_EQ(TraceText(), "");
  swipe->CanUpdate = true;
  input().PressAt(4, kStart);
  StepFrames(2, kDt);
  swipe->CanUpdate = false;
  input().MoveAt(10, Vector2(100, 800));  // not read
  StepFrames(5, kDt);
  swipe->CanUpdate = true;
  // The start survives the pause: the offset is (400 − 100, 800 − 500) = (300,300), exactly 45
  // degrees and therefore Right. Had the move at frame 10 been read, the result would have been
  // Up.
  input().MoveAt(12, Vector2(400, 800));
  input().ReleaseAt(13);
  StepFrames(3, kDt);
  EXPECT_EQ(TraceText(true), "4:Started(100,500) 12:Moved(400,800) 12:Swipe(Right) 12:Vector(300,300)");

  // The tracked finger lifts while nothing is read: the finger then in first place does not
  // continue its gesture; the gesture is cancelled instead.
  const int f = input().Now();
  input().PressAt(f + 1, kStart, 0);
  StepFrames(1, kDt);
  swipe->CanUpdate = false;
  input().PressAt(f + 2, Vector2(900, 900), 1);
  input().ReleaseAt(f + 3, 0);
  StepFrames(2, kDt);
  swipe->CanUpdate = true;
  input().MoveAt(f + 10, Vector2(900, 300), 1);
  StepFrames(8, kDt);
  // Frame f + 4 is the first one read after updates return. The loss of finger 0 is noticed there,
  // and the later 600-pixel move of finger 1 adds nothing.
  EXPECT_EQ(TraceText(), std::to_string(f + 1) + ":Started(100,500) " + std::to_string(f + 4) + ":Cancelled");
  EXPECT_FALSE(swipe->IsTrackingMoves);
}

TEST_F(SwipeGestureRecognizerTest, CancelSwipeEndsTrackingAndListenersMayCancelFromAMove) {
  Create();
  input().PressAt(1, kStart);
  StepFrames(2, kDt);
  // Called between frames, so the Cancelled entry carries the number of the last stepped frame, 2.
  // The long move and the release that follow belong to no gesture.
  swipe->CancelSwipe();
  EXPECT_FALSE(swipe->IsTrackingMoves);
  input().MoveAt(10, Vector2(400, 500));
  input().ReleaseAt(11);
  StepFrames(10, kDt);
  EXPECT_EQ(TraceText(true), "1:Started(100,500) 2:Cancelled");

  // A listener that cancels from the move event stops the swipe of that very move.
  swipe->OnSwipeMoved.AddListener([this](Vector2) { swipe->CancelSwipe(); }, ListenerKey::Address(this, 99));
  const int f = input().Now();
  input().PressAt(f + 1, kStart);
  input().MoveAt(f + 10, Vector2(400, 500));
  input().ReleaseAt(f + 11);
  StepFrames(12, kDt);
  // Moved stands before Cancelled because the tracing listener from Create runs before the
  // cancelling one. The move was long and old enough for Right, yet neither a swipe nor an Ended
  // follows.
  EXPECT_EQ(TraceText(), std::to_string(f + 1) + ":Started(100,500) " + std::to_string(f + 10) +
                             ":Moved(400,500) " + std::to_string(f + 10) + ":Cancelled");
}

TEST_F(SwipeGestureRecognizerTest, TouchesBeginningOverTheInterfaceAreLeftToIt) {
  const Vector2 onPanel(540, 960);
  input_testing::MakeEventSystem();
  // The panel covers x 440 to 640 and y 860 to 1060.
  input_testing::MakeImage("Panel", input_testing::MakeCanvas()->transform(), onPanel, Vector2(200, 200));
  Create();
  swipe->CheckPointerOverObjects = true;
  // Only the starting point decides: this touch moves 340 pixels up and leaves the panel, but is
  // still ignored because it began there.
  input().PressAt(1, onPanel);
  input().MoveAt(10, Vector2(540, 1300));  // off the panel by now
  input().ReleaseAt(11);
  // A touch that begins off the panel is tracked even when it crosses it.
  input().PressAt(12, Vector2(100, 960));
  input().MoveAt(21, Vector2(540, 960));
  input().ReleaseAt(22);
  StepFrames(23, kDt);
  EXPECT_EQ(TraceText(true), "12:Started(100,960) 21:Moved(540,960) 21:Swipe(Right) 21:Vector(440,0)");

  swipe->CheckPointerOverObjects = false;
  const int f = input().Now();
  // With the filter off, the same point on the panel starts a gesture, and the lift one frame
  // later is a tap.
  input().PressAt(f + 1, onPanel);
  input().ReleaseAt(f + 2);
  StepFrames(3, kDt);
  EXPECT_EQ(TraceText(), std::to_string(f + 1) + ":Started(540,960) " + std::to_string(f + 2) + ":Tap " +
                             std::to_string(f + 2) + ":Ended");
}

// The first call finds nothing, and that empty result is not kept: once First exists it is
// returned. DestroyImmediate removes it without a frame step, so the next call has to search again
// and finds Second.
TEST_F(SwipeGestureRecognizerTest, InstanceIsCachedAndSearchedAgainWhenGone) {
  EXPECT_FALSE(SwipeGestureRecognizer::Instance());
  auto* first = Make("First")->AddComponent<SwipeGestureRecognizer>();
  auto* second = Make("Second")->AddComponent<SwipeGestureRecognizer>();
  EXPECT_EQ(SwipeGestureRecognizer::Instance().get(), first);
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(SwipeGestureRecognizer::Instance().get(), second);
}

}  // namespace
