// The pop-up's run: timing on either clock, the path with its clamp, end override and wobble,
// scale and colour by curves, labels, completion order, and runs cut short or badly configured.
#include "interface/texts/FloatingText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/input/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;

// Drives one FloatingText through whole runs and compares position, scale, colours and the order
// of its events with exact values. SetUp leaves the component disabled on an active object; a test
// changes the configuration, then enables the component, which begins the run and applies its
// first step inside that call, so settings must be in place before it. Frames last 1/16 s, which
// binary floats hold exactly, and State() and TraceText() turn the outcome into strings that can
// be compared directly. The listeners added in SetUp write the trace that the tests read.
class FloatingTextTest : public PopUpTest {
 protected:
  FloatingText* popUp = nullptr;
  engine::Image* image = nullptr;
  engine::Outline* outline = nullptr;
  engine::Canvas* canvas = nullptr;

  engine::RectTransform* screen = nullptr;

  // A disabled pop-up on an overlay canvas at local (10, 20, 5): path (0, 100, 0) over 1 s, scale
  // 1 → 2, colour black and opaque → white and clear, one image and one outline to colour.
  void SetUp() override {
    screen = MakeCanvas();
    engine::GameObject* go = Make("PopUp", screen);
    engine::RectTransform::Ensure(go)->set_localPosition({10.0f, 20.0f, 5.0f});
    // Components are added while the object is inactive. On an active object FloatingText would be
    // enabled as soon as it was added, and a run would begin before its curves and offset were
    // set.
    go->SetActive(false);
    canvas = go->AddComponent<engine::Canvas>();
    // Starts disabled so that the check after a run can show that the run itself switched the
    // canvas on.
    canvas->set_enabled(false);
    popUp = go->AddComponent<FloatingText>();
    popUp->set_enabled(false);
    go->SetActive(true);
    popUp->PositionOffset = {0.0f, 100.0f, 0.0f};
    popUp->PositionCurve = Linear();
    popUp->ScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    // Black to white makes red equal to the colour curve's value v, and alpha runs the other way
    // as 1 − v. At halfway State() thus prints 0.5/0.5, and at three quarters 0.75/0.25.
    popUp->Gradient = engine::Gradient::Create(
        {{engine::Color::black(), 0.0f}, {engine::Color::white(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    popUp->ColorCurve = Linear();
    image = Make("Icon", go->transform())->AddComponent<engine::Image>();
    popUp->GraphicsToColor.emplace_back(image);
    outline = image->gameObject()->AddComponent<engine::Outline>();
    // Three different colour channels make it visible if anything but the outline's alpha is
    // overwritten.
    outline->set_effectColor({0.25f, 0.5f, 0.75f, 1.0f});
    popUp->BaseMeshEffectToColorAlpha.emplace_back(outline);
    popUp->MyCanvas = engine::Ref<engine::Canvas>(canvas);
    popUp->OnStart.AddListener([] { Trace("start"); });
    popUp->OnCompletedSafe.AddListener([](engine::Ref<FloatingText>) { Trace("completedSafe"); },
                                       ListenerKey::Function(+[] {}));
    popUp->OnCompleted.AddListener([] { Trace("completed"); });
    // Passing true empties the trace after reading it, so each test starts with a blank record.
    TraceText(true);
  }
  // "(local position) scale s colour r/a outline a".
  std::string State() const {
    const engine::Color c = image->color();
    return Vec(popUp->transform()->localPosition()) + " scale " + Num(popUp->transform()->localScale().x) +
           " colour " + Num(c.r) + "/" + Num(c.a) + " outline " + Num(outline->effectColor().a);
  }
};

struct RunCase {
  const char* name;
  std::function<void(FloatingText&)> configure;
  float timeScale;
  int frames;
  std::string state;
  std::string trace;
};
// GoogleTest calls this to describe a parameter; without it a failing case would be printed as raw
// bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class FloatingTextRuns : public FloatingTextTest, public ::testing::WithParamInterface<RunCase> {};

// Example for the overshooting curve: after 12 frames u = 0.75 and the curve gives 1.5, which is
// clamped to 1, so y is 20 + 100 = 120 while the scale still reads 1.75. The path writes z = 0,
// which is why z stays 5 in the untweened case until the final step places the pop-up.
TEST_P(FloatingTextRuns, StateAfterFrames) {
  const RunCase& c = GetParam();
  // Has to come before the enabling call: with Duration 0, for instance, the complete run happens
  // inside that call. Cases without changes pass nullptr, hence the test.
  if (c.configure) c.configure(*popUp);
  engine::Time::set_timeScale(c.timeScale);
  Step();  // the enabling call then reads a frame time of the new scale
  popUp->set_enabled(true);
  StepFrames(c.frames);
  EXPECT_EQ(State(), c.state);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(Problems(), "");
}

// The enabling call runs u = 0 and counts one frame; after k more frames u = k/16 was applied,
// and the 16th frame applies the final step.
const RunCase kRunCases[] = {
    {"FirstStepRunsInsideTheEnablingCall", nullptr, 1.0f, 0, "(10,20,0) scale 1 colour 0/1 outline 1",
     "start"},
    {"HalfwayAlongPathScaleAndColour", nullptr, 1.0f, 8, "(10,70,0) scale 1.5 colour 0.5/0.5 outline 0.5",
     "start"},
    {"LastFrameLandsWithTheFinalStep", nullptr, 1.0f, 16, "(10,120,0) scale 2 colour 1/0 outline 0",
     "start completedSafe completed"},
    {"DurationZeroCompletesInsideTheEnablingCall", [](FloatingText& f) { f.Duration = 0.0f; }, 1.0f, 0,
     "(10,120,0) scale 2 colour 1/0 outline 0", "start completedSafe completed"},
    {"ScaledTimeFreezesAtTimeScaleZero", nullptr, 0.0f, 40, "(10,20,0) scale 1 colour 0/1 outline 1",
     "start"},
    {"UnscaledTimeCompletesAtTimeScaleZero", [](FloatingText& f) { f.UseUnscaledTime = true; }, 0.0f, 16,
     "(10,120,0) scale 2 colour 1/0 outline 0", "start completedSafe completed"},
    {"OvershootingPathCurveIsClamped",
     [](FloatingText& f) { f.PositionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f); }, 1.0f,
     12, "(10,120,0) scale 1.75 colour 0.75/0.25 outline 0.25", "start"},
    {"NoTweenStaysPutDuringTheRun", [](FloatingText& f) { f.ShouldTweenPosition = false; }, 1.0f, 8,
     "(10,20,5) scale 1.5 colour 0.5/0.5 outline 0.5", "start"},
    {"NoTweenIsPlacedAtTheEndInTheFinalStep", [](FloatingText& f) { f.ShouldTweenPosition = false; }, 1.0f,
     16, "(10,120,0) scale 2 colour 1/0 outline 0", "start completedSafe completed"},
    {"ScaleAmplitudeMultipliesTheCurve", [](FloatingText& f) { f.ScaleAmplitude = 3.0f; }, 1.0f, 8,
     "(10,70,0) scale 4.5 colour 0.5/0.5 outline 0.5", "start"},
};
// The name becomes part of the test's name, so it must be unique within the table and hold letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextRuns, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingTextTest, EndOverrideRunsInWorldPositionsFromWhereItIs) {
  engine::RectTransform* parent = engine::RectTransform::Ensure(Make("Root", screen));
  // Shifting the parent separates world from local coordinates: an end applied as a local position
  // would land at x = 410 instead of 310.
  parent->set_position({100.0f, 0.0f, 0.0f});
  popUp->transform()->SetParent(parent, true);
  popUp->ShouldOverrideEndPosition = true;
  popUp->OverrideEndPosition = {310.0f, 420.0f, 5.0f};
  // Read after reparenting and before enabling, because this is the point from which the run
  // measures its path.
  const Vector3 start = popUp->transform()->position();
  popUp->set_enabled(true);
  StepFrames(8);
  const Vector3 half = popUp->transform()->position();
  EXPECT_EQ(Vec(half), Vec((start + popUp->OverrideEndPosition) * 0.5f));
  StepFrames(8);
  // The override supplies z as well, so it ends at 5 and is not flattened to 0 as on an offset
  // path.
  EXPECT_EQ(Vec(popUp->transform()->position()), "(310,420,5)");
  EXPECT_EQ(TraceText(), "start completedSafe completed");
}

TEST_F(FloatingTextTest, CompletionRaisesTheSafeEventWithThePopUpFirst) {
  FloatingText* seen = nullptr;
  // A second safe listener under a different key from the one in SetUp; both must be called, so
  // the trace still shows completedSafe.
  popUp->OnCompletedSafe.AddListener([&seen](engine::Ref<FloatingText> f) { seen = f.get(); },
                                     ListenerKey::Owned(popUp, 7));
  popUp->Duration = 0.0f;
  popUp->set_enabled(true);
  // Zero duration means the event has already been raised when set_enabled returns, and no frame
  // is needed.
  EXPECT_EQ(seen, popUp);
  EXPECT_EQ(TraceText(), "start completedSafe completed");
}

TEST_F(FloatingTextTest, DeactivationEndsTheRunWithoutCompletionAndActivationBeginsAnewFromThere) {
  popUp->set_enabled(true);
  StepFrames(8);
  popUp->gameObject()->SetActive(false);
  // The 20 frames exceed what was left of the run, so a routine that survived deactivation would
  // show up as a completion in the trace.
  StepFrames(20);
  EXPECT_EQ(TraceText(true), "start");
  popUp->gameObject()->SetActive(true);
  // Reactivating the object alone begins a new run, since the component stayed enabled; the trace
  // was emptied just before, so this is a second start.
  EXPECT_EQ(TraceText(true), "start");
  StepFrames(16);
  // The first run stopped at y = 70 and the new one takes that as its origin: 70 + 100 = 170.
  // Returning to the old origin would give 120.
  EXPECT_EQ(Vec(popUp->transform()->localPosition()), "(10,170,0)");
  EXPECT_EQ(TraceText(), "completedSafe completed");
}

TEST_F(FloatingTextTest, WobbleRunsSidewaysOfThePathAndLeavesTheEndPointAlone) {
  popUp->UseNormalJitter = true;
  popUp->NormalJitterCurvesList = {engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)};
  // Equal ends leave a single possible amplitude, so the expected position does not depend on a
  // random draw. With the curve constant at 1 the shift is 0.5 units: x = 10 − 0.5 = 9.5.
  popUp->JitterAmplitudeRange = {0.5f, 0.5f};
  popUp->UseJitterAmplitudeAsScreenPercentage = false;
  popUp->set_enabled(true);
  StepFrames(8);
  // The path runs up (0, 100): sideways is (−1, 0).
  EXPECT_EQ(Vec(popUp->transform()->localPosition()), "(9.5,70,0)");
  StepFrames(8);
  // The curve is still 1 at the end, so x returns to 10 only because the final step places the
  // pop-up without the wobble.
  EXPECT_EQ(Vec(popUp->transform()->localPosition()), "(10,120,0)");
}

TEST_F(FloatingTextTest, WobbleAsScreenPercentageScalesByTheScreenWidth) {
  engine::Screen::SetResolution(1000, 2000);
  popUp->UseNormalJitter = true;
  popUp->NormalJitterCurvesList = {engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)};
  // The amplitude is a fraction of the width here: 0.01 × 1000 = 10 pixels, so x = 10 − 10 = 0.
  // Using the height of 2000 would give −10.
  popUp->JitterAmplitudeRange = {0.01f, 0.01f};
  popUp->set_enabled(true);
  StepFrames(8);
  EXPECT_EQ(Vec(popUp->transform()->localPosition()), "(0,70,0)");
}

struct BadWobbleCase {
  const char* name;
  bool emptyList;
  Vector3 offset;
  std::string problems;
};
void PrintTo(const BadWobbleCase& c, std::ostream* os) { *os << c.name; }
class FloatingTextBadWobble : public FloatingTextTest, public ::testing::WithParamInterface<BadWobbleCase> {};

TEST_P(FloatingTextBadWobble, RunsWithoutWobbleAndStaysFinite) {
  const BadWobbleCase& c = GetParam();
  popUp->UseNormalJitter = true;
  if (!c.emptyList) popUp->NormalJitterCurvesList = {engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f)};
  popUp->PositionOffset = c.offset;
  popUp->set_enabled(true);
  StepFrames(8);
  const Vector3 p = popUp->transform()->localPosition();
  // Normalising a path of length zero divides by zero, and the resulting NaN would spread into the
  // position.
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // Half the offset and no sideways part: (10, 70, 0) for the empty list and (10, 20, 0) for the
  // zero path. The start has z = 0 because stepping along the path flattens it.
  EXPECT_EQ(Vec(p), Vec(Vector3{10.0f, 20.0f, 0.0f} + c.offset * 0.5f));
  // The empty list is reported once for the run, not again on later frames; a zero-length path is
  // valid data and stays silent.
  EXPECT_EQ(Problems(), c.problems);
}

const BadWobbleCase kBadWobbleCases[] = {
    {"EmptyCurveListDropsTheWobble",
     true,
     {0.0f, 100.0f, 0.0f},
     "FloatingText - UseNormalJitter is set on PopUp but NormalJitterCurvesList is empty; no wobble\n"},
    {"ZeroLengthPathHasNoSideways", false, {0.0f, 0.0f, 0.0f}, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextBadWobble, ::testing::ValuesIn(kBadWobbleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingTextTest, PlainLabelIsPreferredOverTheRichOne) {
  auto* plain = Make("Plain", popUp->transform())->AddComponent<engine::Text>();
  auto* rich = Make("Rich", popUp->transform())->AddComponent<engine::RichText>();
  popUp->GlyphonText = engine::Ref<engine::RichText>(rich);
  // With Text still unset the rich label receives the string; once both are set the plain one
  // takes it and the rich one keeps "+5".
  popUp->SetText("+5");
  EXPECT_EQ(rich->text(), "+5");
  popUp->Text = engine::Ref<engine::Text>(plain);
  popUp->SetText("+7");
  EXPECT_EQ(plain->text(), "+7");
  EXPECT_EQ(rich->text(), "+5");
}

TEST_F(FloatingTextTest, StartingColoursRecolourACopyOfTheGradient) {
  // Keeps hold of the gradient object itself, so that a change made in place would be seen through
  // this pointer.
  engine::GradientPtr shared = popUp->Gradient;
  const engine::Color red{1.0f, 0.0f, 0.0f, 0.5f};
  popUp->SetStartingColors(red);
  ASSERT_EQ(popUp->Gradient->colorKeys().size(), 2u);
  // Recolouring replaces the colours of the keys but not their number or times.
  EXPECT_EQ(popUp->Gradient->colorKeys()[1].time, 1.0f);
  EXPECT_EQ(popUp->Gradient->Evaluate(1.0f).r, 1.0f);
  EXPECT_EQ(popUp->Gradient->Evaluate(1.0f).g, 0.0f);
  EXPECT_EQ(shared->Evaluate(1.0f).g, 1.0f);  // the template's gradient keeps its keys
  // The graphics take the colour at once, although no run has begun. The image gets it whole,
  // including alpha 0.5; the outline keeps its own red, green and blue and takes just the alpha.
  EXPECT_EQ(image->color(), red);
  EXPECT_EQ(outline->effectColor(), (engine::Color{0.25f, 0.5f, 0.75f, 0.5f}));
}

TEST_F(FloatingTextTest, MissingCanvasIsReportedAndTheRunStillCompletes) {
  popUp->MyCanvas = {};
  popUp->Duration = 0.0f;
  popUp->set_enabled(true);
  EXPECT_EQ(TraceText(), "start completedSafe completed");
  EXPECT_EQ(Problems(), "FloatingText - MyCanvas is not set on PopUp; the run goes on without it\n");
}

}  // namespace
