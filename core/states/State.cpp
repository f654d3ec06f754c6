// A state's start, end and one-frame-later event, its ID and its designer command.
#include "core/states/State.h"

#include "core/base/TypeNames.h"
#include "core/states/StateMachine.h"
#include "engine/reflect/TypeRegistry.h"

// Supplies the default behaviour of a state, driven by its machine: `Initialize` at registration,
// then `OnStateStart` and `OnStateEnd` at each change. An override that skips the base versions
// loses the shown object and the designer events.
std::string State::ID() const { return _id.empty() ? TypeNames::OfObject(this) : _id; }

void State::Initialize(StateMachine* stateMachine) {
  _myStateMachine = stateMachine;
  CustomInitialize();
}

void State::OnStateStart(engine::Ref<State> lastState) {
  // Shown before the event, so reactions to `OnStart` find the object active.
  if (ObjectToActivate) ObjectToActivate->SetActive(true);
  OnStart.Invoke();
  StartRoutine(FrameAfterStartCRT());
}

void State::OnStateEnd(engine::Ref<State> nextState) {
  if (ObjectToActivate) ObjectToActivate->SetActive(false);
  OnEnd.Invoke();
}

// Needs `Initialize` to have run, since that sets the machine; the machine decides whether the
// change takes place.
void State::ChangeToThisState() { _myStateMachine->ChangeState(engine::Ref<State>(this)); }

engine::Routine State::FrameAfterStartCRT() {
  co_await engine::NextFrame();
  OnFrameAfterStart.Invoke();
}

ENGINE_REGISTER_TYPE(State) {
  type.Base<engine::Behaviour>();
  type.Field("_id", &State::_id);
  type.Field("ObjectToActivate", &State::ObjectToActivate);
  type.Field("OnStart", &State::OnStart);
  type.Field("OnFrameAfterStart", &State::OnFrameAfterStart);
  type.Field("OnEnd", &State::OnEnd);
  type.Method("ChangeToThisState", &State::ChangeToThisState);
}
