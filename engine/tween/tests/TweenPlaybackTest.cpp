// Tween playback: loops, delay, every control from the middle, callbacks, time scale and faults.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::testing::Trace;
using engine::testing::TraceText;
namespace Tweens = engine::Tweens;

// Drives single tweens through simulated time and checks value, state and callback order. The
// factory resets the shared float to 0 and tweens it linearly to 10, so at the default length a
// quarter second is worth 2.5. The setter also counts its writes, and a helper attaches a tracing
// callback to each event. Two parameterised fixtures run tables of loop types and of controls
// applied halfway; the other tests take one rule each.
class TweenPlaybackTest : public engine::testing::EngineTest {
 protected:
  float value = 0.0f;
  // Tells a tween that wrote the start value apart from one that has not written at all, which the
  // value alone cannot show.
  int writes = 0;
  // A linear tween of `value` from 0 to 10 over `seconds`.
  Tween Make(float seconds = 1.0f) {
    value = 0.0f;
    return Tweens::To([this] { return value; },
                      [this](float v) {
                        value = v;
                        ++writes;
                      },
                      10.0f, seconds)
        .SetEase(Ease::Linear);
  }
  // Every callback records itself in the trace.
  static Tween& Traced(Tween& t) {
    return t.OnStart([] { Trace("start"); })
        .OnPlay([] { Trace("play"); })
        .OnUpdate([] { Trace("update"); })
        .OnStepComplete([] { Trace("step"); })
        .OnComplete([] { Trace("complete"); })
        .OnRewind([] { Trace("rewind"); })
        .OnKill([] { Trace("kill"); });
  }
};

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Samples must be in ascending time, because the test only ever steps forward to reach the next
  // one.
  std::vector<std::pair<int, float>> samples;  // (quarter seconds stepped so far, value)
  int completedLoops;                          // at the end
};

class TweenLoopTest : public TweenPlaybackTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAcrossLoops) {
  const LoopCase& c = GetParam();
  // Without auto kill off, the finished tween would be gone before its completed loops are read at
  // the end.
  Tween t = Make().SetLoops(c.loops, c.type).SetAutoKill(false);
  int stepped = 0;
  for (const auto& [quarters, expected] : c.samples) {
    while (stepped < quarters) {
      Step(0.25f);
      ++stepped;
    }
    EXPECT_NEAR(value, expected, 1e-4f) << c.name << " after " << quarters << " quarter seconds";
  }
  EXPECT_EQ(t.CompletedLoops(), c.completedLoops) << c.name;
}

// At 5 quarters the tween is 0.25 s into its second loop: Restart gives 2.5 again, Yoyo runs back
// from 10 to 7.5, and Incremental adds to the first loop's end for 12.5. An even Yoyo count ends
// at the start value, and the sample at 10 quarters shows that it stays there. The infinite case
// has done 10 full loops after 10.25 s.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoopTest,
    ::testing::Values(
        LoopCase{"restart", LoopType::Restart, 3, {{1, 2.5f}, {5, 2.5f}, {9, 2.5f}, {12, 10.0f}}, 3},
        LoopCase{"yoyo3", LoopType::Yoyo, 3, {{1, 2.5f}, {5, 7.5f}, {9, 2.5f}, {12, 10.0f}}, 3},
        LoopCase{"yoyo2", LoopType::Yoyo, 2, {{3, 7.5f}, {5, 7.5f}, {8, 0.0f}, {10, 0.0f}}, 2},
        LoopCase{
            "incremental", LoopType::Incremental, 3, {{1, 2.5f}, {5, 12.5f}, {9, 22.5f}, {12, 30.0f}}, 3},
        LoopCase{"infinite", LoopType::Restart, -1, {{1, 2.5f}, {41, 2.5f}}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPlaybackTest, InfiniteLoopsKeepPlaying) {
  Tween t = Make().SetLoops(-1);
  StepFrames(100, 0.25f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FALSE(t.IsComplete());
  EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenPlaybackTest, DelayHoldsTheValueAndRestartWaitsItAgain) {
  Tween t = Make().SetDelay(0.5f).SetAutoKill(false);
  Step(0.25f);
  EXPECT_EQ(writes, 0);
  EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.25f);
  // The step is split: 0.25 s use up the rest of the delay and the other 0.25 s already move the
  // value.
  Step(0.5f);  // 0.25 s past the delay
  EXPECT_FLOAT_EQ(value, 2.5f);

  t.Restart();
  // Restart writes the start value at once, before any step, and then waits out the delay again.
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);

  // Passing false skips the delay, so the first quarter second already counts toward the movement.
  t.Restart(false);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

struct ControlCase {
  const char* name;
  std::function<void(Tween&)> action;  // applied at 0.5 s, while playing
  int quartersAfter;                   // steps of 0.25 s after the action
  float value;
  bool playing;
  bool active;
  const char* trace;  // callbacks raised by the action and the steps after it
};

class TweenControlTest : public TweenPlaybackTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(TweenControlTest, FromTheMiddle) {
  const ControlCase& c = GetParam();
  Tween t = Make();
  Traced(t);
  Step(0.25f);
  Step(0.25f);
  // Drops the start, play and two updates of the run-up, so the expected trace covers just the
  // action and what follows it.
  TraceText(true);
  c.action(t);
  for (int i = 0; i < c.quartersAfter; ++i) Step(0.25f);
  EXPECT_NEAR(value, c.value, 1e-4f) << c.name;
  EXPECT_EQ(t.IsPlaying(), c.playing) << c.name;
  EXPECT_EQ(t.IsActive(), c.active) << c.name;
  EXPECT_EQ(TraceText(), c.trace) << c.name;
}

// Each action meets the tween at 5, playing, with auto kill on, which is why completing also
// kills. Jumps raise no update, and Complete raises no step callback. The play callback comes when
// a stopped tween resumes or is restarted, not when one that is playing merely changes direction.
// Running backwards takes two updates from 5 to 0, then raises rewind and stops, so a third step
// adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Controls, TweenControlTest,
    ::testing::Values(
        ControlCase{"Rewind", [](Tween& t) { t.Rewind(); }, 2, 0.0f, false, true, "rewind"},
        ControlCase{"Complete", [](Tween& t) { t.Complete(); }, 2, 10.0f, false, false, "complete kill"},
        ControlCase{"PlayBackwards", [](Tween& t) { t.PlayBackwards(); }, 1, 2.5f, true, true, "update"},
        ControlCase{"PlayBackwardsToStart", [](Tween& t) { t.PlayBackwards(); }, 3, 0.0f, false, true,
                    "update update rewind"},
        ControlCase{"FlipWhilePlaying", [](Tween& t) { t.Flip(); }, 2, 0.0f, false, true,
                    "update update rewind"},
        ControlCase{"FlipWhilePaused",
                    [](Tween& t) {
                      t.Pause();
                      t.Flip();
                    },
                    2, 5.0f, false, true, ""},
        ControlCase{"FlipPausedThenPlay",
                    [](Tween& t) {
                      t.Pause();
                      t.Flip();
                      // Play keeps the direction set by the flip, so the value falls from 5 to
                      // 2.5.
                      t.Play();
                    },
                    1, 2.5f, true, true, "play update"},
        ControlCase{"Goto", [](Tween& t) { t.Goto(0.75f); }, 2, 7.5f, false, true, ""},
        ControlCase{"GotoAndPlay", [](Tween& t) { t.Goto(0.25f, true); }, 1, 5.0f, true, true, "play update"},
        ControlCase{"Pause", [](Tween& t) { t.Pause(); }, 2, 5.0f, false, true, ""},
        ControlCase{"TogglePauseTwice",
                    [](Tween& t) {
                      t.TogglePause();
                      t.TogglePause();
                    },
                    1, 7.5f, true, true, "play update"},
        ControlCase{"Restart", [](Tween& t) { t.Restart(); }, 1, 2.5f, true, true, "play update"},
        ControlCase{"KillAndComplete", [](Tween& t) { t.Kill(true); }, 1, 10.0f, false, false,
                    "complete kill"},
        ControlCase{"Kill", [](Tween& t) { t.Kill(); }, 1, 5.0f, false, false, "kill"},
        ControlCase{"PlayForwardWhilePlaying", [](Tween& t) { t.PlayForward(); }, 1, 7.5f, true, true,
                    "update"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPlaybackTest, CallbacksRunInOrderAndOnce) {
  Tween t = Make(0.5f).SetLoops(2);
  Traced(t);
  StepFrames(6, 0.25f);
  // Each loop takes two quarter-second updates, and the step callback follows the second. The last
  // loop adds complete and then kill, and the two steps left over raise nothing.
  EXPECT_EQ(TraceText(), "start play update update step update update step complete kill");
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlaybackTest, PlayAfterPauseRaisesPlayAgainButNotStart) {
  Tween t = Make();
  Traced(t);
  Step(0.25f);
  t.Pause();
  Step(0.25f);
  t.Play();
  Step(0.25f);
  EXPECT_EQ(TraceText(), "start play update play update");
}

TEST_F(TweenPlaybackTest, CompleteIsRaisedOnceWhateverTheControls) {
  Tween t = Make().SetAutoKill(false);
  Traced(t);
  StepFrames(4, 0.25f);
  t.Complete();  // already complete: nothing
  t.Play();      // at the end: nothing to play
  StepFrames(2, 0.25f);
  // Reaching the end by playing raises step before complete. Auto kill is off, so no kill follows
  // and the tween stays active.
  EXPECT_EQ(TraceText(), "start play update update update update step complete");
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenPlaybackTest, PlayBackwardsAfterTheEndReturnsToTheStart) {
  Tween t = Make().SetAutoKill(false);
  StepFrames(4, 0.25f);
  t.OnRewind([] { Trace("rewind"); });
  t.PlayBackwards();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_FALSE(t.IsComplete());
  // Three of these steps bring the value from 7.5 to 0; the fourth finds the tween stopped, so
  // rewind is raised once.
  StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(TraceText(), "rewind");
  t.PlayForward();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenPlaybackTest, TimeScaleZeroStopsScaledTweensOnly) {
  float unscaled = 0.0f;
  Make();
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale();
  bool called = false;
  Tweens::DelayedCall(0.25f, [&] { called = true; });
  engine::Time::set_timeScale(0.0f);
  StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(unscaled, 5.0f);
  engine::Time::set_timeScale(2.0f);
  // At a time scale of 2 this step counts as 0.25 s, enough to bring the value to 2.5 and to reach
  // the delayed call.
  Step(0.125f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(called);
}

TEST_F(TweenPlaybackTest, OwnTimeScaleSpeedsTheTweenUp) {
  Make().SetTimeScale(2.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenPlaybackTest, ZeroDurationCompletesAtTheFirstUpdate) {
  // Endless loops of no length would never finish, so zero duration has to override the loop
  // count: one step, then complete and kill. Even so, nothing is written before the first update.
  Tween t = Make(0.0f).SetLoops(-1);
  Traced(t);
  EXPECT_EQ(writes, 0);
  Step();
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TraceText(), "start play update step complete kill");
}

TEST_F(TweenPlaybackTest, CompletionCallbackMayReplayTheTween) {
  Tween t = Make(0.5f);
  int completions = 0;
  t.OnComplete([&] {
    // A restart from inside the completion callback must prevent the automatic kill that would
    // follow. The counter lets it happen once, so the second completion ends the tween.
    if (++completions == 1) t.Restart();
  });
  StepFrames(2, 0.25f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  StepFrames(2, 0.25f);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlaybackTest, KillInsideUpdateStopsAtOnce) {
  Tween t = Make();
  t.OnUpdate([&] {
    // The kill comes at 5 after the second step; the value stays there, and neither further
    // updates nor complete may follow.
    if (value >= 5.0f) t.Kill();
  });
  t.OnComplete([] { Trace("complete"); });
  StepFrames(6, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(TraceText(), "");
}

TEST_F(TweenPlaybackTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  Tween t = Make(0.5f);
  t.OnUpdate([] { throw std::runtime_error("boom"); });
  StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(t.IsActive());
  // One entry for each of the two updates: the exception stops neither the write, the completion
  // nor the kill.
  EXPECT_EQ(log->Count(engine::LogLevel::Exception), 2u);
}

TEST_F(TweenPlaybackTest, SpeedBasedLengthFollowsTheChange) {
  Tween t = Make(5.0f).SetSpeedBased();  // 10 units at 5 per second
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
}

TEST_F(TweenPlaybackTest, RelativeAndFrom) {
  // Set directly and not through Make, so the relative end of 2 is added to a start of 3.
  value = 3.0f;
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetRelative();
  StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);

  // The finished tween left 5, which becomes the end here, while the 1 passed in is the start: 1 +
  // 4 * 0.25 = 2 after the first step.
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .From();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 2.0f);  // from 1 toward 5
  StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenPlaybackTest, SnappingRoundsToWholeNumbers) {
  Make().SetSnapping();
  Step(0.27f);
  // The unrounded value would be 2.7, so 3 shows rounding to the nearest number rather than
  // cutting off.
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenPlaybackTest, EmptyAndKilledHandlesIgnoreEverything) {
  Tween empty;
  empty.Play();
  empty.Complete();
  EXPECT_FALSE(empty);
  Tween t = Make();
  t.Kill();
  t.Restart();
  // Setters on a killed handle still return something to chain on, but change nothing and report
  // nothing.
  t.SetEase(Ease::InQuad).OnComplete([] { Trace("complete"); });
  StepFrames(8, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(TweenPlaybackTest, TweensMadeInATweenCallbackStartNextFrame) {
  float other = 0.0f;
  Make(0.25f).OnComplete([&] {
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  Step(0.25f);
  // The new tween is made during this frame's tween step and must not be advanced by the same
  // step; its first quarter second is the next frame.
  EXPECT_FLOAT_EQ(other, 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(other, 0.25f);
}

}  // namespace
