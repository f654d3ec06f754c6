// The step jump: by ID and by reference, with and without its own completion, into a finished nested
// composite, a script driven by jumps, its failures, and zero-time loops cut off by the nesting guard.
#include "components/effects/GoToSequenceStepIDEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/object/Destroy.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using sequence_test::ExecuteOtherProbe;

// The tests build a composite with its probe steps, cache and set it up, then read the trace with
// Took() after each action. Took() empties what it returns, so every expectation covers only what
// happened since the last one.
class GoToSequenceStepIDEffectTest : public SequenceTest {
 protected:
  /// A jump effect on a new object `name` under `parent`, steering `composite` to `stepID`.
  GoToSequenceStepIDEffect* Jump(const std::string& name, GameObject* parent, CompositeEffect* composite,
                                 const std::string& stepID) {
    // With a null `parent` the jump becomes a root object, outside the composite's children, so it
    // steers the composite without being one of its steps.
    auto* jump = Make(name, parent ? parent->transform() : nullptr)->AddComponent<GoToSequenceStepIDEffect>();
    jump->SetupData(composite, stepID);
    return jump;
  }
};

// The sequence is A, G, B, C, and G jumps over B to C. When G also completes, the composite goes
// on after G, so B runs as well although C is already running.
TEST_F(GoToSequenceStepIDEffectTest, JumpsByIDOrReferenceAndCompletesOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool byReference;
    bool callOnExecute;
    const char* trace;  // after A completes
  };
  const Case cases[] = {
      {"by ID", false, false, "C>"},
      {"by reference", true, false, "C>"},
      // The jump runs first; the jump effect's own completion then continues after its position.
      {"by ID, completing", false, true, "C> B>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompositeEffect* seq = Composite("Seq");
    Probe("A", seq->gameObject());
    GoToSequenceStepIDEffect* jump = Jump("G", seq->gameObject(), seq, "c");
    Probe("B", seq->gameObject());
    StepProbe* target = Probe("C", seq->gameObject());
    target->_id = "c";
    jump->_useSequenceEffectBase = c.byReference;
    // The ID is moved away from C's "c", so reaching C shows that the reference chose the step.
    if (c.byReference) jump->SetupData(seq, "b");  // the ID is not used then
    jump->_sequenceEffectBase = engine::Ref<SequenceEffectBase>(target);
    jump->_callOnExecute = c.callOnExecute;
    // The steps are collected from the children, so caching has to wait until all four exist.
    seq->CacheEffectsFromChildren();
    seq->Setup();
    TraceDone(seq);
    Took();
    seq->Execute();
    ProbeNamed("A")->Complete();
    EXPECT_EQ(Took(), std::string("A> ") + c.trace);
    // B's completion goes on to the step after B, which runs C a second time.
    if (c.callOnExecute) {
      ProbeNamed("B")->Complete();
      EXPECT_EQ(Took(), "C>");
    }
    // C is the last step, so its completion ends the sequence, whichever way C was reached.
    ProbeNamed("C")->Complete();
    EXPECT_EQ(Took(), "Seq.done");
    EXPECT_EQ(Problems(), "");
    // A frame runs after Destroy so that this row's objects are gone before the next row makes new
    // ones under the same names.
    Destroy(seq->gameObject());
    Step();
  }
}

// B completes, which finishes Inner, so Outer moves on to G. G jumps back to Inner, and B runs
// again inside the same Complete() call.
TEST_F(GoToSequenceStepIDEffectTest, AJumpIntoAFinishedNestedCompositeReplaysItFromItsFirstStep) {
  CompositeEffect* outer = Composite("Outer");
  CompositeEffect* inner = Composite("Inner", outer->gameObject());
  Probe("B", inner->gameObject());
  GoToSequenceStepIDEffect* jump = Jump("G", outer->gameObject(), outer, "");
  jump->_useSequenceEffectBase = true;
  jump->_sequenceEffectBase = engine::Ref<SequenceEffectBase>(inner);
  outer->CacheEffectsFromChildren();
  // B lies below Inner and is not listed among Outer's steps, so Outer can only replay it by
  // executing Inner.
  ASSERT_EQ(Steps(outer), "Inner G");
  outer->Setup();
  Took();
  outer->Execute();
  ProbeNamed("B")->Complete();
  EXPECT_EQ(Took(), "B> B>");
  // The index is back on B, the first step, and no longer at the end where the first pass left it.
  EXPECT_EQ(inner->_currentEffectIndex, 0);
}

TEST_F(GoToSequenceStepIDEffectTest, AScriptRunsAsOneCompositeDrivenByJumps) {
  // The level root holds the jump; a "next" step executes its target directly and the composite goes on
  // after the target, past the branch in between.
  CompositeEffect* seq = Composite("Script");
  Probe("Intro", seq->gameObject())->_id = "intro";
  Probe("Start", seq->gameObject())->_id = "start";
  auto* next = Make("Next", seq->transform())->AddComponent<ExecuteOtherProbe>();
  // Next does not complete after executing End. If it did, the composite would also continue after
  // Next and run Branch.
  next->completeAfter = false;
  Probe("Branch", seq->gameObject());
  StepProbe* end = Probe("End", seq->gameObject());
  next->other = engine::Ref<SequenceEffectBase>(end);
  Probe("After", seq->gameObject());
  seq->CacheEffectsFromChildren();
  seq->Setup();
  // The jump is made after caching and on a root object, so it starts the script from outside.
  // Starting at "start" skips Intro.
  GoToSequenceStepIDEffect* sequencer = Jump("LevelRoot", nullptr, seq, "start");
  TraceDone(seq);
  Took();

  sequencer->Execute();
  ProbeNamed("Start")->Complete();
  // End was executed by Next and not by the composite, yet its completion moves the composite on
  // to After, the step behind End's position.
  end->Complete();
  ProbeNamed("After")->Complete();
  EXPECT_EQ(Took(), "Start> Next> End> After> Script.done");
  EXPECT_EQ(ProbeNamed("Branch")->runs, 0);
  EXPECT_EQ(ProbeNamed("Intro")->runs, 0);
}

// The jump sits two levels below Outer with Inner in between, so the given composite and the
// nearest one differ. Setup keeps the given one until `_cacheCompositeEffect` is on.
TEST_F(GoToSequenceStepIDEffectTest, SetupTakesTheNearestCompositeWhenAsked) {
  CompositeEffect* outer = Composite("Outer");
  CompositeEffect* inner = Composite("Inner", outer->gameObject());
  GameObject* deep = Make("Deep", inner->transform());
  GoToSequenceStepIDEffect* jump = Jump("G", deep, outer, "x");
  EXPECT_EQ(jump->CompositeEffect(), outer);
  EXPECT_EQ(jump->SequenceEffectStepID(), "x");
  jump->Setup();
  EXPECT_EQ(jump->CompositeEffect(), outer);
  jump->_cacheCompositeEffect = true;
  jump->Setup();
  EXPECT_EQ(jump->CompositeEffect(), inner);
  // The search includes the jump's own object: a jump placed on Inner finds Inner, not Outer above
  // it.
  auto* onComposite = inner->gameObject()->AddComponent<GoToSequenceStepIDEffect>();
  onComposite->_cacheCompositeEffect = true;
  onComposite->Setup();
  EXPECT_EQ(onComposite->CompositeEffect(), inner);
}

TEST_F(GoToSequenceStepIDEffectTest, FailedJumpsLogAndChangeNothing) {
  CompositeEffect* seq = Sequence("Seq", {"A"});
  struct Case {
    const char* name;
    CompositeEffect* composite;
    bool byReference;
    LogLevel level;
    const char* text;
  };
  const Case cases[] = {
      {"unknown ID", seq, false, LogLevel::Info, "PlayEffectWithID \"nope\" not found in sequence Seq"},
      {"no reference", seq, true, LogLevel::Error, "PlayEffect - no effect given to sequence Seq"},
      {"no composite", nullptr, false, LogLevel::Error,
       "GoToSequenceStepIDEffect - no CompositeEffect to steer on \"G\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    // The index starts at 0, so a jump that moved it shows in the check below.
    seq->_currentEffectIndex = 0;
    GoToSequenceStepIDEffect* jump = Jump("G", nullptr, c.composite, "nope");
    jump->_useSequenceEffectBase = c.byReference;
    TraceDone(jump);
    jump->Execute();
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].level, c.level);
    EXPECT_EQ(log->entries()[0].text, c.text);
    EXPECT_EQ(Took(), "");
    // Without a reference the index ends at -1. An unknown ID leaves the 0, and so does the row
    // without a composite, which never reaches `seq`.
    EXPECT_EQ(seq->_currentEffectIndex, c.byReference ? -1 : 0);
    Destroy(jump->gameObject());
    Step();
  }
}

// A completes at once and Back jumps to A again, so each round runs inside the call of the round
// before and the stack would grow without end.
TEST_F(GoToSequenceStepIDEffectTest, ZeroTimeLoopsAreCutOffWithOneError) {
  struct Case {
    const char* name;
    bool jumpCompletes;
    bool secondJump;  // a second jump after the first makes every unwinding level loop again
  };
  const Case cases[] = {
      {"step and jump back", false, false},
      {"completing jumps", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    CompositeEffect* seq = Composite("Loop");
    StepProbe* a = Probe("A", seq->gameObject(), true);
    a->_id = "a";
    GoToSequenceStepIDEffect* back = Jump("Back", seq->gameObject(), seq, "a");
    back->_callOnExecute = c.jumpCompletes;
    // When the cut-off unwinds, each completing Back continues to Again, which jumps to A once
    // more. A guard that stopped only the deepest call would let every level start a new loop.
    if (c.secondJump) Jump("Again", seq->gameObject(), seq, "a")->_callOnExecute = true;
    seq->CacheEffectsFromChildren();
    seq->Setup();
    Took();
    seq->Execute();
    ASSERT_EQ(log->Count(LogLevel::Error), 1u);
    // Only the start of the message is compared, because the name after it depends on which step
    // hits the limit.
    EXPECT_EQ(log->Texts(LogLevel::Error)[0].rfind("SequenceEffectBase - Execute nested 1000 deep on \"", 0),
              0u);
    EXPECT_LE(a->runs, SequenceEffectBase::kMaxExecuteDepth);
    Destroy(seq->gameObject());
    Step();

    // Once the call has returned, sequences run again.
    CompositeEffect* fine = Sequence("Fine", {"X", "Y"}, true);
    // A nesting count left over from the loop would cut this sequence short. X completes at once
    // and runs Y inside its own call, so Y returns before X.
    fine->Execute();
    EXPECT_EQ(Took(), "X> Y> <Y <X");
    Destroy(fine->gameObject());
    Step();
  }
}

}  // namespace
