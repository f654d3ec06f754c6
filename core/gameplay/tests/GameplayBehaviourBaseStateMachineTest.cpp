// GameplayBehaviourBaseStateMachine with its states: initialisation, entering, next, by ID,
// restarting the same state, stop, unsetup (twice), updates, views, evaluators and a set-up
// that comes before the machine's start.
#include "core/gameplay/GameplayBehaviourBaseStateMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "core/gameplay/GameplayBehaviourBaseStateNextEvaluator.h"
#include "core/gameplay/GameplayBehaviourBaseStateWinEvaluator.h"
#include "core/gameplay/GameplayBehaviourBaseStateWithView.h"
#include "core/testing/GameSceneTest.h"
#include "core/views/ViewBase.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// A state that traces its hooks and lifecycle calls as "<ID>.<Call>".
class TracedState : public GameplayBehaviourBaseState {
 public:
  void Initialize() override { Trace(ID + ".Init"); }
  void Show() override { Trace(ID + ".Show"); }
  void Hide() override { Trace(ID + ".Hide"); }
  // Traces before calling the base, here and in the overrides below, so that hooks set off by the
  // base call come after this entry in the trace.
  void Setup() override {
    Trace(ID + ".Setup");
    GameplayBehaviourBaseState::Setup();
  }
  void Pause() override {
    Trace(ID + ".Pause");
    GameplayBehaviourBaseState::Pause();
  }
  void Stop() override {
    Trace(ID + ".Stop");
    GameplayBehaviourBaseState::Stop();
  }
  void Unsetup(bool q) override {
    Trace(ID + ".Unsetup");
    GameplayBehaviourBaseState::Unsetup(q);
  }
};

// A child that counts its updates.
class CountingChild : public GameplayBehaviourBaseUpdateable {
 public:
  int updates = 0;
  void CustomUpdate() override { ++updates; }
};

// A view that traces its three calls.
class TracedView : public ViewBase {
 public:
  void Initialize() override { Trace("view.Init"); }
  void Show() override { Trace("view.Show"); }
  void Hide() override { Trace("view.Hide"); }
};

// An empty reference reads as "-", which gives "changed:-" when the machine is left without a
// state.
std::string Id(const engine::Ref<GameplayBehaviourBaseState>& s) { return s ? s->ID : "-"; }

// Builds a machine with the states A, B and C, listed in that order, and A as the initial one. No
// frame has run when a test begins, so each test decides whether the machine's start or its set-up
// comes first.
class GameplayBehaviourBaseStateMachineTest : public engine::testing::EngineTest {
 protected:
  GameplayBehaviourBaseStateMachine* machine = nullptr;
  TracedState* a = nullptr;
  TracedState* b = nullptr;
  TracedState* c = nullptr;

  void SetUp() override {
    machine = Make("Machine")->AddComponent<GameplayBehaviourBaseStateMachine>();
    a = AddState("A");
    b = AddState("B");
    c = AddState("C");
    machine->InitialState = a;
    // Puts the event into the same trace as the state hooks, so the expected texts also fix its
    // place: after the new state's Setup and Show.
    machine->OnStateChanged.AddListener(
        [](engine::Ref<GameplayBehaviourBaseState> s) { Trace("changed:" + Id(s)); },
        ListenerKey::Address(this));
  }
  // The order of the calls matters: it is the order in StateList, which ChangeToNextState follows.
  TracedState* AddState(const std::string& id) {
    auto* s = Make(id, machine->transform())->AddComponent<TracedState>();
    s->ID = id;
    machine->StateList.push_back(engine::Ref<GameplayBehaviourBaseState>(s));
    return s;
  }
  // Starts the machine (its first frame) and sets it up; clears the trace.
  void StartAndSetUp() {
    Step();
    machine->Setup();
    TraceText(true);
  }
};

TEST_F(GameplayBehaviourBaseStateMachineTest, StartInitialisesEveryStateAndSetupEntersTheInitialState) {
  Step();
  // The start initialises the states in list order but enters none; that waits for Setup.
  EXPECT_EQ(TraceText(true), "A.Init B.Init C.Init");
  EXPECT_EQ(b->MyStateMachine, engine::Ref<GameplayBehaviourBaseStateMachine>(machine));
  machine->Setup();
  EXPECT_EQ(TraceText(), "A.Setup A.Show changed:A");
  EXPECT_EQ(Id(machine->CurrentState), "A");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, ChangesEndTheCurrentStateAndStartTheNext) {
  StartAndSetUp();
  machine->ChangeToNextState();
  // A is hidden twice: once by the change itself before it stops the state, and once as a result
  // of Stop, which gives "A.Stop A.Hide" on its own as well.
  EXPECT_EQ(TraceText(true), "A.Hide A.Stop A.Hide B.Setup B.Show changed:B");
  machine->ChangeToStateWithID("A");
  EXPECT_EQ(TraceText(true), "B.Hide B.Stop B.Hide A.Setup A.Show changed:A");
  machine->ChangeToStateWithID("C");
  // Drops the entries of the move to C, so that the empty trace below speaks for the last call
  // alone. The list does not wrap round: C stays current, with no event and no error.
  TraceText(true);
  machine->ChangeToNextState();  // C is the last state
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Id(machine->CurrentState), "C");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, UnknownIdIsReportedAndNothingChanges) {
  StartAndSetUp();
  // The lookup fails before the current state is touched, so A gets no Hide or Stop.
  machine->ChangeToStateWithID("Missing");
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Id(machine->CurrentState), "A");
  EXPECT_EQ(Problems(), "GameplayBehaviourBaseStateMachine - state with id = \"Missing\" not found\n");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, SameStateIsReportedAndRestarted) {
  StartAndSetUp();
  // The error does not end the call: A goes through the full leaving and entering, and the event
  // fires as for any other change.
  machine->ChangeToState(engine::Ref<GameplayBehaviourBaseState>(a));
  EXPECT_EQ(TraceText(), "A.Hide A.Stop A.Hide A.Setup A.Show changed:A");
  EXPECT_EQ(Problems(), "GameplayBehaviourBaseStateMachine - Changing to the same state \"A\"\n");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, NextWithoutAListedCurrentStateEntersTheFirst) {
  Step();
  TraceText(true);
  // There is nothing to leave, so the trace holds no Hide or Stop before A is set up.
  machine->ChangeToNextState();  // no current state
  EXPECT_EQ(TraceText(true), "A.Setup A.Show changed:A");
  auto* outsider = Make("Outsider")->AddComponent<TracedState>();
  outsider->ID = "X";
  // ChangeToState accepts a state that was never put in StateList. From position -1 the next one
  // is 0, so the following call enters A.
  machine->ChangeToState(engine::Ref<GameplayBehaviourBaseState>(outsider));
  TraceText(true);
  machine->ChangeToNextState();  // a state not in the list counts as position -1
  EXPECT_EQ(TraceText(), "X.Hide X.Stop X.Hide A.Setup A.Show changed:A");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, NextOnAnEmptyListIsReported) {
  // Emptied before any frame has run; the call reports the empty list even though the machine has
  // not started.
  machine->StateList.clear();
  machine->ChangeToNextState();
  EXPECT_FALSE(machine->CurrentState);
  EXPECT_EQ(Problems(), "GameplayBehaviourBaseStateMachine - ChangeToNextState() with an empty StateList\n");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, PauseAndStopReachTheCurrentStateOnly) {
  StartAndSetUp();
  machine->Pause();
  EXPECT_EQ(TraceText(true), "A.Pause");
  machine->Stop();
  EXPECT_EQ(TraceText(true), "A.Stop A.Hide");
  // Stop ends the machine's own updating but keeps A as the current state and raises no change
  // event; it takes Unsetup to clear it.
  EXPECT_FALSE(machine->IsUpdatingInGameplay());
  EXPECT_EQ(Id(machine->CurrentState), "A");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, UnsetupUnsetsEveryStateAndLeavesNoneTwice) {
  StartAndSetUp();
  machine->ChangeToNextState();
  TraceText(true);
  machine->Unsetup(false);
  // Two passes in one trace: first each listed state gets its Unsetup, current or not, then B is
  // left as in an ordinary change, with Hide, Stop and Hide.
  EXPECT_EQ(TraceText(true),
            "A.Unsetup A.Hide B.Unsetup B.Hide C.Unsetup C.Hide B.Hide B.Stop B.Hide changed:-");
  EXPECT_FALSE(machine->CurrentState);
  machine->Unsetup(false);
  // With no current state the leaving part is missing, but the listed states are unset again and
  // the change event still fires.
  EXPECT_EQ(TraceText(), "A.Unsetup A.Hide B.Unsetup B.Hide C.Unsetup C.Hide changed:-");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, EverySetupReentersTheInitialState) {
  StartAndSetUp();
  // Moves to B first, so that entering A below shows that Setup does not resume where the machine
  // was.
  machine->ChangeToNextState();
  machine->Unsetup(false);
  TraceText(true);
  machine->Setup();
  EXPECT_EQ(TraceText(), "A.Setup A.Show changed:A");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, MachineUpdatesTheCurrentStatesChildren) {
  auto* childA = Make("ChildA")->AddComponent<CountingChild>();
  // Own updates are off for both children, so each count comes from the machine's updates alone.
  childA->IsSelfUpdating = false;
  a->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBaseUpdateable>(childA));
  auto* childB = Make("ChildB")->AddComponent<CountingChild>();
  childB->IsSelfUpdating = false;
  b->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBaseUpdateable>(childB));
  StartAndSetUp();
  StepFrames(2);
  EXPECT_EQ(childA->updates, 2);
  machine->ChangeToNextState();
  StepFrames(3);
  // The three frames after the change go to B's child only: A's stays at 2 and B's reaches 3. The
  // pause below then holds it at 3.
  EXPECT_EQ(childA->updates, 2);
  EXPECT_EQ(childB->updates, 3);
  machine->Pause();
  Step();
  EXPECT_EQ(childB->updates, 3);
}

TEST_F(GameplayBehaviourBaseStateMachineTest, SetupBeforeItsStartInitialisesTheStatesOnce) {
  machine->DisableInPause = true;
  // Setup has to initialise the states itself here, since entering A needs that done. The later
  // Step runs the start, which must neither repeat the Init calls nor, with DisableInPause on,
  // disable a machine already set up.
  machine->Setup();  // its object was activated inside the state change that sets it up
  Step();
  EXPECT_EQ(TraceText(), "A.Init B.Init C.Init A.Setup A.Show changed:A");
  EXPECT_TRUE(machine->enabled());
  EXPECT_EQ(a->MyStateMachine, engine::Ref<GameplayBehaviourBaseStateMachine>(machine));
}

TEST_F(GameplayBehaviourBaseStateMachineTest, StateWithViewHidesAndPreparesItsViewThenShowsItWhileLive) {
  auto* state = Make("Viewed", machine->transform())->AddComponent<GameplayBehaviourBaseStateWithView>();
  state->ID = "V";
  state->View = Make("View")->AddComponent<TracedView>();
  // Replaces the list built in SetUp, so A, B and C are not initialised and the trace holds the
  // view's calls only.
  machine->StateList = {engine::Ref<GameplayBehaviourBaseState>(state)};
  machine->InitialState = state;
  Step();
  // The view is hidden before it is initialised, and stays so until the state is entered.
  EXPECT_EQ(TraceText(true), "view.Hide view.Init");
  machine->Setup();
  EXPECT_EQ(TraceText(true), "view.Show changed:V");
  machine->Unsetup(false);
  // Its own unsetup hides, then the end of the current state hides twice more.
  EXPECT_EQ(TraceText(), "view.Hide view.Hide view.Hide changed:-");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, StateWithoutViewRunsAndReportsTheMissingView) {
  auto* state = Make("Viewless", machine->transform())->AddComponent<GameplayBehaviourBaseStateWithView>();
  state->ID = "V";
  // A remains as the second state, so that leaving the viewless state is tested too. Entering and
  // leaving it give one error in all.
  machine->StateList = {engine::Ref<GameplayBehaviourBaseState>(state),
                        engine::Ref<GameplayBehaviourBaseState>(a)};
  machine->InitialState = state;
  Step();
  machine->Setup();
  machine->ChangeToNextState();
  EXPECT_EQ(TraceText(), "A.Init changed:V A.Setup A.Show changed:A");
  EXPECT_EQ(Problems(), "GameplayBehaviourBaseStateWithView - View is not set on state \"V\"\n");
}

TEST_F(GameplayBehaviourBaseStateMachineTest, NextEvaluatorMovesTheStatesMachineOn) {
  auto* evaluator = Make("Evaluator")->AddComponent<GameplayBehaviourBaseStateNextEvaluator>();
  a->NextEvaluator = evaluator;
  StartAndSetUp();
  // The evaluator is handed only the state; the effect shows in the machine that lists it, which
  // moves from A to B.
  a->NextEvaluator->EvaluateState(engine::Ref<GameplayBehaviourBaseState>(a));
  EXPECT_EQ(Id(machine->CurrentState), "B");
}

// Needs the game's own state flow in a loaded scene, which the machine's fixture does not provide.
class GameplayBehaviourBaseStateWinEvaluatorTest : public core_testing::GameSceneTest {};

TEST_F(GameplayBehaviourBaseStateWinEvaluatorTest, WinsTheLevelOnlyDuringGameplay) {
  traceEvents = false;
  initialState = "GameStateMenu";
  Load();
  auto* evaluator = Make("Win")->AddComponent<GameplayBehaviourBaseStateWinEvaluator>();
  auto* state = Make("S")->AddComponent<TracedState>();
  evaluator->EvaluateState(engine::Ref<GameplayBehaviourBaseState>(state));
  EXPECT_EQ(Current(), "Menu");  // ignored outside Gameplay
  // Takes the game out of the menu without stepping a frame, so the same evaluator call now wins
  // the level.
  manager->GoToSetup();
  evaluator->EvaluateState(engine::Ref<GameplayBehaviourBaseState>(state));
  EXPECT_EQ(Current(), "LevelWon");
}

}  // namespace
