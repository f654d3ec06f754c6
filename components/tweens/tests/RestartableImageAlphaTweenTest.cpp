// One-shot alpha fade of an image: colour channels kept, landing on the curve's end alpha.
#include "components/tweens/RestartableImageAlphaTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"

namespace {

// Fades the alpha of an image and reads its colour after each frame. The image is added before the
// tween, which finds it on its own object; a test then sets the curve and starts the tween by call
// or by enabling the object.
class RestartableImageAlphaTweenTest : public TimedTweenTest {};

TEST_F(RestartableImageAlphaTweenTest, FadesKeepingTheColourAndEndsOnTheAlphaAtTheCurveEnd) {
  engine::GameObject* go = Make("Fade");
  auto* image = go->AddComponent<engine::Image>();
  image->set_color({0.25f, 0.5f, 0.75f, 1.0f});
  auto* tween = go->AddComponent<RestartableImageAlphaTween>();
  EXPECT_EQ(tween->Image.get(), image);
  tween->StartEndAlphaValue = {1.0f, 0.0f};
  tween->Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
  tween->StartTween();
  // Alpha is 1 + (0 − 1) × curve. The curve ends on 0.5, so alpha falls by 0.125 a frame and stays
  // at 0.5 instead of jumping to the end value 0.
  EXPECT_EQ(Samples(
                [&] {
                  engine::Color c = image->color();
                  return Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a);
                },
                5),
            "0.25,0.5,0.75,1 0.25,0.5,0.75,0.875 0.25,0.5,0.75,0.75 0.25,0.5,0.75,0.625 0.25,0.5,0.75,0.5 "
            "0.25,0.5,0.75,0.5");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RestartableImageAlphaTweenTest, StartOnEnableRestartsEachTimeAndAMissingImageIsReported) {
  engine::GameObject* go = Make("Fade");
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* tween = go->AddComponent<RestartableImageAlphaTween>();
  tween->Curve = Linear();
  tween->StartOnEnable = true;
  go->SetActive(true);
  StepFrames(2);
  go->SetActive(false);
  go->SetActive(true);
  // Two frames had already raised the alpha; enabling again must write the start value at once and
  // leave one routine, not two.
  EXPECT_EQ(image->color().a, 0.0f);
  EXPECT_EQ(tween->runningRoutineCount(), 1u);
  tween->Image = nullptr;
  tween->StartTween();
  EXPECT_EQ(Problems(), "RestartableImageAlphaTween - Image is not set; nothing is tweened\n");
}

}  // namespace
