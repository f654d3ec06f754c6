// Sequences: layout (append, join, insert, prepend, intervals, callbacks), nesting, loops,
// controls, directions, refusals and children whose target dies.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
namespace Tweens = engine::Tweens;

// Lays tweens, gaps and callbacks on one timeline and checks where each child stands as the
// sequence is stepped. Four floats serve as targets, and the factory captures them by reference,
// so their values show directly which children have run and how far. One shared layout of three
// seconds is reused by the tests for plain playback, jumps and flips. Callbacks write to a trace,
// which shows both their order and whether a jump ran them.
class TweenSequenceTest : public engine::testing::EngineTest {
 protected:
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  static Tween Of(float& v, float seconds, float to = 1.0f) {
    return Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, to, seconds).SetEase(Ease::Linear);
  }
  void Expect(float ex, float ey, float ez, float ew, const char* when) {
    EXPECT_NEAR(x, ex, 1e-5f) << when;
    EXPECT_NEAR(y, ey, 1e-5f) << when;
    EXPECT_NEAR(z, ez, 1e-5f) << when;
    EXPECT_NEAR(w, ew, 1e-5f) << when;
  }
  // x and y from 0 for 1 s, then z for 1 s, w inserted at 0.5 for 0.5 s, a 1 s interval, a callback.
  Sequence Layout() {
    Sequence s = Tweens::CreateSequence();
    s.Append(Of(x, 1.0f))
        .Join(Of(y, 1.0f))
        .Append(Of(z, 1.0f))
        .Insert(0.5f, Of(w, 0.5f))
        .AppendInterval(1.0f);
    s.AppendCallback([] { Trace("end"); });
    return s;
  }
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsLayTheTimeline) {
  Sequence s = Layout();
  // Two tweens of 1 s and an interval of 1 s add up to 3 s. The joined and inserted tweens add
  // nothing, since both end at 1 s.
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Step(0.5f);
  Expect(0.5f, 0.5f, 0.0f, 0.0f, "0.5 s");
  Step(0.25f);
  // w starts at 0.5 and lasts 0.5 s, so it is halfway: (0.75 - 0.5) / 0.5 = 0.5.
  Expect(0.75f, 0.75f, 0.0f, 0.5f, "0.75 s");
  Step(0.75f);
  Expect(1.0f, 1.0f, 0.5f, 1.0f, "1.5 s");
  Step(1.0f);
  Expect(1.0f, 1.0f, 1.0f, 1.0f, "2.5 s");
  EXPECT_EQ(TraceText(), "");
  Step(0.5f);
  EXPECT_EQ(TraceText(), "end");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, JoinFollowsTheLastInsert) {
  Sequence s = Tweens::CreateSequence();
  // Join takes the start of the tween added last, here the insert at 2, and not that of the last
  // appended one. z therefore runs from 2 to 2.5 and is halfway at 2.25, while y has done a
  // quarter.
  s.Append(Of(x, 1.0f)).Insert(2.0f, Of(y, 1.0f)).Join(Of(z, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Step(2.25f);
  Expect(1.0f, 0.25f, 0.5f, 0.0f, "2.25 s");
}

TEST_F(TweenSequenceTest, PrependAndPrependIntervalShiftEverything) {
  Sequence s = Tweens::CreateSequence();
  // Prepending y moves x to start at 0.5; the interval then moves both by another 0.5. The result
  // is y from 0.5 to 1 and x from 1 to 2.
  s.Append(Of(x, 1.0f)).Prepend(Of(y, 0.5f)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Step(0.5f);
  Expect(0.0f, 0.0f, 0.0f, 0.0f, "0.5 s");
  Step(0.5f);
  Expect(0.0f, 1.0f, 0.0f, 0.0f, "1 s");
  Step(0.5f);
  Expect(0.5f, 1.0f, 0.0f, 0.0f, "1.5 s");
}

TEST_F(TweenSequenceTest, MovesInARowStartWhereThePreviousEnded) {
  engine::Transform* tr = Make("Mover")->transform();
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Move(tr, Vector3(1, 0, 0), 1.0f).SetEase(Ease::Linear));
  s.Append(Tweens::Move(tr, Vector3(1, 1, 0), 1.0f).SetEase(Ease::Linear));
  s.SetAutoKill(false);
  StepFrames(3, 0.5f);
  // Both moves were made while the object stood at the origin, so the second must read its start
  // only when its turn comes. With a start read at creation it would be at (0.5, 0.5, 0) here.
  EXPECT_EQ(tr->position(), Vector3(1, 0.5f, 0));
  Step(0.5f);
  EXPECT_EQ(tr->position(), Vector3(1, 1, 0));

  // Backwards from the end, each move returns to its own start.
  s.OnRewind([] { Trace("rewind"); });
  s.PlayBackwards();
  Step(0.5f);
  EXPECT_EQ(tr->position(), Vector3(1, 0.5f, 0));
  // This single step goes from 1.5 s back to 0.5 s and crosses the border at 1 s, so the second
  // move must be returned fully to its start before the first is taken to its middle.
  Step(1.0f);
  EXPECT_EQ(tr->position(), Vector3(0.5f, 0, 0));
  Step(0.5f);
  EXPECT_EQ(tr->position(), Vector3(0, 0, 0));
  EXPECT_EQ(TraceText(), "rewind");
}

TEST_F(TweenSequenceTest, CallbacksRunOnceInTimelineOrder) {
  Sequence s = Tweens::CreateSequence();
  s.InsertCallback(0.0f, [] { Trace("c0"); });
  s.Append(Of(x, 1.0f).OnStart([] { Trace("t.start"); }).OnComplete([] { Trace("t.complete"); }));
  s.InsertCallback(0.5f, [] { Trace("c0.5"); });
  s.AppendCallback([] { Trace("cEnd"); });
  s.PrependCallback([] { Trace("first"); });
  s.OnStart([] { Trace("seq.start"); }).OnComplete([] { Trace("seq.complete"); });
  StepFrames(6, 0.25f);
  // At time 0 the prepended callback comes before the one inserted earlier, and both precede the
  // tween starting there. At the end the child completes first, then the appended callback runs,
  // and the sequence reports last.
  EXPECT_EQ(TraceText(), "seq.start first c0 t.start c0.5 t.complete cEnd seq.complete");
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInItsSlot) {
  Sequence inner = Tweens::CreateSequence();
  inner.Append(Of(x, 1.0f));
  Sequence outer = Tweens::CreateSequence();
  outer.AppendInterval(0.5f).Append(inner).Append(Of(y, 0.5f));
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Step(1.0f);
  // The interval holds the inner sequence back until 0.5 s. Had it also played by itself from the
  // start, x would already be 1.
  Expect(0.5f, 0.0f, 0.0f, 0.0f, "1 s");
  Step(0.75f);
  Expect(1.0f, 0.5f, 0.0f, 0.0f, "1.75 s");
}

struct SequenceLoopCase {
  const char* name;
  LoopType type;
  float at125;  // x after 1.25 s
  float atEnd;  // x after both loops
  const char* trace;
};

class TweenSequenceLoopTest : public TweenSequenceTest,
                              public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(TweenSequenceLoopTest, LoopsReplayTheChildren) {
  const SequenceLoopCase& c = GetParam();
  Sequence s = Tweens::CreateSequence();
  s.Append(Of(x, 1.0f).OnComplete([] { Trace("child.complete"); }));
  s.InsertCallback(0.5f, [] { Trace("mid"); });
  s.SetLoops(2, c.type).OnStepComplete([] { Trace("loop"); });
  StepFrames(5, 0.25f);
  EXPECT_NEAR(x, c.at125, 1e-5f) << c.name;
  StepFrames(3, 0.25f);
  EXPECT_NEAR(x, c.atEnd, 1e-5f) << c.name;
  EXPECT_EQ(TraceText(), c.trace) << c.name;
}

// At 1.25 s the second loop is a quarter done: Restart replays to 0.25, while Yoyo runs back to
// 0.75. The backward pass raises the middle callback again, but not the child's complete, because
// the child ends at its start.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenSequenceLoopTest,
    ::testing::Values(SequenceLoopCase{"restart", LoopType::Restart, 0.25f, 1.0f,
                                       "mid child.complete loop mid child.complete loop"},
                      SequenceLoopCase{"yoyo", LoopType::Yoyo, 0.75f, 0.0f,
                                       "mid child.complete loop mid loop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenSequenceTest, RewindAndCompleteJumpWithoutInnerCallbacks) {
  Sequence s = Layout();
  s.SetAutoKill(false).OnComplete([] { Trace("seq.complete"); }).OnRewind([] { Trace("seq.rewind"); });
  Step(1.5f);
  s.Rewind();
  Expect(0.0f, 0.0f, 0.0f, 0.0f, "rewound");
  EXPECT_FALSE(s.IsPlaying());
  s.Complete();
  Expect(1.0f, 1.0f, 1.0f, 1.0f, "completed");
  EXPECT_TRUE(s.IsComplete());
  // Neither jump runs the layout's own "end" callback, though Complete passes its place on the
  // timeline; only the sequence's own events are raised.
  EXPECT_EQ(TraceText(), "seq.rewind seq.complete");
  s.Restart();
  Expect(0.0f, 0.0f, 0.0f, 0.0f, "restarted");
  Step(0.5f);
  Expect(0.5f, 0.5f, 0.0f, 0.0f, "0.5 s after restart");
}

TEST_F(TweenSequenceTest, FlipInTheMiddleRunsBackToTheStart) {
  Sequence s = Layout();
  s.SetAutoKill(false);
  Step(1.5f);
  s.Flip();
  Step(0.75f);
  Expect(0.75f, 0.75f, 0.0f, 0.5f, "back at 0.75 s");
  // Only 0.75 s remain to the start, so the step is cut off there and the sequence stops.
  Step(1.0f);
  Expect(0.0f, 0.0f, 0.0f, 0.0f, "back at the start");
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenSequenceTest, RefusedChangesAreReported) {
  Sequence s = Tweens::CreateSequence();
  Tween child = Of(x, 1.0f);
  s.Append(child);
  Sequence other = Tweens::CreateSequence();
  other.Append(child);  // already placed
  s.Append(s);          // itself
  // This step starts the sequence, which is what closes it to the Append that follows.
  Step(0.1f);
  s.Append(Of(y, 1.0f));  // started
  child.Pause();          // controlled by its sequence
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{
                "Sequence: Append was given a tween that already belongs to a sequence.",
                "Sequence: Append cannot put a sequence inside itself.",
                "Sequence: Append is refused once the sequence has started or been nested.",
                "Tween: Pause is ignored on a tween inside a sequence; control the sequence instead."}));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(0.1f);
  // Both steps of 0.1 s count: the refused Pause did not hold the child. The duration is still 1,
  // so the refused appends left the layout as it was.
  EXPECT_NEAR(x, 0.2f, 1e-5f);
}

TEST_F(TweenSequenceTest, ChildWhoseTargetDiesIsDroppedQuietly) {
  engine::GameObject* go = Make("Doomed");
  Sequence s = Tweens::CreateSequence();
  s.Append(Tweens::Move(go->transform(), Vector3(5, 0, 0), 1.0f)).Join(Of(x, 1.0f));
  Step(0.25f);
  engine::Destroy(go);
  // With the quarter second before, these steps make up the full second. The joined tween must
  // reach its end and the sequence finish, although the move beside it has lost its target.
  StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Problems(), "");
}

}  // namespace
