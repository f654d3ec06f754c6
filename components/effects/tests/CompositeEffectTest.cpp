// The composite: hierarchy-order caching with nested composites, step-by-step and synchronous play, jumps,
// logs, empty lists, destroyed steps and composites, re-entrant execution and execution on enable.
#include "components/effects/CompositeEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/effects/EventEffect.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/object/Transform.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using sequence_test::ExecuteOtherProbe;

class CompositeEffectTest : public SequenceTest {};

TEST_F(CompositeEffectTest, CachingTakesHierarchyOrderAndNestedCompositesKeepTheirSteps) {
  CompositeEffect* root = Composite("Root");
  StepProbe* own = root->gameObject()->AddComponent<StepProbe>();  // on the composite's own object
  Probe("A", root->gameObject());
  CompositeEffect* inner = Composite("Inner", root->gameObject());
  Probe("B", inner->gameObject());
  Probe("C", inner->gameObject());
  Probe("D", root->gameObject());
  Probe("Off", root->gameObject())->gameObject()->SetActive(false);
  Probe("E", root->gameObject())->set_enabled(false);
  root->_sequenceEffectList.push_back(engine::Ref<SequenceEffectBase>(inner));  // refilled, not appended

  root->CacheEffectsFromChildren();
  EXPECT_EQ(Steps(root), "Root A Inner D E");
  EXPECT_EQ(Steps(inner), "B C");
  EXPECT_EQ(root->SequenceEffectList()[0].get(), own);

  // Played as one sequence: the nested composite is one step running its own two.
  TraceDone(inner);
  root->Setup();
  TraceDone(root);
  Took();
  root->Execute();
  for (const char* name : {"Root", "A", "B", "C", "D", "E"}) ProbeNamed(name)->Complete();
  EXPECT_EQ(Took(), "Root> A> B> C> Inner.done D> E> Root.done");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CompositeEffectTest, DeeperNestingGivesEveryStepToItsNearestComposite) {
  CompositeEffect* outer = Composite("Outer");
  Probe("a", outer->gameObject(), true);
  CompositeEffect* middle = Composite("Middle", outer->gameObject());
  Probe("m", middle->gameObject(), true);
  CompositeEffect* inner = Composite("Inner", middle->gameObject());
  Probe("i1", inner->gameObject(), true);
  Probe("i2", inner->gameObject(), true);
  Probe("z", outer->gameObject(), true);

  outer->CacheEffectsFromChildren();
  EXPECT_EQ(Steps(outer), "a Middle z");
  EXPECT_EQ(Steps(middle), "m Inner");
  EXPECT_EQ(Steps(inner), "i1 i2");

  outer->Setup();
  TraceDone(outer);
  Took();
  outer->Execute();
  EXPECT_EQ(Took(), "a> m> i1> i2> z> Outer.done <z <i2 <i1 <m <a");
}

TEST_F(CompositeEffectTest, ASecondCompositeOnTheSameObjectIsLeftOutWithAWarning) {
  GameObject* go = Make("Twin");
  auto* first = go->AddComponent<CompositeEffect>();
  auto* second = go->AddComponent<CompositeEffect>();
  Probe("P", go);
  first->CacheEffectsFromChildren();
  second->CacheEffectsFromChildren();
  EXPECT_EQ(Steps(first), "P");
  EXPECT_EQ(Steps(second), "P");
  EXPECT_EQ(
      Logged(LogLevel::Warning),
      "CompositeEffect - object \"Twin\" carries more than one CompositeEffect; the others are left out of "
      "its sequence\n"
      "CompositeEffect - object \"Twin\" carries more than one CompositeEffect; the others are left out of "
      "its sequence\n");
}

TEST_F(CompositeEffectTest, StepsStartOnCompletionAndAFinishedCompositeCompletesAtOnceUntilRewound) {
  struct Case {
    const char* name;
    std::function<void(CompositeEffect*)> rewind;
    const char* trace;  // of the rewind and the following Execute
    const char* warnings;
  };
  const Case cases[] = {
      {"Setup", [](CompositeEffect* c) { c->Setup(); }, "A.setup B.setup C.setup A>",
       "Prevented adding duplicate listener.\nPrevented adding duplicate listener.\n"
       "Prevented adding duplicate listener.\n"},
      {"ResetToFirstStep", [](CompositeEffect* c) { c->ResetToFirstStep(); }, "A>", ""},
      {"PlayEffect", [](CompositeEffect* c) { c->PlayEffect(c->SequenceEffectList()[0]); }, "A>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompositeEffect* seq = Sequence(std::string("Seq") + c.name, {"A", "B", "C"});
    TraceDone(seq);
    const std::string done = seq->name() + ".done";
    seq->Execute();
    EXPECT_EQ(seq->_currentEffectIndex, 0);
    EXPECT_EQ(Took(), "A>");
    ProbeNamed("A")->Complete();
    EXPECT_EQ(Took(), "B>");
    ProbeNamed("B")->Complete();
    ProbeNamed("C")->Complete();
    EXPECT_EQ(Took(), "C> " + done);

    seq->Execute();  // finished: completes at once, plays nothing
    EXPECT_EQ(Took(), done);
    EXPECT_EQ(seq->_currentEffectIndex, 2);

    log->Clear();
    c.rewind(seq);
    if (std::string(c.name) != "PlayEffect") seq->Execute();
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(Logged(LogLevel::Warning), c.warnings);
    ProbeNamed("A")->Complete();  // one advance per completion, however often it was set up
    EXPECT_EQ(Took(), "B>");
    Destroy(seq->gameObject());
    Step();
  }
}

TEST_F(CompositeEffectTest, ASkippedStepCompletesAtOnceAndTheNextStartsInTheSameCall) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B", "C"});
  ProbeNamed("B")->SetShouldSkip(true);
  for (const char* name : {"A", "B", "C"}) TracePre(ProbeNamed(name));
  TraceDone(seq);
  seq->Execute();
  EXPECT_EQ(Took(), "A.pre A>");
  ProbeNamed("A")->Complete();
  EXPECT_EQ(Took(), "B.pre C.pre C>");
  EXPECT_EQ(ProbeNamed("B")->runs, 0);
  ProbeNamed("C")->Complete();
  EXPECT_EQ(Took(), "Seq.done");
}

TEST_F(CompositeEffectTest, SynchronousStepsNestOneLevelPerStepAndStartedStepsRaiseOnExecuteAfterTheTail) {
  struct Case {
    bool started;
    const char* trace;
  };
  const Case cases[] = {
      // Before their start the steps have no OnExecute wiring.
      {false, "A> B> C> Seq.done <C <B <A"},
      // The composite listened first (set-up comes before the start), so each step's OnExecute follows the
      // synchronous rest of the sequence.
      {true, "A> B> C> Seq.done C.onExecute <C B.onExecute <B A.onExecute <A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    CompositeEffect* seq = Sequence("Seq", {"A", "B", "C"}, true);
    for (const char* name : {"A", "B", "C"}) {
      const std::string n = name;
      ProbeNamed(name)->OnExecute.AddListener([n] { engine::testing::Trace(n + ".onExecute"); });
    }
    if (c.started) Step();
    TraceDone(seq);
    seq->Execute();
    EXPECT_EQ(Took(), c.trace);
    Destroy(seq->gameObject());
    Step();
  }
}

TEST_F(CompositeEffectTest, PlayNextEffectDoesNotWaitAndTheSequenceGoesOnAfterWhicheverStepReports) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B", "C"});
  TraceDone(seq);
  seq->Execute();
  seq->PlayNextEffect();
  EXPECT_EQ(Took(), "A> B>");
  ProbeNamed("A")->Complete();  // A reported: B starts again
  EXPECT_EQ(Took(), "B>");
  ProbeNamed("C")->Complete();  // a step never started reports: after it comes the end
  EXPECT_EQ(Took(), "Seq.done");

  // A report from an effect that is no longer a step starts over from the first step.
  StepProbe* stray = ProbeNamed("B");
  stray->transform()->SetParent(nullptr);
  seq->CacheEffectsFromChildren();
  ASSERT_EQ(Steps(seq), "A C");
  stray->Complete();
  EXPECT_EQ(seq->_currentEffectIndex, 0);
  EXPECT_EQ(Took(), "A>");
}

TEST_F(CompositeEffectTest, PlayEffectJumpsAndReplaysANestedCompositeFromItsFirstStep) {
  CompositeEffect* outer = Composite("Outer");
  Probe("A", outer->gameObject());
  CompositeEffect* inner = Composite("Inner", outer->gameObject());
  Probe("B", inner->gameObject());
  Probe("C", inner->gameObject());
  Probe("D", outer->gameObject());
  outer->CacheEffectsFromChildren();
  outer->Setup();
  TraceDone(outer);
  Took();

  outer->PlayEffect(ProbeNamed("D"));
  EXPECT_EQ(outer->_currentEffectIndex, 2);
  ProbeNamed("D")->Complete();
  EXPECT_EQ(Took(), "D> Outer.done");

  // Run the nested composite to its end, then jump into it again.
  outer->PlayEffect(inner);
  ProbeNamed("B")->Complete();
  ProbeNamed("C")->Complete();
  EXPECT_EQ(Took(), "B> C> D>");
  ASSERT_EQ(inner->_currentEffectIndex, 1);
  outer->PlayEffect(inner);
  EXPECT_EQ(Took(), "B>");
  EXPECT_EQ(inner->_currentEffectIndex, 0);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CompositeEffectTest, PlayEffectWithAnEffectOutsideTheListLogsAndPlaysNothing) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B"});
  StepProbe* stranger = Probe("Stranger");
  seq->Execute();
  ProbeNamed("A")->Complete();
  Took();
  seq->PlayEffect(stranger);
  seq->PlayEffect(nullptr);
  EXPECT_EQ(Logged(LogLevel::Error),
            "PlayEffect - the effect on object \"Stranger\" is not a step of sequence Seq\n"
            "PlayEffect - no effect given to sequence Seq\n");
  EXPECT_EQ(Took(), "");
  EXPECT_EQ(seq->_currentEffectIndex, -1);
  EXPECT_EQ(stranger->runs, 0);
}

TEST_F(CompositeEffectTest, PlayEffectWithIDPlaysTheFirstMatchOrLogsWithoutChangingAnything) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B", "C", "D", "Gone"});
  ProbeNamed("B")->_id = "b";
  ProbeNamed("C")->_id = "c";
  ProbeNamed("D")->_id = "b";
  ProbeNamed("Gone")->_id = "gone";
  Destroy(ProbeNamed("Gone")->gameObject());
  Step();
  struct Case {
    const char* id;
    const char* trace;
    int index;  // after the call; the index before it is 3
  };
  const Case cases[] = {
      {"b", "B>", 1}, {"c", "C>", 2},  {"", "A>", 0},  // the first step without an ID
      {"B", "", 3},                                    // ordinal comparison
      {"x", "", 3},   {"gone", "", 3},                 // the match no longer exists
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    log->Clear();
    seq->_currentEffectIndex = 3;
    seq->PlayEffectWithID(c.id);
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(seq->_currentEffectIndex, c.index);
    const std::string missing =
        *c.trace ? "" : "PlayEffectWithID \"" + std::string(c.id) + "\" not found in sequence Seq\n";
    EXPECT_EQ(Logged(LogLevel::Info), missing);  // logged although the composite's own logs are off
    if (*c.trace == 0) {
      ASSERT_EQ(log->entries().size(), 1u);
      EXPECT_EQ(log->entries()[0].contextId, seq->GetInstanceID());
    }
  }
}

TEST_F(CompositeEffectTest, ShowLogWritesEveryStepStartAndCompletion) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B"});
  seq->_showLog = true;
  seq->Execute();
  ProbeNamed("A")->Complete();
  seq->PlayEffect(ProbeNamed("A"));
  const StepProbe* a = ProbeNamed("A");
  const StepProbe* b = ProbeNamed("B");
  struct Line {
    LogLevel level;
    const char* text;
    const engine::Object* context;
  };
  const Line expected[] = {
      {LogLevel::Info, "Executing effect of type \"StepProbe\" on object \"A\"", a},
      {LogLevel::Warning, "On Executed listener StepProbe on composite Seq", a},
      {LogLevel::Info, "Executing effect of type \"StepProbe\" on object \"B\"", b},
      {LogLevel::Info, "Executing effect of type \"StepProbe\" on object \"A\"", a},
  };
  ASSERT_EQ(log->entries().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log->entries()[i].level, expected[i].level);
    EXPECT_EQ(log->entries()[i].text, expected[i].text);
    EXPECT_EQ(log->entries()[i].contextId, expected[i].context->GetInstanceID());
  }
}

TEST_F(CompositeEffectTest, AnEmptyCompositeCompletesAtOnceEveryTime) {
  CompositeEffect* seq = Sequence("Seq", {});
  TraceDone(seq);
  seq->Execute();
  seq->Execute();
  EXPECT_EQ(Took(), "Seq.done Seq.done");
  EXPECT_EQ(seq->_currentEffectIndex, -1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CompositeEffectTest, StepsDestroyedMidSequence) {
  // A waiting step destroyed before its turn is passed over.
  {
    CompositeEffect* seq = Sequence("Seq", {"A", "B", "C"});
    TraceDone(seq);
    seq->Execute();
    Destroy(ProbeNamed("B")->gameObject());
    Step();
    ProbeNamed("A")->Complete();
    ProbeNamed("C")->Complete();
    EXPECT_EQ(Took(), "A> C> Seq.done");
    EXPECT_EQ(Problems(),
              "CompositeEffect - step 1 of sequence \"Seq\" no longer exists; it is passed over\n");
    Destroy(seq->gameObject());
    Step();
    log->Clear();
  }
  // A step destroyed inside the synchronous tail, by the reaction of the step before it.
  {
    CompositeEffect* seq = Composite("Seq");
    auto* ev = Make("Ev", seq->transform())->AddComponent<EventEffect>();
    StepProbe* b = Probe("B", seq->gameObject(), true);
    Probe("C", seq->gameObject(), true);
    seq->CacheEffectsFromChildren();
    seq->Setup();
    ev->ExecuteEvent.AddListener([b] { engine::DestroyImmediate(b->gameObject()); });
    TraceDone(seq);
    Took();
    seq->Execute();
    EXPECT_EQ(Took(), "C> Seq.done <C");
    EXPECT_EQ(Problems(),
              "CompositeEffect - step 1 of sequence \"Seq\" no longer exists; it is passed over\n");
    Destroy(seq->gameObject());
    Step();
    log->Clear();
  }
  // The running step destroyed: its report never comes and the sequence holds until moved on.
  {
    CompositeEffect* seq = Sequence("Seq", {"A", "B"});
    seq->Execute();
    Destroy(ProbeNamed("A")->gameObject());
    StepFrames(5);
    EXPECT_EQ(Took(), "A>");
    seq->PlayNextEffect();
    EXPECT_EQ(Took(), "B>");
    Destroy(seq->gameObject());
    Step();
  }
  // The composite destroyed while its step runs: the late report reaches nobody.
  {
    CompositeEffect* seq = Composite("Seq");
    StepProbe* a = Probe("Far");
    StepProbe* b = Probe("Farther");
    seq->_sequenceEffectList = {engine::Ref<SequenceEffectBase>(a), engine::Ref<SequenceEffectBase>(b)};
    seq->Setup();
    seq->Execute();
    Destroy(seq->gameObject());
    Step();
    a->Complete();
    EXPECT_EQ(Took(), "Far.setup Farther.setup Far>");
    EXPECT_EQ(b->runs, 0);
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(CompositeEffectTest, AStepThatExecutesItsOwnCompositeStartsTheNextStepTwice) {
  CompositeEffect* seq = Composite("Seq");
  Probe("A", seq->gameObject());
  auto* again = Make("Again", seq->transform())->AddComponent<ExecuteOtherProbe>();
  again->other = engine::Ref<SequenceEffectBase>(seq);
  Probe("C", seq->gameObject());
  seq->CacheEffectsFromChildren();
  seq->Setup();
  TraceDone(seq);
  Took();
  seq->Execute();
  ProbeNamed("A")->Complete();
  // Again's Execute of the composite starts C; Again's own report then starts C once more.
  EXPECT_EQ(Took(), "A> Again> C> C>");
  ProbeNamed("C")->Complete();
  EXPECT_EQ(Took(), "Seq.done");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CompositeEffectTest, ExecuteOnEnableUsesTheStoredListAndRunsBeforeEnableTimeCaching) {
  struct Case {
    const char* name;
    bool execute, cache, setup;
    const char* trace;
    const char* listAfter;
    int warnings;
  };
  const Case cases[] = {
      {"execute", true, false, false, "A.setup A>", "A", 0},
      {"execute then cache", true, true, false, "A.setup A>", "A B", 0},
      {"cache and set up", false, true, true, "A.setup B.setup", "A B", 0},
      {"execute then set up", true, false, true, "A.setup A> A.setup", "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompositeEffect* seq = Composite("Seq");
    StepProbe* a = Probe("A", seq->gameObject());
    Probe("B", seq->gameObject());
    seq->_sequenceEffectList = {engine::Ref<SequenceEffectBase>(a)};  // as stored with the scene
    seq->gameObject()->SetActive(false);
    seq->_executeInEnable = c.execute;
    seq->_cacheInEnable = c.cache;
    seq->_setupInEnable = c.setup;
    log->Clear();
    Took();
    seq->gameObject()->SetActive(true);
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(Steps(seq), c.listAfter);
    EXPECT_EQ(log->Count(LogLevel::Warning), static_cast<std::size_t>(c.warnings));
    if (c.execute) {
      a->Complete();  // one advance, even when set up twice
      EXPECT_EQ(Took(), c.listAfter == std::string("A") ? "" : "B>");
      EXPECT_EQ(seq->_currentEffectIndex, c.listAfter == std::string("A") ? 0 : 1);
    }
    Destroy(seq->gameObject());
    Step();
  }
}

TEST_F(CompositeEffectTest, AStoredIndexBelowTheStartReadsAsBeforeTheFirstStep) {
  CompositeEffect* seq = Sequence("Seq", {"A", "B"});
  seq->_currentEffectIndex = -7;  // as a data file may hold it
  seq->Execute();
  EXPECT_EQ(Took(), "A>");
  EXPECT_EQ(seq->_currentEffectIndex, 0);
}

}  // namespace

namespace {

// A step that only counts its runs and completes inside its own run.
class CountingStep : public SequenceEffectBase {
 public:
  int runs = 0;

 protected:
  void CustomExecute() override {
    ++runs;
    ReportExecuted();
  }
};

class CompositeEffectChainTest : public SequenceTest {};

// Long straight chains of steps that complete at once run to their end in bounded stack; the nesting
// guard stays for sequences that loop back onto themselves (see the jump tests).
TEST_F(CompositeEffectChainTest, LongSynchronousChainsComplete) {
  struct Case {
    int steps;
    bool nested;  // the chain sits in a composite inside another
  };
  const Case cases[] = {{10, false}, {1000, false}, {5000, false}, {2000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    log->Clear();
    CompositeEffect* outer = Composite("Outer");
    CompositeEffect* seq = c.nested ? Composite("Chain", outer->gameObject()) : outer;
    std::vector<CountingStep*> steps;
    for (int i = 0; i < c.steps; ++i)
      steps.push_back(Make("S" + std::to_string(i), seq->transform())->AddComponent<CountingStep>());
    Probe("After", outer->gameObject(), true);
    outer->CacheEffectsFromChildren();
    outer->Setup();
    TraceDone(outer);
    Took();
    outer->Execute();
    int ran = 0;
    for (CountingStep* s : steps) ran += s->runs == 1;
    EXPECT_EQ(ran, c.steps);
    // Short chains complete inside the reports; deep ones after the report of the step before returned.
    EXPECT_EQ(Took(), c.steps < SequenceEffectBase::kChainLoopDepth ? "After> Outer.done <After"
                                                                    : "After> <After Outer.done");
    EXPECT_EQ(Problems(), "");
    EXPECT_EQ(SequenceEffectBase::ExecuteDepth(), 0);
    engine::DestroyImmediate(outer->gameObject());
  }
}

}  // namespace
