// Sliders: clamping and rounding, notifications, the handle following at once, dragging.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/math/tests/MathPrinters.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drives one slider from code and through scripted touches, and checks its value, its
// notifications and the rectangles it moves. The constructor builds the slider, and `values` then
// records each notified value in order. On the 1080-pixel screen the track runs from x = 40 to x =
// 1040, so a value v in the default range lies at x = 40 + 1000 v. The pointer tests have to step
// frames before they read a result, whereas changes from code are checked straight away.
class SliderTest : public engine::testing::UiTest {
 protected:
  // A 1000 × 40 slider centred on the screen, with a fill area and a handle area the same size.
  SliderTest() {
    MakeEventSystem();
    auto* canvas = MakeCanvas("Canvas");
    auto* background = MakeImage("Slider", canvas->transform(), Vector2(540, 960), Vector2(1000, 40));
    slider = background->gameObject()->AddComponent<engine::Slider>();
    auto* fillArea = MakeRect("Fill Area", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    fill = MakeRect("Fill", fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* handleArea = MakeRect("Handle Area", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // The x anchors coincide, so the width is the 20 of the size delta, while the y anchors
    // stretch the handle to the full 40. At value 0.5 it covers x = 530 to 550.
    handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    handle->gameObject()->AddComponent<engine::Image>();
    slider->set_fillRect(fill);
    slider->set_handleRect(handle);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  engine::Slider* slider;
  engine::RectTransform* fill;
  engine::RectTransform* handle;
  std::vector<float> values;
};

// One row: the range, the value assigned to a slider standing at 0, and the outcome. `notifies` is
// true where `expected` differs from that 0.
struct ValueCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
  bool notifies;
};

const ValueCase kValues[] = {
    {"inside the range", 0, 1, false, 0.25f, 0.25f, true},
    {"above the maximum", 0, 1, false, 3, 1, true},
    {"below the minimum", 0, 1, false, -2, 0, false},  // already 0
    {"whole numbers round to even", 0, 10, true, 2.5f, 2, true},
    {"whole numbers round up", 0, 10, true, 7.6f, 8, true},
    {"equal value", 0, 1, false, 0, 0, false},
    {"reversed range", 10, 0, false, 4, 4, true},
    {"not a number", 0, 1, false, std::nanf(""), 0, false},
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnChange) {
  for (const auto& c : kValues) {
    SCOPED_TRACE(c.name);
    slider->SetValueWithoutNotify(0);
    slider->set_minValue(c.min);
    slider->set_maxValue(c.max);
    slider->set_wholeNumbers(c.whole);
    // Changing the limits one at a time passes through mixed ranges that may move the value, so
    // the start is set again under the final range.
    slider->SetValueWithoutNotify(0);
    // Drops whatever the setup raised, so that the count below belongs to `set_value` alone.
    values.clear();
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(values.size(), c.notifies ? 1u : 0u);
    // A failed `EXPECT_EQ` does not end the test, so the vector is checked before it is indexed.
    if (c.notifies && !values.empty()) {
      EXPECT_FLOAT_EQ(values[0], c.expected);
    }
  }
}

TEST_F(SliderTest, HandleAndFillFollowTheValueAtOnce) {
  float handleX = -1, fillWidth = -1;
  // Measuring inside the listener proves that the rectangles have moved before it runs, not a
  // frame later.
  slider->onValueChanged.AddListener([&](float) {
    handleX = handle->position().x;
    fillWidth = fill->rect().width;
  });
  slider->set_value(0.25f);
  EXPECT_NEAR(handleX, 40 + 250, 1e-3f);  // the track starts at x = 40
  EXPECT_NEAR(fillWidth, 250, 1e-3f);
  slider->SetValueWithoutNotify(1);
  EXPECT_NEAR(handle->position().x, 1040, 1e-3f);
  // The value stays 1; only the end it maps to changes, from x = 1040 to x = 40.
  slider->set_direction(engine::SliderDirection::RightToLeft);
  EXPECT_NEAR(handle->position().x, 40, 1e-3f);
}

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollows) {
  Tap(Vector2(540 + 250, 960));  // three quarters along
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // The press lands on the bare track, as the handle is around x = 790. The end point gives (140 -
  // 40) / 1000 = 0.1.
  input().Drag(Vector2(540, 960), Vector2(140, 960), 4);
  StepFrames(6);
  EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.1f, 1e-4f);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider->set_value(0.5f);  // handle centred at x = 540
  values.clear();
  // The press is 5 pixels right of the handle's centre, and that offset is kept: 100 pixels of
  // movement add 0.1. A jump to the pointer would end at 0.605 instead.
  input().Drag(Vector2(545, 960), Vector2(645, 960), 2);
  StepFrames(4);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
  EXPECT_NEAR(values.front(), 0.55f, 1e-4f);  // the first move, not a jump to the press point
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->set_interactable(false);
  // On an interactable slider this tap would give (900 - 40) / 1000 = 0.86.
  Tap(Vector2(900, 960));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(values.empty());
}

}  // namespace
