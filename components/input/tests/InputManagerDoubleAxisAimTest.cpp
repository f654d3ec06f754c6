// InputManagerDoubleAxisAim: the oscillating bars and the marker through both aim steps, the shot
// with its point and log line, the fade, instant stops, a restart during the fade, and the period
// floor.
#include "components/input/InputManagerDoubleAxisAim.h"

#include <gtest/gtest.h>

#include <string>

#include "components/input/tests/PointerTestSupport.h"
#include "engine/device/Format.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using input_testing::MakeRect;

// Frames are a quarter period long: the bars visit 0.5, 1, 0.5, 0.
constexpr float kDt = 0.25f;

// Gives at most two decimals and drops trailing zeros, so the expected texts read 540 and 0.75,
// and tiny float errors do not break a comparison.
std::string Round(float v) { return engine::FormatNumber(v, "0.##"); }

// Builds a complete aiming overlay with two real sliders, so that marker positions come from the
// handles the sliders move. The tests read the state, the marker and the group's alpha after
// frames of fixed length.
class InputManagerDoubleAxisAimTest : public engine::testing::EngineTest {
 protected:
  InputManagerDoubleAxisAim* aim = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Slider* horizontal = nullptr;
  engine::Slider* vertical = nullptr;
  engine::RectTransform* marker = nullptr;

  // Horizontal bar: x 40…1040 at y 300; vertical bar: y 460…1460 at x 540; centre at (540, 960).
  void SetUp() override {
    canvas = input_testing::MakeCanvas("Aim");
    group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Transform* root = canvas->transform();
    horizontal = MakeSlider("Horizontal", root, Vector2(540, 300), Vector2(1000, 40),
                            engine::SliderDirection::LeftToRight);
    vertical = MakeSlider("Vertical", root, Vector2(540, 960), Vector2(40, 1000),
                          engine::SliderDirection::BottomToTop);
    // Placed in the corner, away from the centre, so the test can see that Setup moves it to
    // (540,960).
    marker = MakeRect("Marker", root, Vector2(0, 0), Vector2(30, 30));
    engine::RectTransform* centre = MakeRect("Centre", root, Vector2(540, 960), Vector2(10, 10));

    engine::GameObject* holder = Make("AimInput");
    // The component is added to an inactive object so that its Awake waits until the references
    // below are set.
    holder->SetActive(false);
    aim = holder->AddComponent<InputManagerDoubleAxisAim>();
    aim->AimingCanvas = canvas;
    aim->CanvasGroup = group;
    aim->SliderHorizontal = horizontal;
    aim->SliderVertical = vertical;
    aim->HorizontalHandleTransform = horizontal->handleRect();
    aim->VerticalHandleTransform = vertical->handleRect();
    aim->TargetTransform = marker;
    aim->CenterTransform = centre;
    // The shot point goes into the same trace as the per-frame positions, so a shot at the wrong
    // moment would show up between them.
    aim->OnAimComplete.AddListener(
        [](Vector3 p) { Trace("Aim(" + Round(p.x) + "," + Round(p.y) + "," + Round(p.z) + ")"); },
        ListenerKey::Address(this, 1));
    // Awake runs here, with the references in place; it switches the overlay off and hides the
    // vertical bar.
    holder->SetActive(true);
  }

  // The handle is a child of the bar and the slider places it by its value: on the horizontal bar
  // 0 puts it at x 40, 0.5 at 540 and 1 at 1040.
  static engine::Slider* MakeSlider(const std::string& name, engine::Transform* parent, Vector2 centre,
                                    Vector2 size, engine::SliderDirection direction) {
    engine::RectTransform* rect = MakeRect(name, parent, centre, size);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    auto* handle = engine::RectTransform::Ensure(engine::GameObject::Create(name + "Handle", rect));
    handle->set_sizeDelta(Vector2(20, 20));
    slider->set_direction(direction);
    slider->set_handleRect(handle);
    return slider;
  }

  // "state:marker(x,y)" after each frame.
  void StepAndTrace(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(kDt);
      // The state is written as its number, 1 in the first aim step and 2 in the second.
      Trace(std::to_string(static_cast<int>(aim->CurrentState)) + ":(" + Round(marker->position().x) + "," +
            Round(marker->position().y) + ")");
    }
  }
};

// Follows one full round from Setup to hidden. The frames are counted closely, because each
// expected position depends on how many quarter periods have passed since the step began.
TEST_F(InputManagerDoubleAxisAimTest, TwoPressesAimFireAndFade) {
  // Awake: overlay off, vertical bar hidden.
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(vertical->gameObject()->activeSelf());

  aim->Setup();
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Aim1);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(Round(marker->position().x) + "," + Round(marker->position().y), "540,960");
  // The vertical bar is still hidden, but its value already stands in the middle, which matches
  // the marker's y of 960.
  EXPECT_EQ(vertical->value(), 0.5f);

  // The first frame shows the value at time 0, which is 0.5, so the marker starts at 540 and
  // reaches the right end only in the second frame.
  StepAndTrace(4);
  EXPECT_EQ(TraceText(true), "1:(540,960) 1:(1040,960) 1:(540,960) 1:(40,960)");

  // First press: the vertical bar starts at 0 and shows; the horizontal bar stays where it is.
  input().MousePressAt(input().Now() + 1, 0, Vector2(5, 5));
  // The button has to go up again, or the second press below would not be a new one.
  input().MouseReleaseAt(input().Now() + 2, 0);
  StepAndTrace(1);
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Aim2);
  EXPECT_TRUE(vertical->gameObject()->activeSelf());
  // The press frame sets 0 outright, although the oscillation itself gives 0.5 at time 0. The
  // marker keeps y 960 in this frame and follows the vertical handle from the next one.
  EXPECT_EQ(vertical->value(), 0.0f);
  EXPECT_EQ(aim->CurrentTime, 0.0f);
  StepAndTrace(2);
  EXPECT_EQ(TraceText(true), "2:(40,960) 2:(40,960) 2:(40,1460)");

  // Second press: the shot at the two handles, then the fade over FadeTime.
  input().MousePressAt(input().Now() + 1, 0, Vector2(5, 5));
  Step(kDt);
  // The shot takes the handles where the previous frame left them. Had the bar moved on first, y
  // would be 960 instead of 1460.
  EXPECT_EQ(TraceText(true), "Aim(40,1460,0)");
  EXPECT_EQ(Problems(), "On fire (40.00, 1460.00, 0.00)\n");
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Fading);
  // In the frame of the shot the overlay is still fully opaque; each later frame takes off 0.25,
  // so the fade lasts four frames, or one second.
  std::string alphas = Round(group->alpha());
  for (int i = 0; i < 4; ++i) {
    Step(kDt);
    alphas += " " + Round(group->alpha());
  }
  EXPECT_EQ(alphas, "1 0.75 0.5 0.25 0");
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(vertical->gameObject()->activeSelf());

  // Presses while hidden do nothing.
  input().MouseReleaseAt(input().Now() + 1, 0);
  input().MousePressAt(input().Now() + 2, 0, Vector2(5, 5));
  StepFrames(3, kDt);
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);
  EXPECT_EQ(TraceText(), "");
}

// Compares the ways to leave aiming: Stop and Unsetup hide within the call, while
// StopAiming(false) starts a fade that StartAiming can interrupt.
TEST_F(InputManagerDoubleAxisAimTest, StopHidesAtOnceAndARestartDuringTheFadeStopsIt) {
  aim->Setup();
  Step(kDt);
  aim->Stop();
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);
  EXPECT_FALSE(canvas->enabled());
  StepFrames(2, kDt);  // not updating any more
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);

  aim->Setup();
  aim->StopAiming(false);
  Step(kDt);
  EXPECT_EQ(group->alpha(), 0.75f);
  aim->StartAiming();
  // Six frames are 1.5 seconds, longer than the 0.75 left of the fade, so a fade still running
  // would have reached 0 and hidden the overlay by now.
  StepFrames(6, kDt);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Aim1);
  EXPECT_TRUE(canvas->enabled());

  aim->Unsetup(false);
  EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);
  EXPECT_FALSE(canvas->enabled());

  // A fade of no length (or less) hides at once: nothing is divided by it.
  for (float fade : {0.0f, -1.0f}) {
    // No frame is stepped in this loop, so the hidden state and the zero alpha must be reached
    // inside the StopAiming call.
    aim->FadeTime = fade;
    aim->StartAiming();
    aim->StopAiming(false);
    EXPECT_EQ(aim->CurrentState, DoubleAxisStateType::Hidden);
    EXPECT_EQ(group->alpha(), 0.0f);
  }
  EXPECT_EQ(Problems(), "");
}

// The value is 0.5 at the start of a period, 1 after a quarter and 0 after three quarters. With a
// period of 0.005 raised to 0.01, the time 0.0075 is three quarters and gives 0; unraised it would
// be one and a half periods and give 0.5.
TEST_F(InputManagerDoubleAxisAimTest, PeriodBelowTheFloorIsRaisedWhenUsed) {
  const struct {
    float period;
    float t;
    float periodAfter;
    float value;
  } cases[] = {
      {1.0f, 0.25f, 1.0f, 1.0f},  {2.0f, 1.5f, 2.0f, 0.0f},       {0.0f, 0.0025f, 0.01f, 1.0f},
      {-3.0f, 0.0f, 0.01f, 0.5f}, {0.005f, 0.0075f, 0.01f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    aim->Period = c.period;
    EXPECT_NEAR(aim->GetPeriodValue(c.t), c.value, 1e-4f);
    // The raised period is written back to the field, so reading a value can change the
    // component's setting.
    EXPECT_EQ(aim->Period, c.periodAfter);
  }
}

}  // namespace
