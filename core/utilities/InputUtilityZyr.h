// Pointer and interface helpers: the first touch or the mouse, event-trigger wiring and toggle switching.
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class BaseEventData;
class Component;
class Toggle;
}  // namespace engine

/// Pointer position across touch and mouse.
class CrossMobileInputUtilityZyr {
 public:
  /// The first touch's screen position (z = 0) while a touch is down, else the mouse position.
  static engine::Vector3 GetFirstMouseTouchPosition();
};

/// Interface wiring helpers; entries they add are never removed by them.
class UIUtilityZyr {
 public:
  /// Adds a pointer-down entry invoking `action` to the button's event trigger (added when missing).
  static void OnButtonDown(engine::Component* button, std::function<void()> action);
  /// The same through `AddEventType`.
  static void AddTriggerEventPointerDown(engine::Component* b, std::function<void()> callback);
  /// Adds an entry of `type` to the trigger that runs `callback`.
  static void AddEventType(engine::EventTrigger* t, engine::EventTriggerType type, std::function<void()> callback);
  /// Adds an entry of `type` to the trigger that passes the event data to `callback`.
  static void AddEventType(engine::EventTrigger* t, engine::EventTriggerType type,
                           std::function<void(engine::BaseEventData*)> callback);
  /// Flips the toggle through its setter, so its change notification fires.
  static void Switch(engine::Toggle* t);
};
