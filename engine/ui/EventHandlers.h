// The interfaces through which components receive interface events, and the dispatch
// rules: an event goes to the first object, from the hit object up through its parents,
// that has an active handler of that kind.
#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/ui/EventData.h"

namespace engine {

/// Base of every handler interface. Handlers run on the main thread inside the event
/// system's pass (step 6, before `Update`), each inside the callback guard; they may change
/// any state, select objects and destroy objects (the pass checks its handles afterwards).
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
  /// False for events this component does not take (an event trigger without an entry for it).
  virtual bool HandlesEvent(EventTriggerType kind) const { return true; }
};

/// The pointer went down over this object or a child.
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.pointerPress` is not yet set; `pressPosition` is.
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
/// The pointer that went down on this object went up (anywhere).
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  /// Sent to the press receiver wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Pressed and released over the same object without a drag taking the press.
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.clickCount` counts quick repeats.
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// The pointer came over this object or a child.
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.pointerEnter` is the hit object.
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
/// The pointer left this object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  /// Sent to the object that last received the enter.
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// A press landed on this drag receiver (before any movement).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  /// A chance to stop motion (scroll inertia) before the drag decides.
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved far enough from the press for a drag to begin.
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.position` is where the threshold was passed.
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved during a drag.
class IDragHandler : public virtual IEventSystemHandler {
 public:
  /// Once per frame in which the pointer moved; `eventData.delta` is the move.
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
/// The pointer was released after a drag.
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  /// Sent to the drag receiver at the release.
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// This object became the selected object.
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.selectedObject` is this object.
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
/// This object stopped being the selected object.
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  /// `eventData.selectedObject` is the newly selected object (may be null).
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
/// Every frame while this object is selected (input fields read typing here).
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  /// Runs after the pointer events of the frame.
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

/// The dispatch rules of the event system, usable by controls that forward events.
struct ExecuteEvents {
  /// True when `c` is an active handler of interface `I` for `kind`.
  template <class I>
  static bool IsHandler(Component* c, EventTriggerType kind) {
    auto* h = ComponentCast<I>(c);
    return h && c->isActiveAndEnabled() && h->HandlesEvent(kind);
  }
  /// True when the object has an active handler of `I` for `kind`.
  template <class I>
  static bool CanHandle(GameObject* go, EventTriggerType kind) {
    if (!go || !go->activeInHierarchy()) return false;
    for (Component* c : go->components())
      if (IsHandler<I>(c, kind)) return true;
    return false;
  }
  /// The first object from `go` up through its parents with an active handler of `I`; null for none.
  template <class I>
  static GameObject* GetEventHandler(GameObject* go, EventTriggerType kind) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<I>(t->gameObject(), kind)) return t->gameObject();
    return nullptr;
  }
  /// Calls `fn(handler)` on every active handler of `I` on the object, in component order; true when any ran.
  template <class I, class F>
  static bool Execute(GameObject* go, EventTriggerType kind, F&& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> handlers;
    for (Component* c : go->components())
      if (IsHandler<I>(c, kind)) handlers.emplace_back(c);
    for (auto& h : handlers) {
      Component* c = h.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      auto* handler = ComponentCast<I>(c);
      Guarded(c, [&] { fn(*handler); });
    }
    return !handlers.empty();
  }
  /// `Execute` on the first handling object from `go` up; returns that object (null for none).
  template <class I, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, EventTriggerType kind, F&& fn) {
    GameObject* target = GetEventHandler<I>(go, kind);
    if (target) Execute<I>(target, kind, fn);
    return target;
  }
};

}  // namespace engine
