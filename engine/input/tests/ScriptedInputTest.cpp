// The scripted feed: delivery by frame and in scheduling order, late events, the
// relative helpers and clearing.
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The raw frame as text: touch events, mouse buttons, mouse position and keys.
std::string Describe(const RawInputFrame& f) {
  // The text is grouped by kind of event, so it shows the order within touches, buttons or keys,
  // but not the order between these groups.
  std::string s;
  for (const RawTouchEvent& e : f.touches) {
    // Indexed by the number of the event type, so the names must stay in the order of
    // RawTouchEvent::Type.
    static const char* kNames[] = {"begin", "move", "end", "cancel"};
    s += std::string(kNames[static_cast<int>(e.type)]) + std::to_string(e.fingerId);
    if (e.type == RawTouchEvent::Type::Begin || e.type == RawTouchEvent::Type::Move)
      s += "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y));
    s += ' ';
  }
  for (const RawButtonEvent& e : f.mouseButtons)
    s += (e.pressed ? "press" : "release") + std::to_string(e.code) + ' ';
  if (f.mousePosition)
    s += "mouse@" + std::to_string(static_cast<int>(f.mousePosition->x)) + "," +
         std::to_string(static_cast<int>(f.mousePosition->y)) + ' ';
  for (const RawButtonEvent& e : f.keys)
    s += std::string(e.pressed ? "down:" : "up:") + std::string(KeyCodeName(static_cast<KeyCode>(e.code))) +
         ' ';
  return s;
}

std::string PollFrame(ScriptedInput& input, int frame) {
  // A new frame for each poll, so the text shows what this poll alone delivered.
  RawInputFrame raw;
  input.Poll(frame, raw);
  return Describe(raw);
}

TEST(ScriptedInput, DeliversEachFramesEventsInSchedulingOrder) {
  ScriptedInput input;
  // Scheduled first but for the later frame, so the list does not start out in frame order.
  input.ReleaseAt(3, 1);
  input.PressAt(2, {5, 6}, 1);
  input.PressAt(2, {7, 8}, 2);
  input.MousePressAt(2, 0, {9, 9});
  input.KeyDownAt(3, KeyCode::Escape);
  input.MouseReleaseAt(3, 0, {10, 11});
  EXPECT_EQ(PollFrame(input, 1), "");
  // The mouse position follows the button here just because Describe prints it later.
  EXPECT_EQ(PollFrame(input, 2), "begin1@5,6 begin2@7,8 press0 mouse@9,9 ");
  EXPECT_EQ(PollFrame(input, 3), "end1 release0 mouse@10,11 down:Escape ");
  EXPECT_EQ(input.pendingCount(), 0);
}

TEST(ScriptedInput, EventsForAFrameAlreadyPolledArriveAtTheNextPoll) {
  ScriptedInput input;
  EXPECT_EQ(PollFrame(input, 5), "");
  input.PressAt(3, {1, 1});
  input.MoveAt(5, {2, 2});
  input.KeyUpAt(9, KeyCode::A);
  // Both late events arrive in one poll, that of frame 3 before that of frame 5. The key event for
  // frame 9 keeps waiting.
  EXPECT_EQ(PollFrame(input, 6), "begin0@1,1 move0@2,2 ");
  EXPECT_EQ(input.pendingCount(), 1);
}

TEST(ScriptedInput, RelativeHelpersScheduleAfterTheLastPolledFrame) {
  ScriptedInput input;
  EXPECT_EQ(input.Now(), 0);
  PollFrame(input, 4);
  EXPECT_EQ(input.Now(), 4);
  input.Tap({3, 4});
  input.KeyDown(KeyCode::Space);
  // The last poll was frame 4, so the press of the tap and the key both fall in frame 5, in the
  // order of the calls.
  EXPECT_EQ(PollFrame(input, 5), "begin0@3,4 down:Space ");
  input.Release(2);  // a finger that is not down still gets its event; the state ignores it
  // The end of finger 0 is the tap's own release, scheduled for frame 6 before the extra one.
  EXPECT_EQ(PollFrame(input, 6), "end0 end2 ");
  EXPECT_EQ(PollFrame(input, 7), "");
}

TEST(ScriptedInput, DragWithFewerThanOneFrameMovesStraightToTheEnd) {
  ScriptedInput input;
  // A length of 0 counts as 1: press in frame 1, the whole way in frame 2, release in frame 3.
  input.Drag(1, {0, 0}, {8, 4}, 0, 3);
  EXPECT_EQ(PollFrame(input, 1), "begin3@0,0 ");
  EXPECT_EQ(PollFrame(input, 2), "move3@8,4 ");
  EXPECT_EQ(PollFrame(input, 3), "end3 ");
}

TEST(ScriptedInput, ClearDropsWhatWasNotDelivered) {
  ScriptedInput input;
  input.PressAt(1, {0, 0});
  input.ReleaseAt(2);
  EXPECT_EQ(PollFrame(input, 1), "begin0@0,0 ");
  input.Clear();
  // Without Clear the release scheduled for this frame would be delivered here.
  EXPECT_EQ(PollFrame(input, 2), "");
  EXPECT_TRUE(input.TouchSupported());
}

}  // namespace
}  // namespace engine
