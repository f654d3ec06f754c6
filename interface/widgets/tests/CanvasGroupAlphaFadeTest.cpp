// The canvas-group fade on either clock, the lists of fades it stops, and the normalised alpha.
#include "interface/widgets/CanvasGroupAlphaFade.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CanvasGroup.h"
#include "interface/widgets/CanvasGroupNormalizedController.h"

namespace {

// Runs canvas-group fades in frames of 0.25 s and compares the alpha as text, so a whole fade
// reads as one line such as "0.00 0.25 0.50". The fixture builds a one-second fade on its own
// group, starts it and samples after each frame. The cases vary the clock, the list of fades
// stopped at a start, and a missing group. A second suite drives the controller that turns a
// factor from 0 to 1 into an alpha within a range, by a direct call and by enabling.
class CanvasGroupAlphaFadeTest : public engine::testing::EngineTest {
 protected:
  CanvasGroupAlphaFade* MakeFade(const std::string& name) {
    engine::GameObject* go = Make(name);
    // The group goes on before the fade, so it is already there when the fade is added; the helper
    // doesn't set the fade's `CanvasGroup` field.
    go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<CanvasGroupAlphaFade>();
    fade->Duration = 1.0f;
    return fade;
  }
  static std::string Alpha(const CanvasGroupAlphaFade* fade) {
    return engine::FormatNumber(fade->CanvasGroup->alpha(), "0.00");
  }
  // The alpha right after `StartTween` and after each of `frames` frames of 0.25 s.
  std::string Run(CanvasGroupAlphaFade* fade, int frames) {
    // This frame runs before the start, so the fade begins in a frame with the same length and
    // time scale as those that follow.
    Step(0.25f);
    fade->StartTween();
    std::string trace = Alpha(fade);
    for (int i = 0; i < frames; ++i) {
      Step(0.25f);
      trace += " " + Alpha(fade);
    }
    return trace;
  }
};

TEST_F(CanvasGroupAlphaFadeTest, PlacedFadeTakesTheGroupOnItsObject) {
  CanvasGroupAlphaFade* fade = MakeFade("Fade");
  EXPECT_EQ(fade->CanvasGroup, engine::Ref<engine::CanvasGroup>(fade->GetComponent<engine::CanvasGroup>()));
}

TEST_F(CanvasGroupAlphaFadeTest, FadeFollowsTheCurveOnItsClock) {
  struct Case {
    bool unscaled;
    float timeScale;
    const char* trace;
  };
  // At full speed four frames of 0.25 s reach 1.00, and the fifth shows that the alpha stays
  // there. At scale 0.5 a frame counts 0.125 s, which prints as 0.13, and five frames give 0.625,
  // printed as 0.63.
  const Case cases[] = {
      {false, 1.0f, "0.00 0.25 0.50 0.75 1.00 1.00"}, {true, 1.0f, "0.00 0.25 0.50 0.75 1.00 1.00"},
      {false, 0.0f, "0.00 0.00 0.00 0.00 0.00 0.00"},  // a scaled fade waits out a pause
      {true, 0.0f, "0.00 0.25 0.50 0.75 1.00 1.00"},   // an unscaled one runs on
      {false, 0.5f, "0.00 0.13 0.25 0.38 0.50 0.63"},
  };
  for (const Case& c : cases) {
    CanvasGroupAlphaFade* fade = MakeFade("Fade");
    fade->UseUnscaledTime = c.unscaled;
    engine::Time::set_timeScale(c.timeScale);
    EXPECT_EQ(Run(fade, 5), c.trace) << "unscaled " << c.unscaled << " at scale " << c.timeScale;
  }
}

TEST_F(CanvasGroupAlphaFadeTest, StartTweenStopsTheListedFadesWhichKeepTheirAlpha) {
  CanvasGroupAlphaFade* other = MakeFade("Other");
  CanvasGroupAlphaFade* fade = MakeFade("Fade");
  // The list works one way: starting `fade` stops `other`, while `other` lists nothing.
  fade->AllFadesToStop = {engine::Ref<CanvasGroupAlphaFade>(other)};
  Run(other, 2);
  EXPECT_EQ(Alpha(other), "0.50");
  fade->StartTween();
  // Had `other` run on, these 0.75 s would have taken it from 0.50 to 1.00.
  StepFrames(3, 0.25f);
  EXPECT_EQ(Alpha(other), "0.50");
  EXPECT_EQ(Alpha(fade), "0.75");
}

TEST_F(CanvasGroupAlphaFadeTest, AFadeListingItselfRestartsAndStopTweenLeavesTheAlpha) {
  CanvasGroupAlphaFade* fade = MakeFade("Fade");
  // The listed fades have to be stopped before the new run begins; in the other order the fade
  // would cancel its own start.
  fade->AllFadesToStop = {engine::Ref<CanvasGroupAlphaFade>(fade)};
  EXPECT_EQ(Run(fade, 2), "0.00 0.25 0.50");
  EXPECT_EQ(Run(fade, 2), "0.00 0.25 0.50");  // one run: the same pace as the first
  fade->StopTween();
  StepFrames(3, 0.25f);
  EXPECT_EQ(Alpha(fade), "0.50");
}

TEST_F(CanvasGroupAlphaFadeTest, AFadeWithoutGroupReportsIt) {
  auto* fade = Make("Bare")->AddComponent<CanvasGroupAlphaFade>();
  fade->StartTween();
  Step();
  EXPECT_EQ(Problems(), "CanvasGroupAlphaFade - CanvasGroup is not set on Bare; no fade\n");
}

class CanvasGroupNormalizedControllerTest : public engine::testing::EngineTest {};

TEST_F(CanvasGroupNormalizedControllerTest, AlphaSpansTheRangeByTheCurve) {
  struct Case {
    engine::Vector2 range;
    float t;
    float alpha;
  };
  const Case cases[] = {
      {{0.2f, 0.8f}, 0.5f, 0.5f},   {{0.2f, 0.8f}, 0.0f, 0.2f},   {{0.2f, 0.8f}, 1.0f, 0.8f},
      {{0.2f, 0.8f}, 0.25f, 0.35f}, {{1.0f, 0.0f}, 0.25f, 0.75f},  // a falling range
  };
  for (const Case& c : cases) {
    engine::GameObject* go = Make("Group");
    go->AddComponent<engine::CanvasGroup>();
    auto* controller = go->AddComponent<CanvasGroupNormalizedController>();
    controller->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The alpha is start + (end - start) × curve(t): 0.2 + 0.6 × 0.25 = 0.35, and for the falling
    // range 1 - 1 × 0.25 = 0.75.
    controller->ValueRange = c.range;
    controller->UpdateValueByNormalizedFactor(c.t);
    EXPECT_NEAR(controller->CanvasGroup->alpha(), c.alpha, 1e-6f) << c.t;
  }
}

TEST_F(CanvasGroupNormalizedControllerTest, EnablingAppliesTheValueOnEnableWhenSet) {
  engine::GameObject* go = Make("Group");
  // The object stays inactive during the setup, so the first enabling already finds the range and
  // the value.
  go->SetActive(false);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* controller = go->AddComponent<CanvasGroupNormalizedController>();
  controller->ValueRange = {0.2f, 0.8f};
  controller->ValueOnEnable = 1.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
  controller->SetValueOnEnable = false;
  // 0.5 differs from the 0.8 applied before, so a write on the second enabling would show.
  group->set_alpha(0.5f);
  controller->set_enabled(false);
  controller->set_enabled(true);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

}  // namespace
