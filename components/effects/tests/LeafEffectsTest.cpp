// The small steps: the delay in scaled time, the event step, the externally continued step and the
// switch over a list of events, alone and inside a composite.
#include <gtest/gtest.h>

#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/DelayEffect.h"
#include "components/effects/EventEffect.h"
#include "components/effects/ExternallyEnabledEffect.h"
#include "components/effects/SwitchEventEffect.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "engine/object/Destroy.h"
#include "engine/runtime/Time.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::testing::Trace;

class LeafEffectsTest : public SequenceTest {
 protected:
  template <class T>
  T* Effect(const std::string& name, GameObject* parent = nullptr) {
    // `template` is needed because the type of Make's result is looked at inside a template with a
    // dependent argument. A done trace is hooked up on every effect, so a completion shows as
    // "<name>.done".
    T* e = Make(name, parent ? parent->transform() : nullptr)->template AddComponent<T>();
    TraceDone(e);
    return e;
  }
};

// Each row runs the frames that must stay silent, then one more that must complete. At half speed
// nine 0.1 s frames give 0.45 s of scaled time, and the tenth reaches 0.5 s. Zero and negative
// delays still wait for the next frame.
TEST_F(LeafEffectsTest, DelayCompletesAfterItsScaledSeconds) {
  struct Case {
    float delay;
    float timeScale;
    int framesBefore;  // 0.1 s frames that pass without completion
  };
  const Case cases[] = {
      {0.5f, 1.0f, 4},  // done in the fifth frame, when 0.5 s have passed
      {0.5f, 0.5f, 9},  // half speed: twice the frames
      {0.0f, 1.0f, 0},  // the next frame
      {-1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    auto* delay = Effect<DelayEffect>("D");
    delay->_delay = c.delay;
    engine::Time::set_timeScale(c.timeScale);
    delay->Execute();
    StepFrames(c.framesBefore, 0.1f);
    EXPECT_EQ(Took(), "");
    Step(0.1f);
    EXPECT_EQ(Took(), "D.done");
    // Two more seconds show that one execution completes once and does not repeat.
    StepFrames(20, 0.1f);
    EXPECT_EQ(Took(), "");
    // The time scale is global, so it is put back before anything else runs on it.
    engine::Time::set_timeScale(1.0f);
    Destroy(delay->gameObject());
    Step();
  }
}

// The second run starts 0.2 s after the first and does not restart it: they end about 0.3 s and
// 0.5 s after the first start, both within the twelve frames.
TEST_F(LeafEffectsTest, EveryDelayExecutionCompletesOnItsOwn) {
  auto* delay = Effect<DelayEffect>("D");
  delay->_delay = 0.3f;
  delay->Execute();
  StepFrames(2, 0.1f);
  delay->Execute();
  StepFrames(10, 0.1f);
  EXPECT_EQ(Took(), "D.done D.done");
  EXPECT_EQ(delay->runningRoutineCount(), 0u);
}

// The wait cannot start on an inactive object, so the effect logs one error and does not complete
// at once instead. A sequence would stay on this step.
TEST_F(LeafEffectsTest, ADelayOnAnInactiveObjectCannotStartAndNeverCompletes) {
  auto* delay = Effect<DelayEffect>("D");
  delay->gameObject()->SetActive(false);
  delay->Execute();
  StepFrames(100, 0.1f);
  EXPECT_EQ(Took(), "");
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST_F(LeafEffectsTest, EventStepRaisesItsEventThenCompletes) {
  auto* ev = Effect<EventEffect>("E");
  ev->ExecuteEvent.AddListener([] { Trace("event"); });
  ev->Execute();
  EXPECT_EQ(Took(), "event E.done");
}

// Executing the gate only waits. A Continue() made while continuing is forbidden is dropped, not
// stored: after permission returns there is one completion, from the second call.
TEST_F(LeafEffectsTest, ExternallyEnabledStepCompletesOnlyOnAPermittedContinue) {
  CompositeEffect* seq = Composite("Seq");
  auto* gate = Effect<ExternallyEnabledEffect>("Gate", seq->gameObject());
  Probe("After", seq->gameObject());
  seq->CacheEffectsFromChildren();
  seq->Setup();
  Took();

  seq->Execute();
  EXPECT_EQ(Took(), "");
  gate->SetCanContinue(false);
  gate->Continue();
  EXPECT_EQ(Took(), "");
  gate->SetCanContinue(true);
  gate->Continue();
  EXPECT_EQ(Took(), "Gate.done After>");

  // Never executed, it still completes, and the composite goes on after its position.
  seq->ResetToFirstStep();
  // The permission given above still holds. Completion needs no earlier Execute(), and the
  // composite finds the next step from the gate's own position.
  gate->Continue();
  EXPECT_EQ(Took(), "Gate.done After>");
}

// An index outside the list raises no event and logs an error, but the step still completes, so a
// sequence holding it does not get stuck.
TEST_F(LeafEffectsTest, SwitchStepRaisesTheEventAtItsIndexAndCompletes) {
  struct Case {
    int index;
    const char* trace;
    const char* error;
  };
  const Case cases[] = {
      {0, "first S.done", ""},
      {1, "second S.done", ""},
      {2, "S.done",
       "SwitchEventEffect - index 2 is outside the event list (2 events) on \"S\"; no event is raised\n"},
      {-1, "S.done",
       "SwitchEventEffect - index -1 is outside the event list (2 events) on \"S\"; no event is raised\n"},
  };
  auto* sw = Effect<SwitchEventEffect>("S");
  sw->_eventList.resize(2);
  sw->_eventList[0].AddListener([] { Trace("first"); });
  sw->_eventList[1].AddListener([] { Trace("second"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    log->Clear();
    sw->SetIndex(c.index);
    sw->Execute();
    EXPECT_EQ(Took(), c.trace);
    EXPECT_EQ(Problems(), c.error);
  }
}

}  // namespace
