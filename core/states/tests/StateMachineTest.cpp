// StateMachine and State: registration and lookups, the change order, nested changes, the
// one-frame-later event, the shown object, updates, duplicates and the change to no state.
#include "core/states/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/states/GameStates.h"
#include "core/testing/GameSceneTest.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using core_testing::Short;
using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

// A state that traces its callbacks.
class TracedState : public State {
 public:
  // Registration calls this hook, so an "init:" entry shows that the machine accepted the state,
  // whether or not it is entered later.
  void CustomInitialize() override { Trace("init:" + ID()); }
  // The trace entry comes before the base call because the base raises the state's own events.
  // That puts "start:" ahead of "A.OnStart" in the expected texts, and "end:" ahead of "A.OnEnd"
  // in the same way.
  void OnStateStart(engine::Ref<State> last) override {
    Trace("start:" + ID() + "<" + Short(last));
    State::OnStateStart(last);
  }
  void OnStateEnd(engine::Ref<State> next) override {
    Trace("end:" + ID() + ">" + Short(next));
    State::OnStateEnd(next);
  }
  void OnStateUpdate(float t) override {
    // Seconds become whole milliseconds by truncation, so 0.5 prints as 500 and the expected texts
    // need no decimals.
    Trace("update:" + ID() + ":" + std::to_string(static_cast<int>(t * 1000)));
  }
};
// The machine registers by exact type, so three states in one machine need three distinct types,
// even with empty bodies.
class StateA : public TracedState {};
class StateB : public TracedState {};
class StateC : public TracedState {};

}  // namespace

ENGINE_REGISTER_TYPE(TracedState) { type.Base<State>(); }
ENGINE_REGISTER_TYPE(StateA) { type.Base<TracedState>(); }
ENGINE_REGISTER_TYPE(StateB) { type.Base<TracedState>(); }
ENGINE_REGISTER_TYPE(StateC) { type.Base<TracedState>(); }

namespace {

// SetUp builds a machine with A, B and C listed but does not call Initialize. Each test first sets
// IDs, the initial state and listeners, then initializes the machine itself.
class StateMachineTest : public engine::testing::EngineTest {
 protected:
  StateMachine* machine = nullptr;
  StateA* a = nullptr;
  StateB* b = nullptr;
  StateC* c = nullptr;

  void SetUp() override {
    engine::GameObject* root = Make("Machine");
    machine = root->AddComponent<StateMachine>();
    a = Add<StateA>(root, "A");
    b = Add<StateB>(root, "B");
    c = Add<StateC>(root, "C");
  }
  // This only appends to `States`. The state becomes reachable by type or ID when Initialize
  // registers the list, so extra states have to be added before that call.
  template <class T>
  T* Add(engine::GameObject* root, const std::string& name) {
    auto* s = Make(name, root->transform())->AddComponent<T>();
    machine->States.push_back(engine::Ref<State>(s));
    return s;
  }
  // The two tags give the listeners different keys under one address. Listeners run in the order
  // they were added, so one added before this call traces ahead of "changed:".
  void TraceEvents() {
    machine->OnStateChanged.AddListener(
        [](engine::Ref<State> l, engine::Ref<State> n) { Trace("changed:" + Short(l) + ">" + Short(n)); },
        ListenerKey::Address(this, 1));
    machine->OnPostStateChanged.AddListener(
        [](engine::Ref<State> l, engine::Ref<State> n) { Trace("post:" + Short(l) + ">" + Short(n)); },
        ListenerKey::Address(this, 2));
  }
};

// All three "init:" entries precede the first "start:", so a state being entered can count on its
// siblings being registered. A prints its designer ID, while B and C have none and fall back to
// their type names. B is second in the list, which shows that `InitialState` decides the entry and
// not the list position.
TEST_F(StateMachineTest, InitializeRegistersInListOrderAndEntersTheInitialState) {
  a->_id = "First";
  machine->InitialState = b;
  TraceEvents();
  machine->Initialize();
  EXPECT_EQ(TraceText(true),
            "init:First init:StateB init:StateC start:StateB<- changed:->StateB post:->StateB");
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(b));
  EXPECT_EQ(b->_myStateMachine, engine::Ref<StateMachine>(machine));
}

TEST_F(StateMachineTest, NoInitialStateOrResetSwitchedOffEntersNothing) {
  machine->Initialize();
  EXPECT_FALSE(machine->CurrentState);
  machine->InitialState = a;
  machine->ResetToInitialStateInInitialize = false;
  machine->Initialize();
  EXPECT_FALSE(machine->CurrentState);
  // The switch governs Initialize alone; an explicit reset enters A even while it is off.
  machine->ResetToInitialState();
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(a));
}

// `change` is a plain function pointer, so the lambdas in the table cannot capture and get the
// machine as an argument.
struct LookupCase {
  const char* what;
  void (*change)(StateMachine&);
  const char* expectedState;  // short name of the state after the call
  const char* expectedError;  // "" for none
};

// Each case starts in A, so an expected "StateA" means that the lookup failed and left the current
// state alone.
const LookupCase kLookups[] = {
    {"by type name as ID", [](StateMachine& m) { m.ChangeState(std::string("StateB")); }, "StateB", ""},
    {"by designer ID", [](StateMachine& m) { m.ChangeState(std::string("Custom")); }, "StateC", ""},
    {"type name of a state with a designer ID is no ID",
     [](StateMachine& m) { m.ChangeState(std::string("StateC")); }, "StateA", "No State with ID \"StateC\""},
    {"by exact type", [](StateMachine& m) { m.ChangeState<StateB>(); }, "StateB", ""},
    {"unknown type", [](StateMachine& m) { m.ChangeState<GameStatePaused>(); }, "StateA",
     "No State of type GameStatePaused"},
    {"base type is not an exact type", [](StateMachine& m) { m.ChangeState<State>(); }, "StateA",
     "No State of type State"},
};

TEST_F(StateMachineTest, LookupsByIdAndExactType) {
  // The ID must be set before Initialize, which files C under "Custom". Looking up "StateC" then
  // finds nothing, although a state of that type exists.
  c->_id = "Custom";
  machine->InitialState = a;
  machine->Initialize();
  for (const LookupCase& k : kLookups) {
    SCOPED_TRACE(k.what);
    // After a failed lookup, and on the first pass, A is already current and this call logs the
    // discard warning. Clearing the log afterwards leaves only what the case itself logs.
    machine->ChangeState(engine::Ref<State>(a));
    log->Clear();
    k.change(*machine);
    EXPECT_EQ(Short(machine->CurrentState), k.expectedState);
    EXPECT_EQ(log->Texts(LogLevel::Error), std::string(k.expectedError).empty()
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{k.expectedError});
  }
  EXPECT_EQ(machine->GetState<StateC>(), engine::Ref<StateC>(c));
  EXPECT_FALSE(machine->GetState<GameStateMenu>());
}

TEST_F(StateMachineTest, ChangeOrderIsEndStartThenTheTwoEvents) {
  machine->InitialState = a;
  machine->Initialize();
  TraceEvents();
  // Reading with true also empties the trace, which drops the entries of the initial change before
  // the change under test.
  TraceText(true);
  machine->ChangeState(engine::Ref<State>(b));
  EXPECT_EQ(TraceText(true),
            "end:StateA>StateB start:StateB<StateA changed:StateA>StateB post:StateA>StateB");
  EXPECT_EQ(machine->LastState, engine::Ref<State>(a));
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateIsDiscardedWithAWarning) {
  auto* root = Make("Game");
  // This state sits under another root object; being in `States` is what makes it reachable, not
  // its place in the hierarchy.
  auto* gm = Make("GS Gameplay", root->transform())->AddComponent<GameStateGameplay>();
  machine->States.push_back(engine::Ref<State>(gm));
  machine->InitialState = gm;
  machine->Initialize();
  TraceEvents();
  TraceText(true);
  log->Clear();
  machine->ChangeState<GameStateGameplay>();
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"Discarded attempt to change to the same state: GameStateGameplay"});
  // Both absent: nothing at all.
  StateMachine* empty = Make("Empty")->AddComponent<StateMachine>();
  log->Clear();
  empty->ChangeState(nullptr);
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

// The order of the listeners matters here. "first" runs before the tracing listener and moves on
// to C while the A>B raise is still under way. The inner change completes with both its events,
// then the outer raise resumes and "changed" still gets A>B. The outer post begins only now and
// reads the fields, so B>C is posted twice and A>B not at all.
TEST_F(StateMachineTest, NestedChangeKeepsTheOuterPairForLaterListenersAndGivesPostTheInnerPair) {
  machine->InitialState = a;
  machine->Initialize();
  TraceText(true);
  machine->OnStateChanged.AddListener(
      [this](engine::Ref<State> l, engine::Ref<State> n) {
        Trace("first:" + Short(l) + ">" + Short(n));
        // Without this test on `n`, the inner raise would ask for C again while C is already
        // current.
        if (n == engine::Ref<State>(b)) machine->ChangeState(engine::Ref<State>(c));
      },
      ListenerKey::Address(this, 10));
  TraceEvents();
  machine->ChangeState(engine::Ref<State>(b));
  EXPECT_EQ(
      TraceText(true),
      "end:StateA>StateB start:StateB<StateA first:StateA>StateB "
      "end:StateB>StateC start:StateC<StateB first:StateB>StateC changed:StateB>StateC post:StateB>StateC "
      "changed:StateA>StateB post:StateB>StateC");
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(c));
}

TEST_F(StateMachineTest, FrameAfterStartIsRaisedOneFrameLaterEvenWhenTheStateWasLeft) {
  machine->InitialState = a;
  machine->Initialize();
  a->OnStart.AddListener([] { Trace("A.OnStart"); });
  a->OnEnd.AddListener([] { Trace("A.OnEnd"); });
  a->OnFrameAfterStart.AddListener([] { Trace("A.OnFrameAfterStart"); });
  // A was entered before its listeners were added, but its delayed event is still pending. This
  // step lets it fire so that it cannot be mistaken for the one tested below.
  Step();  // the initial start's frame-after event
  TraceText(true);
  machine->ChangeState(engine::Ref<State>(b));
  machine->ChangeState(engine::Ref<State>(a));
  machine->ChangeState(engine::Ref<State>(b));
  EXPECT_EQ(TraceText(true),
            "end:StateA>StateB A.OnEnd start:StateB<StateA end:StateB>StateA start:StateA<StateB A.OnStart "
            "end:StateA>StateB A.OnEnd start:StateB<StateA");
  // A was entered and left again within the same frame, yet its delayed event still comes, ahead
  // of the update that goes to B. The next step shows that it fires once.
  Step();
  EXPECT_EQ(TraceText(true), "A.OnFrameAfterStart update:StateB:16");
  Step();
  EXPECT_EQ(TraceText(true), "update:StateB:16");
}

TEST_F(StateMachineTest, ObjectToActivateFollowsTheStateButNotRegistration) {
  engine::GameObject* shown = Make("Shown");
  a->ObjectToActivate = shown;
  // There is no initial state, so this call only registers A, and its object must stay active.
  // Leaving A is what hides it.
  machine->Initialize();
  EXPECT_TRUE(shown->activeSelf());
  machine->ChangeState(engine::Ref<State>(a));
  EXPECT_TRUE(shown->activeSelf());
  machine->ChangeState(engine::Ref<State>(b));
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(StateMachineTest, UpdatesFollowTheSwitchAndTheScaledClock) {
  machine->InitialState = a;
  machine->Initialize();
  TraceText(true);
  // A stopped clock does not stop the calls: the state is still updated, with t = 0.
  engine::Time::set_timeScale(0.0f);
  Step(0.02f);
  EXPECT_EQ(TraceText(true), "update:StateA:0");
  engine::Time::set_timeScale(1.0f);
  machine->UpdateMachineInMonoUpdate = false;
  Step(0.02f);
  EXPECT_EQ(TraceText(true), "");
  // The switch only cuts the link to the component's own update; a direct call still reaches the
  // state.
  machine->MachineUpdate(0.5f);
  EXPECT_EQ(TraceText(true), "update:StateA:500");
}

TEST_F(StateMachineTest, DuplicateTypeOrIdIsRefusedAndTheRestStillRegister) {
  engine::GameObject* root = machine->gameObject();
  auto* secondA = Add<StateA>(root, "A2");
  // The type is new to the machine but the ID is B's, so this state is refused on the ID alone.
  auto* clashing = Add<GameStateMenu>(root, "Clash");
  clashing->_id = "StateB";
  auto* after = Add<GameStateSetup>(root, "After");
  machine->InitialState = after;
  machine->Initialize();
  EXPECT_EQ(log->Texts(LogLevel::Error),
            (std::vector<std::string>{"StateMachine: refused a second State of type StateA",
                                      "StateMachine: refused a second State with ID \"StateB\""}));
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(after));
  EXPECT_FALSE(secondA->_myStateMachine);
  // The first state registered keeps its type and its ID, so both lookups lead to the original A
  // and B.
  machine->ChangeState<StateA>();
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(a));
  machine->ChangeState(std::string("StateB"));
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(b));
}

TEST_F(StateMachineTest, ChangeToNoStateEndsTheCurrentAndRaisesBothEvents) {
  machine->InitialState = a;
  machine->Initialize();
  TraceEvents();
  TraceText(true);
  // With `InitialState` empty, the reset becomes a change to no state: A ends, nothing starts, and
  // both events still carry A as the last state.
  machine->InitialState = nullptr;
  machine->ResetToInitialState();
  EXPECT_EQ(TraceText(true), "end:StateA>- changed:StateA>- post:StateA>-");
  EXPECT_FALSE(machine->CurrentState);
  EXPECT_EQ(machine->LastState, engine::Ref<State>(a));
  // A destroyed state counts as none.
  machine->ChangeState(engine::Ref<State>(b));
  // The reference is taken before the object is destroyed, so it keeps its identity. `Short` would
  // print "dead" for it; the expected "-" shows that the state and the listeners receive an empty
  // reference instead.
  engine::Ref<State> dead(c);
  engine::DestroyImmediate(c->gameObject());
  TraceText(true);
  machine->ChangeState(dead);
  EXPECT_EQ(TraceText(true), "end:StateB>- changed:StateB>- post:StateB>-");
}

TEST_F(StateMachineTest, ChangeToThisStateUsesTheRegisteringMachine) {
  machine->InitialState = a;
  machine->Initialize();
  // C finds its machine through `_myStateMachine`, which registration fills in, so Initialize has
  // to run first.
  c->ChangeToThisState();
  EXPECT_EQ(machine->CurrentState, engine::Ref<State>(c));
}

}  // namespace
