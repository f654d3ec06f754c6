// The press event of the press-down input manager.
#include "components/input/InputManagerPressDown.h"

#include "engine/reflect/TypeRegistry.h"

void InputManagerPressDown::OnTouchBegan(engine::Vector3 screenSpacePosition) {
  GameplayBehaviourInputManagerBase::OnTouchBegan(screenSpacePosition);
  OnTouch.Invoke(screenSpacePosition);
}

ENGINE_REGISTER_TYPE(InputManagerPressDown) { type.Base<GameplayBehaviourInputManagerBase>(); }
