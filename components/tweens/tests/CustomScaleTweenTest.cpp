// One-shot scale change: start and end rules, reverse, exact landing.
#include "components/tweens/CustomScaleTween.h"

#include <gtest/gtest.h>

#include <ostream>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/object/Transform.h"

namespace {

// Scales a balloon that starts at 2 and samples its x scale over four frames, each a quarter of
// the duration. The flags pick the start, the end and the direction, and the samples show the
// curve at work between them and the computed end at the last frame. A second test follows a
// target that is lost during a run and one that is already gone at the start.
class CustomScaleTweenTest : public TimedTweenTest {};

struct ScaleCase {
  const char* name;
  bool fromTransform;
  bool deltaAsOffset;
  bool reverse;
  const char* expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CustomScaleTweenCases : public CustomScaleTweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CustomScaleTweenCases, ScalesByTheFlagsAndLandsOnTheComputedEnd) {
  engine::GameObject* go = Make("Balloon");
  go->transform()->set_localScale({2.0f, 2.0f, 2.0f});
  auto* tween = go->AddComponent<CustomScaleTween>();
  tween->Duration = 0.25f;
  // At full time this curve gives 0.5, so a landing taken from the curve would stop half way, at
  // 3.5 instead of 6 in the first case.
  tween->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);  // the landing must still be exact
  tween->StartScale = {1.0f, 1.0f, 1.0f};
  tween->EndScale = {6.0f, 6.0f, 6.0f};
  tween->UseTransformScaleAsStartScale = GetParam().fromTransform;
  tween->UseEndStartDeltaAsOffset = GetParam().deltaAsOffset;
  tween->ShouldReverse = GetParam().reverse;
  tween->Tween();
  EXPECT_EQ(Samples([&] { return Num(go->transform()->localScale().x); }, 4), GetParam().expected);
}

// Each frame adds 0.125 of the range. Fields: 1 + 5 * 0.125 = 1.625. Reversed, the ends 2 and 6
// swap: 6 - 4 * 0.125 = 5.5, landing on 2. With the delta 6 - 1 = 5 the end is 2 + 5 = 7.
INSTANTIATE_TEST_SUITE_P(
    Flags, CustomScaleTweenCases,
    ::testing::Values(ScaleCase{"Fields", false, false, false, "1 1.625 2.25 2.875 6"},
                      ScaleCase{"ShrinksBackToItsOwnScale", true, false, true, "6 5.5 5 4.5 2"},
                      ScaleCase{"GrowsByTheDelta", true, true, false, "2 2.625 3.25 3.875 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomScaleTweenTest, ADestroyedTransformEndsQuietlyAndAMissingOneIsReported) {
  engine::GameObject* go = Make("Balloon");
  auto* tween = go->AddComponent<CustomScaleTween>();
  engine::GameObject* other = Make("Other");
  tween->TransformToTween = other->transform();
  tween->Tween();
  engine::Destroy(other);
  StepFrames(10);
  EXPECT_EQ(tween->runningRoutineCount(), 0u);
  EXPECT_EQ(Problems(), "");
  // The same dead reference now meets a fresh start, and that is what gets reported.
  tween->Tween();
  EXPECT_EQ(Problems(), "CustomScaleTween - TransformToTween is not set; nothing is scaled\n");
}

}  // namespace
