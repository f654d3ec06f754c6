// The pointer poll of the input managers: mouse first, the first touch only when the mouse gives
// nothing, the wait for a release, the interface filter and the hook calls.
#include "components/input/GameplayBehaviourInputManagerBase.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace {

bool EndsPress(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

bool IsPressLive(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
}

}  // namespace

void GameplayBehaviourInputManagerBase::Setup() {
  GameplayBehaviourBaseUpdateable::Setup();
  _canTrackInput = true;
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  if (manager && manager->DidSetupStateComeFromMenu() && gameObject()->activeInHierarchy())
    StartRoutine("SetupCRT", SetupCRT());
}

engine::Routine GameplayBehaviourInputManagerBase::SetupCRT() {
  co_await engine::NextFrame();
  if (ShouldWaitForUpSetup) BeginWaitingForUp();
}

void GameplayBehaviourInputManagerBase::Pause() {
  GameplayBehaviourBaseUpdateable::Pause();
  _canTrackInput = false;
}

void GameplayBehaviourInputManagerBase::Resume() {
  GameplayBehaviourBaseUpdateable::Resume();
  _canTrackInput = true;
  if (ShouldWaitForUpResume) BeginWaitingForUp();
}

void GameplayBehaviourInputManagerBase::Stop() {
  GameplayBehaviourBaseUpdateable::Stop();
  _canTrackInput = false;
}

void GameplayBehaviourInputManagerBase::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  _canTrackInput = false;
}

void GameplayBehaviourInputManagerBase::BeginWaitingForUp() {
  // A pointer that goes up in this very frame still counts: its release is the one to swallow.
  const bool pointerDown = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0) ||
                           engine::Input::GetMouseButtonUp(0) || engine::Input::touchCount() > 0;
  if (pointerDown) _isWaitingForUp = true;
}

bool GameplayBehaviourInputManagerBase::ReadMouse() {
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool held = engine::Input::GetMouseButton(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  bool found = false;
  if (!EndTouchOnPointerOverObjects) {
    if (down) {
      touch.phase = engine::TouchPhase::Began;
    } else if (held) {
      touch.phase = engine::TouchPhase::Moved;
    } else if (up) {
      touch.phase = engine::TouchPhase::Ended;
    } else {
      return false;
    }
    found = true;
  } else {
    // A press ended over the interface stays ended until the button goes down again.
    if (down) {
      touch.phase = engine::TouchPhase::Began;
      found = true;
    } else if (held && IsPressLive(touch.phase)) {
      touch.phase = engine::TouchPhase::Moved;
      found = true;
    }
    if (up && IsPressLive(touch.phase)) {
      touch.phase = engine::TouchPhase::Ended;
      found = true;
    }
    if (!found) return false;
  }
  touch.position = engine::Vector2(engine::Input::mousePosition());
  touch.fingerId = -1;
  return true;
}

bool GameplayBehaviourInputManagerBase::ReadFirstTouch() {
  if (engine::Input::touchCount() == 0) {
    _touchEndedByInterface = kNoFinger;
    return false;
  }
  const engine::Touch first = engine::Input::GetTouch(0);
  if (_touchEndedByInterface != kNoFinger) {
    // The touch ended over the interface gives nothing more; a new press (or another finger) does.
    if (first.fingerId == _touchEndedByInterface && first.phase != engine::TouchPhase::Began) return false;
    _touchEndedByInterface = kNoFinger;
  }
  touch = first;
  return true;
}

void GameplayBehaviourInputManagerBase::IgnoreTouchEndedByInterface(bool fromPlatformTouch) {
  if (fromPlatformTouch) {
    _touchEndedByInterface = touch.fingerId;
  } else if (engine::Input::touchCount() > 0) {
    // The finger that feeds the mouse is also reported as a touch; it must not take over the press.
    _touchEndedByInterface = engine::Input::GetTouch(0).fingerId;
  }
}

bool GameplayBehaviourInputManagerBase::IsPointerOverInterface() const {
  return touch.fingerId < 0 ? engine::EventSystem::IsPointerOverGameObject()
                            : engine::EventSystem::IsPointerOverGameObject(touch.fingerId);
}

void GameplayBehaviourInputManagerBase::CustomUpdate() {
  if (!_canTrackInput) return;
  _hasTouch = ReadMouse();
  const bool fromPlatformTouch = !_hasTouch;
  if (!_hasTouch) _hasTouch = ReadFirstTouch();
  if (!_hasTouch) {
    OnTrackInput(false);
    return;
  }
  const engine::Vector3 position(touch.position);
  // A new press is not yet delivered, whatever happened to the one before.
  if (touch.phase == engine::TouchPhase::Began) _isPressDelivered = false;
  if (_isWaitingForUp) {
    // Everything up to and including the next release (or cancel) is swallowed, except that a
    // press delivered before the wait began (held through a pause) still gets its ended call:
    // otherwise its receiver stays pressed.
    if (EndsPress(touch.phase)) {
      const bool endDelivered = _isPressDelivered;
      _isWaitingForUp = _isPressDelivered = false;
      if (endDelivered) OnTouchEnded(position);
    }
  } else if (!CheckPointerOverObjects || !IsPointerOverInterface()) {
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        _isPressDelivered = true;
        OnTouchBegan(position);
        break;
      case engine::TouchPhase::Moved:
        OnTouchMoved(position);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        _isPressDelivered = false;
        OnTouchEnded(position);
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  } else if (EndTouchOnPointerOverObjects) {
    // Over the interface the press ends here, once: the mouse record stays ended until the next
    // press, a platform touch is ignored until it is lifted and pressed again.
    IgnoreTouchEndedByInterface(fromPlatformTouch);
    touch.phase = engine::TouchPhase::Ended;
    _isPressDelivered = false;
    OnTouchEnded(position);
  } else if (EndsPress(touch.phase) && _isPressDelivered) {
    // A press that began in play and is lifted over the interface still ends.
    _isPressDelivered = false;
    OnTouchEnded(position);
  }
  OnTrackInput(_hasTouch);
}

ENGINE_REGISTER_TYPE(GameplayBehaviourInputManagerBase) {
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("CheckPointerOverObjects", &GameplayBehaviourInputManagerBase::CheckPointerOverObjects);
  type.Field("EndTouchOnPointerOverObjects",
             &GameplayBehaviourInputManagerBase::EndTouchOnPointerOverObjects);
  type.Field("ShouldWaitForUpSetup", &GameplayBehaviourInputManagerBase::ShouldWaitForUpSetup);
  type.Field("ShouldWaitForUpResume", &GameplayBehaviourInputManagerBase::ShouldWaitForUpResume);
  type.Method("PreventWaitingForUp", &GameplayBehaviourInputManagerBase::PreventWaitingForUp);
}
