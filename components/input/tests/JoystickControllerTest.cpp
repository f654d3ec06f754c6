// JoystickController: the knob's whole-pixel offsets clamped to its range, the deflection and its
// signs, the axis options, a zero range, and the interface's own drag and pointer-up notifications.
#include "components/input/JoystickController.h"

#include <gtest/gtest.h>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Moves a knob by direct calls and by the interface's own drag, and compares its distance from
// home with the deflection it reports. The table covers the arithmetic of a single drag, and the
// other tests cover the interface's drag and release and what is read when the object is enabled.
// This point is not zero, so an offset mistaken for a position would show.
const Vector2 kBase(300, 400);

class JoystickControllerTest : public engine::testing::EngineTest {
 protected:
  engine::RectTransform* base = nullptr;
  JoystickController* knob = nullptr;

  // A base at kBase on an overlay canvas with the knob under it (an image, so the interface hits it).
  void Create(JoystickController::AxisOption axes = JoystickController::AxisOption::Both, int range = 100) {
    // The range and the axes are parameters because both must be set before the object is enabled
    // below; the flags are not read again on their own.
    base =
        input_testing::MakeRect("Base", input_testing::MakeCanvas()->transform(), kBase, Vector2(300, 300));
    engine::GameObject* go = input_testing::MakeImage("Knob", base, kBase, Vector2(100, 100))->gameObject();
    go->SetActive(false);
    knob = go->AddComponent<JoystickController>();
    knob->AxesToUse = axes;
    knob->MovementRange = range;
    go->SetActive(true);  // enabled: axis flags and start position taken now
  }
  // Distance from the original base, so it holds only while the base has not been moved.
  Vector3 Offset() const { return knob->transform()->position() - Vector3(kBase); }
};

struct KnobCase {
  const char* name;
  JoystickController::AxisOption axes;
  int range;
  Vector2 drag;  // pointer offset from the start
  Vector2 offset;
  Vector2 deflection;
};

using Axis = JoystickController::AxisOption;
// The offset is limited by its length, not per axis: (300,400) is 500 long and shrinks to (60,80),
// which is 100. Dividing by the range and negating x gives (-0.6,0.8). Fractions are cut toward
// zero, so -30.7 becomes -30 and not -31.
const KnobCase kKnobCases[] = {
    {"far right is clamped to the range; x deflection is negative to the right", Axis::Both, 100,
     Vector2(250, 0), Vector2(100, 0), Vector2(-1, 0)},
    {"up half the range", Axis::Both, 100, Vector2(0, 50), Vector2(0, 50), Vector2(0, 0.5f)},
    {"left and down", Axis::Both, 100, Vector2(-40, -20), Vector2(-40, -20), Vector2(0.4f, -0.2f)},
    {"a fraction of a pixel counts as nothing", Axis::Both, 100, Vector2(0.9f, -0.9f), Vector2(), Vector2()},
    {"whole pixels toward zero", Axis::Both, 100, Vector2(-30.7f, 12.5f), Vector2(-30, 12),
     Vector2(0.3f, 0.12f)},
    {"a diagonal is clamped along its direction", Axis::Both, 100, Vector2(300, 400), Vector2(60, 80),
     Vector2(-0.6f, 0.8f)},
    {"only vertical: x stays 0", Axis::OnlyVertical, 100, Vector2(80, 40), Vector2(0, 40), Vector2(0, 0.4f)},
    {"only horizontal: y stays 0", Axis::OnlyHorizontal, 100, Vector2(80, 40), Vector2(80, 0),
     Vector2(-0.8f, 0)},
    {"a zero range keeps the knob home with no deflection", Axis::Both, 0, Vector2(80, 40), Vector2(),
     Vector2()},
    {"a negative range counts as zero", Axis::Both, -50, Vector2(80, 40), Vector2(), Vector2()},
};

TEST_F(JoystickControllerTest, CustomDragClampsWholePixelsAndReportsTheDeflection) {
  for (const KnobCase& c : kKnobCases) {
    SCOPED_TRACE(c.name);
    Restart();
    Create(c.axes, c.range);
    // The call takes a pointer position, not an offset, so the row's drag is added to the base.
    knob->CustomDrag(kBase + c.drag);
    EXPECT_NEAR(Offset().x, c.offset.x, 1e-3f);
    EXPECT_NEAR(Offset().y, c.offset.y, 1e-3f);
    EXPECT_NEAR(knob->DeltaOffset.x, c.deflection.x, 1e-5f);
    EXPECT_NEAR(knob->DeltaOffset.y, c.deflection.y, 1e-5f);
    // A range of 0 or below gives a report instead of a division by it, and the knob stays home.
    EXPECT_EQ(Problems(), c.range > 0 ? ""
                                      : "JoystickController - MovementRange must be above 0; the joystick "
                                        "reports no deflection\n");
    knob->ResetDrag();
    EXPECT_EQ(Offset(), Vector3());
    EXPECT_EQ(knob->DeltaOffset, Vector2());
    // Empties the log, so that the report of a zero range is not read again in the next row.
    log->Clear();
  }
}

TEST_F(JoystickControllerTest, TheInterfaceDragsTheKnobAndItsReleaseRecentresIt) {
  // The event system is what turns the scripted pointer into drag and pointer-up calls on the
  // knob; no method of the knob is called here.
  input_testing::MakeEventSystem();
  Create();
  input().PressAt(1, kBase);
  input().MoveAt(2, kBase + Vector2(20, 0));
  // The offset is measured from the start, not added up from the moves: the knob ends at (70,30),
  // not at (90,30).
  input().MoveAt(3, kBase + Vector2(70, 30));
  StepFrames(3);
  EXPECT_EQ(input_testing::XY(Offset()), "(70,30)");
  EXPECT_NEAR(knob->DeltaOffset.x, -0.7f, 1e-5f);
  EXPECT_NEAR(knob->DeltaOffset.y, 0.3f, 1e-5f);
  input().ReleaseAt(4);
  Step();
  EXPECT_EQ(Offset(), Vector3());
  EXPECT_EQ(knob->DeltaOffset, Vector2());
  EXPECT_EQ(Problems(), "");
}

TEST_F(JoystickControllerTest, UseOnlyCustomDragIgnoresTheInterfaceDrag) {
  input_testing::MakeEventSystem();
  Create();
  // The flag is set after the knob has been enabled and still takes effect, unlike the axis
  // choice.
  knob->UseOnlyCustomDrag = true;
  input().Drag(1, kBase, kBase + Vector2(80, 0), 4);
  StepFrames(4);
  EXPECT_EQ(Offset(), Vector3());
  EXPECT_EQ(knob->DeltaOffset, Vector2());
}

// Disabling must re-centre the knob before the base moves, because enabling takes the knob's
// current position as the new start; one left 50 pixels off would then start from there.
TEST_F(JoystickControllerTest, DisablingPutsTheKnobHomeAndEnablingCachesTheNewStart) {
  Create();
  knob->CustomDrag(kBase + Vector2(50, 0));
  knob->gameObject()->SetActive(false);
  EXPECT_EQ(knob->transform()->localPosition(), Vector3());
  base->set_position(Vector3(500, 600, 0));
  knob->gameObject()->SetActive(true);
  EXPECT_EQ(knob->StartPosition(), Vector3(500, 600, 0));
  // Axis flags are read when enabled, or on request.
  knob->AxesToUse = JoystickController::AxisOption::OnlyHorizontal;
  // The new axis choice has not been read yet, so the knob still follows the pointer 10 pixels to
  // the right and 20 up.
  knob->CustomDrag(Vector2(510, 620));
  EXPECT_EQ(input_testing::XY(knob->transform()->position()), "(510,620)");
  // Reads the axis choice again without disabling the knob. The same drag now leaves y at the
  // start, 600.
  knob->CreateVirtualAxes();
  knob->CustomDrag(Vector2(510, 620));
  EXPECT_EQ(input_testing::XY(knob->transform()->position()), "(510,600)");
}

}  // namespace
