// Pointer position and interface wiring helpers.
#include "core/utilities/InputUtilityZyr.h"

#include "core/utilities/MonoUtilityZyr.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"

// Reads one pointer position from touch or mouse and hooks callbacks onto interface event
// triggers. The pointer-down helpers fetch the component's EventTrigger through MonoUtilityZyr,
// which adds it when absent, and then append an entry, so wiring the same action twice leaves two
// entries on one trigger.
engine::Vector3 CrossMobileInputUtilityZyr::GetFirstMouseTouchPosition() {
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return engine::Vector3(p.x, p.y, 0.0f);
  }
  return engine::Input::mousePosition();
}

void UIUtilityZyr::OnButtonDown(engine::Component* button, std::function<void()> action) {
  engine::EventTrigger* trigger = MonoUtilityZyr::GetOrAddComponent<engine::EventTrigger>(button);
  trigger->Add(engine::EventTriggerType::PointerDown, [action = std::move(action)](engine::BaseEventData*) {
    // Calling an empty std::function throws, so an unset action is skipped when the event fires.
    if (action) action();
  });
}

void UIUtilityZyr::AddTriggerEventPointerDown(engine::Component* b, std::function<void()> callback) {
  AddEventType(MonoUtilityZyr::GetOrAddComponent<engine::EventTrigger>(b), engine::EventTriggerType::PointerDown,
               std::move(callback));
}

void UIUtilityZyr::AddEventType(engine::EventTrigger* t, engine::EventTriggerType type, std::function<void()> callback) {
  t->Add(type, [callback = std::move(callback)](engine::BaseEventData*) {
    if (callback) callback();
  });
}

// The callable's signature picks the overload: a lambda without parameters fits only the other
// one, a lambda taking BaseEventData* only this one.
void UIUtilityZyr::AddEventType(engine::EventTrigger* t, engine::EventTriggerType type,
                                std::function<void(engine::BaseEventData*)> callback) {
  t->Add(type, [callback = std::move(callback)](engine::BaseEventData* data) {
    if (callback) callback(data);
  });
}

void UIUtilityZyr::Switch(engine::Toggle* t) { t->set_isOn(!t->isOn()); }
