// Random-interval event loop: first beat, later pauses drawn from the range, stop, parallel loops.
#include "components/tweens/RepeatedRandomTimedEffect.h"

#include <gtest/gtest.h>

#include "components/tweens/tests/TimedTweenTestSupport.h"
#include "engine/math/Random.h"

namespace {

// Drives the random-interval event loop on a frame clock and turns its beats into text.
// MakeEffect() hooks a counter to the event, a test sets the ranges and starts the loop, and
// BeatFrames() steps the frames and lists those in which the counter moved. Parallel loops of one
// effect add to the same counter.
class RepeatedRandomTimedEffectTest : public TimedTweenTest {
 protected:
  RepeatedRandomTimedEffect* MakeEffect() {
    auto* effect = Make("Sparkle")->AddComponent<RepeatedRandomTimedEffect>();
    effect->Event.AddListener([this] { ++beats; });
    return effect;
  }
  // Frames (of 1/16 s) in which the event was raised, over `frames` frames.
  std::string BeatFrames(int frames) {
    // Beats raised before the first frame show as "0x" and their count; a later frame is listed
    // once, however many beats it had.
    std::string out = beats ? "0x" + std::to_string(beats) : "";
    for (int i = 1; i <= frames; ++i) {
      const int before = beats;
      Step(kFrame);
      if (beats != before) out += (out.empty() ? "" : " ") + std::to_string(i);
    }
    return out;
  }
  int beats = 0;
};

TEST_F(RepeatedRandomTimedEffectTest, DefaultRangesRaiseAtOnceThenEveryHalfToOneSecond) {
  RepeatedRandomTimedEffect* effect = MakeEffect();
  // Pauses drawn: 0 → 0.5 s, 1 → 1 s, 0.5 → 0.75 s.
  engine::Random::source().Script({0.0f, 0.0f, 1.0f, 0.5f});
  effect->Execute();
  // The first scripted 0 is the initial delay. Then come 8 frames (0.5 s) and 16 more (1 s); the
  // 0.75 s pause would end at frame 36, past the 30 sampled.
  EXPECT_EQ(BeatFrames(30), "0x1 8 24");
  EXPECT_EQ(Problems(), "");
}

TEST_F(RepeatedRandomTimedEffectTest, AnInitialDelayHoldsTheFirstBeat) {
  RepeatedRandomTimedEffect* effect = MakeEffect();
  effect->_initialDelayRange = {0.25f, 0.25f};
  effect->Execute();
  EXPECT_EQ(BeatFrames(4), "4");
}

TEST_F(RepeatedRandomTimedEffectTest, ExecuteAddsALoopAndStopEndsThemAll) {
  RepeatedRandomTimedEffect* effect = MakeEffect();
  effect->Execute();
  effect->Execute();
  EXPECT_EQ(beats, 2);
  EXPECT_EQ(effect->runningRoutineCount(), 2u);
  effect->Stop();
  // 40 frames are 2.5 s, longer than the longest default pause of 1 s, so a surviving loop would
  // show.
  EXPECT_EQ(BeatFrames(40), "0x2");
}

TEST_F(RepeatedRandomTimedEffectTest, AZeroLoopRangeRaisesOncePerFrameAtMost) {
  RepeatedRandomTimedEffect* effect = MakeEffect();
  effect->_loopDelayRange = {0.0f, 0.0f};
  effect->Execute();
  EXPECT_EQ(BeatFrames(3), "0x1 1 2 3");
}

TEST_F(RepeatedRandomTimedEffectTest, StartOnEnableExecutes) {
  engine::GameObject* go = Make("Sparkle");
  go->SetActive(false);
  auto* effect = go->AddComponent<RepeatedRandomTimedEffect>();
  effect->_startOnEnable = true;
  effect->Event.AddListener([this] { ++beats; });
  go->SetActive(true);
  EXPECT_EQ(beats, 1);
}

}  // namespace
