// The draggable number on a 1000 pixel wide screen: whole steps per mode (rounded down), the
// distance curve, the bounds, the radial mode across the ±180° seam, and the release.
#include "interface/widgets/UIDraggableInt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/device/Format.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;

// The area spans 0 to 1000 across and 760 to 1160 up, so the press lands inside it. Several drags
// end outside, such as 600 up at y = 1560, and must still count.
constexpr Vector2 kPress(200, 960);

// The widget is left inactive by the constructor. A test sets its fields first and then calls
// Enable(), because enabling is what clamps the value and writes the label.
class UIDraggableIntTest : public engine::testing::UiTest {
 public:
  UIDraggableInt* widget = nullptr;
  engine::Text* label = nullptr;
  std::string changes;

  UIDraggableIntTest() {
    // With a width of 1000, a drag of 600 pixels is 0.6 of the width, which keeps the expected
    // values easy to work out.
    engine::Screen::SetResolution(1000, 1920);
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* area = MakeImage("Number", canvas->transform(), Vector2(500, 960), Vector2(1000, 400));
    label = MakeRect("Text", area->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                ->gameObject()
                ->AddComponent<engine::Text>();
    // The label is stretched over the whole area, so as a raycast target it would take the press
    // in place of the area's image.
    label->set_raycastTarget(false);
    // Added while inactive, so the bounds are in place when it first enables.
    area->gameObject()->SetActive(false);
    widget = area->gameObject()->AddComponent<UIDraggableInt>();
    widget->MinimumValue = -1000;
    widget->MaximumValue = 1000;
    widget->CurrentValue = 5;
    widget->Text = engine::Ref<engine::Text>(label);
    widget->OnValueChanged.AddListener([this](float v) { changes += engine::FormatNumber(v) + " "; },
                                       ListenerKey::Address(this, 1));
  }
  void Enable() { widget->gameObject()->SetActive(true); }
  // Presses at kPress, moves by `delta` in the next frame and holds there one more frame.
  void DragBy(Vector2 delta) {
    const int f = input().Now() + 1;
    input().PressAt(f, kPress);
    input().MoveAt(f + 1, kPress + delta);
    // The three frames are the press, the move and the hold. The hold shows that a resting pointer
    // does not add the same distance again.
    StepFrames(3);
  }
};

TEST_F(UIDraggableIntTest, EnablingShowsTheClampedValue) {
  widget->CurrentValue = 2000;
  Enable();
  EXPECT_EQ(widget->CurrentValue, 1000);
  EXPECT_EQ(label->text(), "1000.00");
  EXPECT_EQ(changes, "1000 ");
}

struct DragCase {
  const char* name;
  DistanceType mode;
  Vector2 delta;
  // The value change for a drag of one screen width. At 2, a drag of 600 gives 0.6 * 2 = 1.2,
  // which rounds down to 1. Vertical drags are measured against the width too: against the height
  // of 1920, 600 up would give only 0.625 and no step.
  float valueDeltaInWidth;
  bool useCurve;
  float minimum, maximum;
  // The value expected while the pointer is still held, starting from the fixture's 5.
  float value;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class UIDraggableIntDrags : public UIDraggableIntTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UIDraggableIntDrags, PressValueFivePlusWholeSteps) {
  const DragCase& c = GetParam();
  widget->DistanceMode = c.mode;
  widget->ValueDeltaInWidth = c.valueDeltaInWidth;
  widget->UseDistanceCurve = c.useCurve;
  widget->MinimumValue = c.minimum;
  widget->MaximumValue = c.maximum;
  Enable();
  DragBy(c.delta);
  // DragBy never releases, so the value is checked in the middle of the drag.
  EXPECT_TRUE(widget->isPressed());
  EXPECT_EQ(widget->CurrentValue, c.value);
  EXPECT_EQ(Problems(), "");
}

// Rounding goes down, not towards zero: -10 pixels give -0.02, hence -1 and the value 4. Both mode
// measures along the up-right diagonal, so 600 sideways counts as about 424 pixels, or 0.85, and
// adds nothing. With the curve, 250 pixels at 10 per width give 2.5 * 0.5 = 1.25, so 6; from 500
// pixels on the factor is 1. The clamped cases would otherwise reach 23 and -13.
const DragCase kDrags[] = {
    {"RightSixHundredAddsOne", DistanceType::Horizontal, {600, 0}, 2, false, -1000, 1000, 6},
    {"LeftTenAlreadyTakesOneOff", DistanceType::Horizontal, {-10, 0}, 2, false, -1000, 1000, 4},
    {"NoMoveKeepsTheValue", DistanceType::Horizontal, {0, 0}, 2, false, -1000, 1000, 5},
    {"HorizontalIgnoresUpAndDown", DistanceType::Horizontal, {0, 600}, 2, false, -1000, 1000, 5},
    {"VerticalUpAddsOne", DistanceType::Vertical, {0, 600}, 2, false, -1000, 1000, 6},
    {"VerticalDownTakesTwoOff", DistanceType::Vertical, {0, -600}, 2, false, -1000, 1000, 3},
    {"VerticalIgnoresSideways", DistanceType::Vertical, {600, 0}, 2, false, -1000, 1000, 5},
    {"BothUpRightDiagonalAddsOne", DistanceType::Both, {600, 600}, 2, false, -1000, 1000, 6},
    {"BothSidewaysCountsItsProjection", DistanceType::Both, {600, 0}, 2, false, -1000, 1000, 5},
    {"BothDownLeftTakesOneOff", DistanceType::Both, {-300, -300}, 2, false, -1000, 1000, 4},
    {"WithoutTheCurveAQuarterWidthIsTwoAndAHalf",
     DistanceType::Horizontal,
     {250, 0},
     10,
     false,
     -1000,
     1000,
     7},
    {"TheCurveHalvesHalfWayToItsReach", DistanceType::Horizontal, {250, 0}, 10, true, -1000, 1000, 6},
    {"TheCurveIsWholeAtItsReach", DistanceType::Horizontal, {500, 0}, 10, true, -1000, 1000, 10},
    {"TheCurveStaysWholeBeyondItsReach", DistanceType::Horizontal, {800, 0}, 10, true, -1000, 1000, 13},
    {"ClampedToTheMaximum", DistanceType::Horizontal, {900, 0}, 20, false, 0, 10, 10},
    {"ClampedToTheMinimum", DistanceType::Horizontal, {-900, 0}, 20, false, 0, 10, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, UIDraggableIntDrags, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIDraggableIntTest, RadialAccumulatesAcrossTheSeam) {
  widget->DistanceMode = DistanceType::RadialCW;
  Enable();
  const int f = input().Now() + 1;
  input().PressAt(f, kPress);
  // Counter-clockwise round the press point: 0°, 90°, 180°, −90° (across the seam), 0°.
  const Vector2 round[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};
  // One point per frame, starting in the frame after the press.
  for (int i = 0; i < 5; ++i) input().MoveAt(f + 1 + i, kPress + round[i]);
  StepFrames(3);
  // The three frames cover the press, the point at 0°, which adds nothing, and the one at 90°: 5 +
  // 90 = 95.
  EXPECT_NEAR(widget->CurrentValue, 95, 1e-3);
  StepFrames(3);
  // From 180° to −90° the plain difference is −270°, which has to be taken as +90°. The values run
  // 185, 275, 365, so a full turn adds 360 instead of starting over.
  EXPECT_NEAR(widget->CurrentValue, 365, 1e-3);  // each quarter turn +90, the seam's included
  EXPECT_EQ(label->text(), "365.00");
}

TEST_F(UIDraggableIntTest, ReleaseEndsTheDrag) {
  Enable();
  const int f = input().Now() + 1;
  input().PressAt(f, kPress);
  input().MoveAt(f + 1, kPress + Vector2(600, 0));
  // The release falls in the last of the three stepped frames, after the move has already brought
  // the value to 6.
  input().ReleaseAt(f + 2);
  StepFrames(3);
  EXPECT_FALSE(widget->isPressed());
  EXPECT_EQ(widget->CurrentValue, 6);
  input().MouseMoveAt(input().Now() + 1, Vector2(999, 960));
  StepFrames(2);
  EXPECT_EQ(widget->CurrentValue, 6);
  EXPECT_EQ(label->text(), "6.00");
}

TEST_F(UIDraggableIntTest, DecimalCountSetsTheShownDecimals) {
  widget->DecimalCount = 0;
  Enable();
  EXPECT_EQ(label->text(), "5");
  widget->DecimalCount = 3;
  // ChangeValue sets the value rather than adding to it, and keeps the fraction: whole steps
  // belong to dragging. It also rewrites the label, which is where the new decimal count shows.
  widget->ChangeValue(2.5f);
  EXPECT_EQ(label->text(), "2.500");
}

}  // namespace
