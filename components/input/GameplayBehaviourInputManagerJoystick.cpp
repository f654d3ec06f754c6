// The joystick input manager's hooks and lifecycle.
#include "components/input/GameplayBehaviourInputManagerJoystick.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Translates press, move and release hooks into calls on the knob, the root's visibility and
// deflection events. A press places and shows the joystick, moves forward the knob's `DeltaOffset`
// to listeners, and a release reports zero before `OnJoystickReleased`. `Start` records the base
// position that `ResetBasePosition` later restores, so it has to run before a press moves the
// base. The three object references may each be missing, and every use tests for that.
void GameplayBehaviourInputManagerJoystick::Start() {
  GameplayBehaviourInputManagerBase::Start();
  if (JoystickBaseTransform) _joystickBaseTranformInitialPosition = JoystickBaseTransform->position();
}

void GameplayBehaviourInputManagerJoystick::Setup() {
  GameplayBehaviourInputManagerBase::Setup();
  // Collects all the missing names into one message, for example "not set: Joystick JoystickRoot".
  // Set-up continues after the error because the later uses skip missing parts.
  std::string missing;
  if (!Joystick) missing += " Joystick";
  if (!JoystickRoot) missing += " JoystickRoot";
  if (!JoystickBaseTransform) missing += " JoystickBaseTransform";
  if (!missing.empty())
    engine::Log::Error("GameplayBehaviourInputManagerJoystick - not set:" + missing, gameObject());
  ShowRoot(KeepJoystickVisibleInGameplay);
}

void GameplayBehaviourInputManagerJoystick::Stop() {
  GameplayBehaviourInputManagerBase::Stop();
  // Runs whatever `CanUseInput` says, so listeners get a zero deflection even when input is
  // switched off. `Unsetup` does the same, so listeners must accept repeated zeros.
  HideJoystick();
  if (ResetJoystickRootOnTouchEnd) ResetBasePosition();
}

void GameplayBehaviourInputManagerJoystick::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourInputManagerBase::Unsetup(isQuittingGameplay);
  HideJoystick();
  if (ResetJoystickRootOnTouchEnd) ResetBasePosition();
}

// Zero and non-zero deflections both pass through this virtual method, so an override sees every
// report before listeners do.
void GameplayBehaviourInputManagerJoystick::OnJoystickMove(engine::Vector2 moveDelta) {
  OnJoystickDeltaChanged.Invoke(moveDelta);
}

void GameplayBehaviourInputManagerJoystick::HideJoystick() {
  ShowRoot(false);
  // Cleared before the event, so a listener that reads the knob directly also finds zero.
  if (Joystick) Joystick->DeltaOffset = engine::Vector2::zero();
  OnJoystickMove(engine::Vector2::zero());
}

engine::Vector3 GameplayBehaviourInputManagerJoystick::GetBaseTransformPosition() const {
  // A missing base reads as the zero vector, which callers cannot tell from a base that really
  // stands there.
  return JoystickBaseTransform ? JoystickBaseTransform->position() : engine::Vector3::zero();
}

void GameplayBehaviourInputManagerJoystick::SetBaseTransformPosition(engine::Vector3 p, bool isScreenSpace) {
  if (JoystickBaseTransform) JoystickBaseTransform->set_position(p);
}

void GameplayBehaviourInputManagerJoystick::ResetBasePosition() {
  SetBaseTransformPosition(_joystickBaseTranformInitialPosition, true);
}

void GameplayBehaviourInputManagerJoystick::ShowRoot(bool visible) {
  if (JoystickRoot) JoystickRoot->SetActive(visible);
}

void GameplayBehaviourInputManagerJoystick::OnTouchBegan(engine::Vector3 screenSpacePosition) {
  if (!CanUseInput) return;
  if (UseJoystickAnywhereOnScreen) SetBaseTransformPosition(screenSpacePosition, true);
  if (!KeepJoystickVisibleInGameplay) ShowRoot(true);
  // Comes last so that the knob's start is cached with the base already at the press position and
  // the root shown.
  if (Joystick) Joystick->CachePosition();
}

void GameplayBehaviourInputManagerJoystick::OnTouchMoved(engine::Vector3 screenSpacePosition) {
  // An inactive root means the joystick was hidden, perhaps by `HideJoystick` during the press, so
  // the remaining moves of that press are dropped.
  if (!CanUseInput || !JoystickRoot || !JoystickRoot->activeInHierarchy() || !Joystick) return;
  Joystick->CustomDrag(engine::Vector2(screenSpacePosition));
  // A knob dragged exactly back to its centre raises nothing here; zero is reported by a release
  // or by `HideJoystick`.
  if (Joystick->DeltaOffset.sqrMagnitude() > 0.0f) OnJoystickMove(Joystick->DeltaOffset);
}

void GameplayBehaviourInputManagerJoystick::OnTouchEnded(engine::Vector3 screenSpacePosition) {
  if (!CanUseInput) return;
  // Both branches send one zero deflection before `OnJoystickReleased`. The hidden branch leaves
  // the base where the press put it, and the next press or `Stop` may move it.
  if (KeepJoystickVisibleInGameplay) {
    if (Joystick) {
      Joystick->ResetDrag();
      Joystick->DeltaOffset = engine::Vector2::zero();
    }
    OnJoystickMove(engine::Vector2::zero());
    if (ResetJoystickRootOnTouchEnd) ResetBasePosition();
  } else {
    HideJoystick();
  }
  OnJoystickReleased.Invoke();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourInputManagerJoystick) {
  type.Base<GameplayBehaviourInputManagerBase>();
  type.Field("Joystick", &GameplayBehaviourInputManagerJoystick::Joystick);
  type.Field("JoystickRoot", &GameplayBehaviourInputManagerJoystick::JoystickRoot);
  type.Field("JoystickBaseTransform", &GameplayBehaviourInputManagerJoystick::JoystickBaseTransform);
  type.Field("UseJoystickAnywhereOnScreen",
             &GameplayBehaviourInputManagerJoystick::UseJoystickAnywhereOnScreen);
  type.Field("KeepJoystickVisibleInGameplay",
             &GameplayBehaviourInputManagerJoystick::KeepJoystickVisibleInGameplay);
  type.Field("ResetJoystickRootOnTouchEnd",
             &GameplayBehaviourInputManagerJoystick::ResetJoystickRootOnTouchEnd);
  type.Field("CanUseInput", &GameplayBehaviourInputManagerJoystick::CanUseInput);
  type.Method("HideJoystick", &GameplayBehaviourInputManagerJoystick::HideJoystick);
}
