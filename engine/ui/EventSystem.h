// The event system: routes the primary pointer (the mouse, fed by the first touch) to the
// topmost interface graphic under it and sends the pointer, drag and selection events.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventData.h"

namespace engine {

/// Switches interface input on: while an enabled event system is in a loaded scene, the pass at
/// the start of step 6 of every frame routes the pointer. The routing state lives in the runtime,
/// so any enabled event system (the first enabled one is `current`) drives the same pointer.
class EventSystem : public Behaviour {
 public:
  /// The first enabled event system on an active object, or null (then nothing is routed).
  static EventSystem* current();
  /// True when the primary pointer is over a graphic that takes the pointer (a full-screen
  /// blocking canvas counts); false without an event system.
  static bool IsPointerOverGameObject();
  /// The same for a pointer id: −1 (the primary pointer) or a finger id (true while that finger is over one).
  static bool IsPointerOverGameObject(int pointerId);
  /// Every graphic that takes the pointer at `screenPosition`, topmost first (overlay canvases over
  /// the others, then higher sorting order, then later in the hierarchy).
  static void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);
  /// The topmost hit at `screenPosition` (invalid when none).
  static RaycastResult RaycastTop(Vector2 screenPosition);

  /// The selected object (input fields take typing while selected), or null.
  GameObject* currentSelectedGameObject() const;
  /// Selects `go` (null deselects): deselect events to the old object, then select events to the new one.
  void SetSelectedGameObject(GameObject* go);
  /// True while a selection change is sending its events (selecting again then is refused).
  bool alreadySelecting() const;
  /// Pixels the pointer must move from the press before a drag begins.
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void set_pixelDragThreshold(int value) { pixelDragThreshold_ = value < 0 ? 0 : value; }
  /// Selected when the event system starts.
  GameObject* firstSelectedGameObject() const { return firstSelectedGameObject_.get(); }
  void set_firstSelectedGameObject(GameObject* go) { firstSelectedGameObject_ = go; }
  /// The primary pointer's data as of the last pass.
  const PointerEventData& pointerEventData() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  int pixelDragThreshold_ = 10;
  Ref<GameObject> firstSelectedGameObject_;
};

}  // namespace engine
