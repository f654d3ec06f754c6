// Looping alpha pulse of an image: colour channels kept, disable rule, zero period.
#include "components/tweens/RepeatableImageAlphaTween.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"

namespace {

// Pulses an image's alpha on a linear curve and samples it frame by frame. The tests leave the
// duration and the alpha range at the component's defaults unless they set them.
class RepeatableImageAlphaTweenTest : public TimedTweenTest {
 protected:
  RepeatableImageAlphaTween* MakeTween() {
    engine::GameObject* go = Make("Glow");
    // The colour channels differ from one another, so a swapped or overwritten one would show. The
    // starting alpha of 0.75 is replaced by the tween's own start value.
    go->AddComponent<engine::Image>()->set_color({0.5f, 0.25f, 1.0f, 0.75f});
    auto* tween = go->AddComponent<RepeatableImageAlphaTween>();
    tween->Curve = Linear();
    return tween;
  }
  std::string Alphas(RepeatableImageAlphaTween* tween, int frames) {
    return Samples([&] { return Num(tween->Image->color().a); }, frames);
  }
};

TEST_F(RepeatableImageAlphaTweenTest, PulsesTheAlphaBackAndForthKeepingTheColour) {
  RepeatableImageAlphaTween* tween = MakeTween();
  tween->StartTween();
  // Alpha moves by 0.25 a frame, peaks after the fourth and is back at 0 after the eighth.
  EXPECT_EQ(Alphas(tween, 8), "0 0.25 0.5 0.75 1 0.75 0.5 0.25 0");
  const engine::Color c = tween->Image->color();
  EXPECT_EQ(Num(c.r) + "," + Num(c.g) + "," + Num(c.b), "0.5,0.25,1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RepeatableImageAlphaTweenTest, DisableWithStopOnDisableStopsAndRestoresTheStartAlpha) {
  RepeatableImageAlphaTween* tween = MakeTween();
  tween->StartEndAlphaValue = {0.2f, 1.0f};
  tween->StopOnDisable = true;
  tween->StartTween();
  // Moves the alpha off its start value, so the 0.2 read after disabling must have been restored.
  StepFrames(3);
  tween->set_enabled(false);
  EXPECT_EQ(Alphas(tween, 2), "0.2 0.2 0.2");
}

TEST_F(RepeatableImageAlphaTweenTest, ZeroDurationHoldsTheStartAlphaWithAWarning) {
  RepeatableImageAlphaTween* tween = MakeTween();
  // A zero period leaves no progress to compute, so the alpha stays at 0 and one warning is
  // logged.
  tween->Duration = 0.0f;
  tween->StartTween();
  EXPECT_EQ(Alphas(tween, 2), "0 0 0");
  EXPECT_EQ(Problems(),
            "RepeatableImageAlphaTween - Duration must be positive; the alpha holds its start value\n");
}

}  // namespace
