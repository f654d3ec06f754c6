// Value bars: the three-share bar, the stacked bar of any number of values (fewer, equal and
// more values than sliders, a sum that is not positive), its colours, and the gradient views.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/tests/UiTestSupport.h"
#include "interface/widgets/MultipleValueUIBar.h"
#include "interface/widgets/TripleValueUIBar.h"
#include "interface/widgets/UISliderGradientColorValueChangeImageView.h"
#include "interface/widgets/UISliderGradientColorValueChangeTextView.h"

namespace {

using engine::Vector2;

// Supplies the canvas and sliders for the bar and gradient tests, and turns a row of sliders into
// one string so that values and visibility are compared together.
class ValueUIBarTest : public engine::testing::UiTest {
 public:
  // The base class is constructed before this initialiser runs, so MakeCanvas can already be used
  // here.
  engine::Canvas* canvas = MakeCanvas("Canvas");

  // A slider with a fill area holding the fill image, as the toolkit's slider template has it.
  engine::Slider* MakeSlider(const std::string& name) {
    // All sliders lie on the same spot, which does no harm because these tests read values and
    // colours and send no pointer input.
    auto* background = MakeImage(name, canvas->transform(), Vector2(540, 960), Vector2(1000, 40));
    auto* slider = background->gameObject()->AddComponent<engine::Slider>();
    auto* area = MakeRect("Fill Area", background->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* fill = MakeRect("Fill", area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    fill->gameObject()->AddComponent<engine::Image>();
    // The bar's SetColor is checked through this rectangle, so the image has to sit on the same
    // object.
    slider->set_fillRect(fill);
    return slider;
  }
  // "v" per shown slider with up to 8 significant digits, "-" per hidden one.
  static std::string Shown(const std::vector<engine::Ref<engine::Slider>>& sliders) {
    std::string out;
    for (const auto& s : sliders) {
      char buf[32];
      // Eight digits are enough to tell 1 from the next smaller float, which would print as
      // 0.99999994.
      std::snprintf(buf, sizeof buf, "%.8g", static_cast<double>(s->value()));
      // A hidden slider's value is left out on purpose: whatever it still holds does not matter
      // while it is not shown.
      out += (s->gameObject()->activeSelf() ? std::string(buf) : std::string("-")) + " ";
    }
    // Removes the last space. The check is needed because pop_back on an empty string is
    // undefined, and an empty list gives one.
    if (!out.empty()) out.pop_back();
    return out;
  }
};

// `shown` lists the left, middle and right sliders in that order, in the format of Shown.
struct TripleCase {
  const char* name;
  float left, middle, right;
  std::string shown;
};
void PrintTo(const TripleCase& c, std::ostream* os) { *os << c.name; }

class TripleValueUIBarCases : public ValueUIBarTest, public ::testing::WithParamInterface<TripleCase> {};

TEST_P(TripleValueUIBarCases, SharesOfTheSum) {
  const TripleCase& c = GetParam();
  auto* bar = Make("Bar")->AddComponent<TripleValueUIBar>();
  bar->LeftSlider = engine::Ref<engine::Slider>(MakeSlider("Left"));
  bar->MiddleSlider = engine::Ref<engine::Slider>(MakeSlider("Middle"));
  bar->RightSlider = engine::Ref<engine::Slider>(MakeSlider("Right"));
  // The left and right sliders get their own share of the sum, while the middle one gets left plus
  // middle. For 1, 1, 2 the sum is 4, which gives 1/4, 2/4 and 2/4.
  bar->SetValues(c.left, c.middle, c.right);
  EXPECT_EQ(Shown({bar->LeftSlider, bar->MiddleSlider, bar->RightSlider}), c.shown);
}

// 1 - 3 + 1 = -1 cannot be divided into shares, so it is treated like a sum of zero: each part
// counts as one third, and the middle slider shows two thirds.
const TripleCase kTripleCases[] = {
    {"OneOneTwo", 1, 1, 2, "0.25 0.5 0.5"},
    {"AllZeroGivesEqualShares", 0, 0, 0, "0.33333334 0.66666669 0.33333334"},
    {"ANegativeSumGivesEqualShares", 1, -3, 1, "0.33333334 0.66666669 0.33333334"},
    {"OnlyTheRight", 0, 0, 5, "0 0 1"},
};
INSTANTIATE_TEST_SUITE_P(Cases, TripleValueUIBarCases, ::testing::ValuesIn(kTripleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `problems` is the whole log expected after the call, and is empty where nothing should be
// reported.
struct MultipleCase {
  const char* name;
  std::vector<float> values;
  std::string shown;
  std::string problems;
};
void PrintTo(const MultipleCase& c, std::ostream* os) { *os << c.name; }

class MultipleValueUIBarCases : public ValueUIBarTest, public ::testing::WithParamInterface<MultipleCase> {};

// Here each slider shows the sum of the values up to and including its own, divided by the total.
// For 1 and 3 that is 1/4 and then 4/4, and the two sliders without a value are hidden.
TEST_P(MultipleValueUIBarCases, RunningSharesOnFourSliders) {
  const MultipleCase& c = GetParam();
  auto* bar = Make("Bar")->AddComponent<MultipleValueUIBar>();
  for (int i = 0; i < 4; ++i) bar->SliderList.emplace_back(MakeSlider("S" + std::to_string(i)));
  const std::vector<float> values = c.values;
  bar->SetValues(values);
  EXPECT_EQ(values, c.values);  // the list is not changed
  EXPECT_EQ(Shown(bar->SliderList), c.shown);
  EXPECT_EQ(Problems(), c.problems);
}

// With six values the total is taken over the first four only: 1/4 = 0.25 for the first slider.
// Had the two 4s been counted, the total would be 12 and the last slider would stop at 4/12.
const MultipleCase kMultipleCases[] = {
    {"TwoValuesShowTwoSliders", {1, 3}, "0.25 1 - -", ""},
    {"AllZeroGivesEqualSteps", {0, 0, 0}, "0.33333334 0.66666669 1 -", ""},
    {"TheLastShownSliderIsExactlyOne", {1, 1, 1}, "0.33333334 0.66666669 1 -", ""},
    {"NoValueHidesEverySlider", {}, "- - - -", ""},
    {"MoreValuesThanSlidersUseTheFirstFour",
     {1, 1, 1, 1, 4, 4},
     "0.25 0.5 0.75 1",
     "MultipleValueUIBar - 6 values for 4 sliders; the values beyond the last slider are left out\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, MultipleValueUIBarCases, ::testing::ValuesIn(kMultipleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same bar is filled twice, so the second call must show again the sliders the first one hid,
// besides setting their values: 1/4, 2/4 and 4/4.
TEST_F(ValueUIBarTest, HiddenSlidersComeBackWithMoreValues) {
  auto* bar = Make("Bar")->AddComponent<MultipleValueUIBar>();
  for (int i = 0; i < 3; ++i) bar->SliderList.emplace_back(MakeSlider("S" + std::to_string(i)));
  bar->SetValues({1});
  EXPECT_EQ(Shown(bar->SliderList), "1 - -");
  bar->SetValues({1, 1, 2});
  EXPECT_EQ(Shown(bar->SliderList), "0.25 0.5 1");
}

TEST_F(ValueUIBarTest, SetColorTintsTheFillOfThatSlider) {
  auto* bar = Make("Bar")->AddComponent<MultipleValueUIBar>();
  for (int i = 0; i < 2; ++i) bar->SliderList.emplace_back(MakeSlider("S" + std::to_string(i)));
  const engine::Color red(1, 0, 0, 1);
  // Indices count from zero, so this is the second slider. The first slider's fill and this
  // slider's own background must keep the white they started with.
  bar->SetColor(1, red);
  EXPECT_EQ(bar->SliderList[1]->fillRect()->gameObject()->GetComponent<engine::Image>()->color(), red);
  EXPECT_EQ(bar->SliderList[0]->fillRect()->gameObject()->GetComponent<engine::Image>()->color(),
            engine::Color::white());
  EXPECT_EQ(bar->SliderList[1]->GetComponent<engine::Image>()->color(),
            engine::Color::white());  // the background
  // With two sliders, index 2 is just past the end. The call must log that and return, not throw
  // or touch a slider.
  bar->SetColor(2, red);
  EXPECT_EQ(Problems(), "MultipleValueUIBar - no slider 2 to colour\n");
}

TEST_F(ValueUIBarTest, GradientViewsFollowTheSliderFromTheirStart) {
  engine::Slider* slider = MakeSlider("Slider");
  slider->set_value(1);
  // Black to white with full alpha at both ends makes each colour channel equal to the slider's
  // value. The values used, 0.25 and 0.5, are exact in binary, so the colours can be compared
  // exactly.
  auto gradient = engine::Gradient::Create(
      {{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
  auto* image = MakeImage("Picture", canvas->transform(), Vector2(100, 100), Vector2(50, 50));
  // The view sits on an object of its own, so its slider and image have to be assigned before the
  // first Step starts it.
  auto* imageView = Make("ImageView")->AddComponent<UISliderGradientColorValueChangeImageView>();
  imageView->_gradient = gradient;
  imageView->_slider = engine::Ref<engine::Slider>(slider);
  imageView->_image = engine::Ref<engine::Image>(image);
  auto* label = MakeRect("Label", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                    ->gameObject()
                    ->AddComponent<engine::RichText>();
  auto* textView = Make("TextView")->AddComponent<UISliderGradientColorValueChangeTextView>();
  // Both views share one gradient and one slider, so their colours must agree at each check.
  textView->_gradient = gradient;
  textView->_slider = engine::Ref<engine::Slider>(slider);
  textView->_text = engine::Ref<engine::RichText>(label);
  slider->set_value(0.25f);  // before the views start: not followed yet
  EXPECT_EQ(image->color(), engine::Color::white());
  // Starting applies the value the slider already has. No change is raised in this step, yet both
  // targets turn to the colour for 0.25.
  Step();
  EXPECT_EQ(image->color(), engine::Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_EQ(label->color(), engine::Color(0.25f, 0.25f, 0.25f, 1));
  // Once started, the views react within set_value itself, so no Step is needed before the checks.
  slider->set_value(0.5f);
  EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(label->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
