// Event triggers: designer-wired reactions to interface events, one entry per event type;
// an entry makes its object a handler of that event.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

/// Receives every interface event and raises the entries of its type, in list order.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
 public:
  /// One reaction: the event type and what it calls (with the event's data).
  struct Entry {
    /// The event type that raises `callback`.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    /// Raised with the event's data (valid only during the call).
    WiredEvent<BaseEventData*> callback;
  };
  /// The reactions, in the order they run.
  std::vector<Entry> triggers;

  /// Appends an entry for `kind` calling `listener`; returns the entry.
  Entry& Add(EventTriggerType kind, std::function<void(BaseEventData*)> listener);

  bool HandlesEvent(EventTriggerType kind) const override;
  void OnPointerEnter(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerEnter, eventData);
  }
  void OnPointerExit(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerExit, eventData);
  }
  void OnPointerDown(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerDown, eventData);
  }
  void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override {
    Raise(EventTriggerType::PointerClick, eventData);
  }
  void OnInitializePotentialDrag(PointerEventData& eventData) override {
    Raise(EventTriggerType::InitializePotentialDrag, eventData);
  }
  void OnBeginDrag(PointerEventData& eventData) override { Raise(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Raise(EventTriggerType::EndDrag, eventData); }
  void OnSelect(BaseEventData& eventData) override { Raise(EventTriggerType::Select, eventData); }
  void OnDeselect(BaseEventData& eventData) override { Raise(EventTriggerType::Deselect, eventData); }
  void OnUpdateSelected(BaseEventData& eventData) override {
    Raise(EventTriggerType::UpdateSelected, eventData);
  }

 private:
  void Raise(EventTriggerType kind, BaseEventData& eventData);
};

}  // namespace engine
