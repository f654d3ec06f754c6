// Event triggers.
#include "engine/ui/EventTrigger.h"

namespace engine {

// The returned reference points into `triggers`, so the next `Add` may invalidate it. A null
// listener still leaves an entry, which is enough to make the object a handler.
EventTrigger::Entry& EventTrigger::Add(EventTriggerType kind, std::function<void(BaseEventData*)> listener) {
  triggers.emplace_back();
  triggers.back().eventID = kind;
  if (listener) triggers.back().callback.AddListener(std::move(listener));
  return triggers.back();
}

// An entry with no listeners counts too, so the event stops at this object instead of going on to
// a parent.
bool EventTrigger::HandlesEvent(EventTriggerType kind) const {
  for (const Entry& e : triggers)
    if (e.eventID == kind) return true;
  return false;
}

void EventTrigger::Raise(EventTriggerType kind, BaseEventData& eventData) {
  // Entries may be added or removed by their own calls: run the ones present now, by index.
  std::size_t count = triggers.size();
  for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID != kind) continue;
    // Invoked from a copy, because a listener that adds an entry may reallocate the vector.
    WiredEvent<BaseEventData*> callback = triggers[i].callback;
    callback.Invoke(&eventData);
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::EventTrigger::Entry) {
  type.Name("EventTriggerEntry");
  type.Field("eventID", &engine::EventTrigger::Entry::eventID);
  type.Field("callback", &engine::EventTrigger::Entry::callback);
}

ENGINE_REGISTER_TYPE(engine::EventTrigger) {
  type.Base<engine::Behaviour>();
  type.Field("triggers", &engine::EventTrigger::triggers);
}
