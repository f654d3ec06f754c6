// What the event system hands to the components it notifies: the kind of event, the
// pointer's state and what the pointer is over.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Camera;
class Graphic;

/// Kinds of interface events, as event trigger entries name them (stored numbers).
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

/// Pointer buttons the event data names (the routed pointer is the primary one).
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

/// What the pointer hit: the graphic's object and where.
struct RaycastResult {
  /// The hit graphic's object (empty when nothing was hit).
  Ref<GameObject> gameObject;
  /// The hit graphic.
  Ref<Graphic> graphic;
  /// The hit point in world space (screen pixels with z for overlay canvases).
  Vector3 worldPosition;
  /// The screen point that was tested, pixels from the bottom left.
  Vector2 screenPosition;
  /// Sorting order of the canvas the graphic sorts by.
  int sortingOrder = 0;
  /// True when something was hit.
  bool isValid() const { return static_cast<bool>(gameObject); }
};

/// Data of every interface event.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  /// Marks the event as handled (handlers further on may look at it).
  void Use() { used = true; }
  /// Set by `Use`; cleared when the event system reuses the data.
  bool used = false;
  /// The selected object when the event was sent.
  Ref<GameObject> selectedObject;
};

/// The pointer's state for pointer events. One record per pointer, kept across frames.
class PointerEventData : public BaseEventData {
 public:
  /// −1 for the primary pointer (the mouse, fed by the first touch).
  int pointerId = -1;
  /// Current position, screen pixels from the bottom left.
  Vector2 position;
  /// Pixels moved since the previous frame.
  Vector2 delta;
  /// Where the press happened.
  Vector2 pressPosition;
  /// The button this event is about.
  InputButton button = InputButton::Left;
  /// The object under the pointer (the hit graphic's object).
  Ref<GameObject> pointerEnter;
  /// The object that received the press (or the click handler when nothing took the press).
  Ref<GameObject> pointerPress;
  /// The object hit at the press, whether or not it handled it.
  Ref<GameObject> rawPointerPress;
  /// The object that receives the drag events of this press.
  Ref<GameObject> pointerDrag;
  /// What the pointer is over now.
  RaycastResult pointerCurrentRaycast;
  /// What the pointer was over at the press.
  RaycastResult pointerPressRaycast;
  /// True once a drag began for this press.
  bool dragging = false;
  /// False once the press can no longer become a click (a drag took it).
  bool eligibleForClick = false;
  /// Unscaled time of the last click, seconds.
  float clickTime = 0.0f;
  /// Clicks in a row on the same object (1 for a single click).
  int clickCount = 0;
  /// Camera that turned the screen point into the hit canvas's space (null for overlay canvases).
  Camera* enterEventCamera() const;
  /// The same for the press.
  Camera* pressEventCamera() const;
  /// True while the pointer moved this frame.
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::EventTriggerType, "EventTriggerType")
ENGINE_ENUM_NAME(engine::InputButton, "InputButton")
