// GameplayBehaviourInputManagerDraggable: the drag events of scripted drags with their exact deltas
// and order, the read-only positions, and positions kept from one drag to the next.
#include "components/input/GameplayBehaviourInputManagerDraggable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::XY;

// Feeds scripted pointers through the real polling and records the six drag events by name, so
// that one string checks their values and their order.
class GameplayBehaviourInputManagerDraggableTest : public engine::testing::EngineTest {
 protected:
  GameplayBehaviourInputManagerDraggable* drag = nullptr;

  // Subscribes before the set-up, as a receiver does when it wakes.
  void Create() {
    drag = Make("Drag")->AddComponent<GameplayBehaviourInputManagerDraggable>();
    // All six listeners belong to this fixture, so the tag is what gives each of them a key of its
    // own.
    auto key = [this](std::uintptr_t tag) { return ListenerKey::Address(this, tag); };
    drag->OnDragPressed.AddListener([](Vector3 p) { Trace("Pressed" + XY(p)); }, key(1));
    // "Last" is the step since the previous move and "Delta" the whole way from the press. For x =
    // 100, 110, 150 the second move gives 40 and 50.
    drag->OnDragChangedDeltaFromLastMove.AddListener([](Vector3 d) { Trace("Last" + XY(d)); }, key(2));
    drag->OnDragChangedDelta.AddListener([](Vector3 d) { Trace("Delta" + XY(d)); }, key(3));
    drag->OnDragChangedNewPosition.AddListener([](Vector3 p) { Trace("At" + XY(p)); }, key(4));
    drag->OnDragReleased.AddListener([] { Trace("Released"); }, key(5));
    drag->OnDragReleasedPosition.AddListener([](Vector3 p) { Trace("ReleasedAt" + XY(p)); }, key(6));
    drag->Setup();
  }
};

struct DragCase {
  const char* name;
  std::function<void(engine::ScriptedInput&)> script;  // absolute frames from 1
  int frames;
  const char* trace;
  Vector3 dragged, press, previous, current;  // the four positions afterwards
};

// Every move raises three events in the same order: last step, delta from the press, new position.
// A release raises two, first the plain one and then the one with the position.
const DragCase kDragCases[] = {
    {"two moves after a press at x = 100",
     [](engine::ScriptedInput& in) {
       in.PressAt(1, Vector2(100, 500));
       in.MoveAt(2, Vector2(110, 500));
       in.MoveAt(3, Vector2(150, 500));
       in.ReleaseAt(4);
     },
     5,
     "Pressed(100,500) Last(10,0) Delta(10,0) At(110,500) Last(40,0) Delta(50,0) At(150,500) Released "
     "ReleasedAt(150,500)",
     Vector3(50, 0, 0), Vector3(100, 500, 0), Vector3(110, 500, 0), Vector3(150, 500, 0)},
    {"the drag helper: one move per frame along the line, both axes",
     [](engine::ScriptedInput& in) { in.Drag(1, Vector2(100, 100), Vector2(160, 40), 3); }, 6,
     "Pressed(100,100) Last(20,-20) Delta(20,-20) At(120,80) Last(20,-20) Delta(40,-40) At(140,60) "
     "Last(20,-20) Delta(60,-60) At(160,40) Released ReleasedAt(160,40)",
     Vector3(60, -60, 0), Vector3(100, 100, 0), Vector3(140, 60, 0), Vector3(160, 40, 0)},
    {"a held motionless finger: zero last-move deltas, the delta from the press unchanged",
     [](engine::ScriptedInput& in) {
       // The finger rests in frames 3 and 4, but moves are still reported. Each one copies the
       // current position to the previous one, so both end at 130.
       in.PressAt(1, Vector2(100, 500));
       in.MoveAt(2, Vector2(130, 500));
       in.ReleaseAt(5);
     },
     6,
     "Pressed(100,500) Last(30,0) Delta(30,0) At(130,500) Last(0,0) Delta(30,0) At(130,500) Last(0,0) "
     "Delta(30,0) At(130,500) Released ReleasedAt(130,500)",
     Vector3(30, 0, 0), Vector3(100, 500, 0), Vector3(130, 500, 0), Vector3(130, 500, 0)},
    {"a tap: pressed and released, no move events",
     [](engine::ScriptedInput& in) {
       // A press sets the press, previous and current positions together. The dragged vector
       // changes only with a move and stays zero here.
       in.PressAt(1, Vector2(70, 80));
       in.ReleaseAt(2);
     },
     3, "Pressed(70,80) Released ReleasedAt(70,80)", Vector3(), Vector3(70, 80, 0), Vector3(70, 80, 0),
     Vector3(70, 80, 0)},
};

TEST_F(GameplayBehaviourInputManagerDraggableTest, ScriptedDragsGiveExactDeltas) {
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    Restart();
    Create();
    c.script(input());
    StepFrames(c.frames);
    EXPECT_EQ(TraceText(true), c.trace);
    // XY writes x and y only, so z is not compared.
    EXPECT_EQ(XY(drag->DraggedVector()), XY(c.dragged));
    EXPECT_EQ(XY(drag->PressPosition()), XY(c.press));
    EXPECT_EQ(XY(drag->PreviousDraggedPosition()), XY(c.previous));
    EXPECT_EQ(XY(drag->CurrentDraggedPosition()), XY(c.current));
  }
  EXPECT_EQ(Problems(), "");
}

// A new press does not clear the dragged vector. A receiver that reads it before the first move
// still gets the value of the drag before, here 140 - 100 = 40.
TEST_F(GameplayBehaviourInputManagerDraggableTest, PositionsPersistFromOneDragToTheNext) {
  Create();
  input().Drag(Vector2(100, 500), Vector2(140, 500), 1);
  StepFrames(3);
  input().Tap(Vector2(300, 200));
  StepFrames(2);
  // The second press moved the press and current positions; the delta is still the first drag's.
  EXPECT_EQ(XY(drag->DraggedVector()), "(40,0)");
  EXPECT_EQ(XY(drag->PressPosition()), "(300,200)");
  EXPECT_EQ(XY(drag->CurrentDraggedPosition()), "(300,200)");
  TraceText(true);
  // A move in the frame of the release shows only in the release position.
  const int f = input().Now();
  // The press is at 300 and the release frame already stands at 380. No move event reports those
  // 80 pixels, so a receiver that needs the final point has to take it from the release position.
  input().PressAt(f + 1, Vector2(300, 200));
  input().MoveAt(f + 2, Vector2(380, 200));
  input().ReleaseAt(f + 2);
  StepFrames(3);
  EXPECT_EQ(TraceText(), "Pressed(300,200) Released ReleasedAt(380,200)");
}

}  // namespace
