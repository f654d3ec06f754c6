// The client ad-event bus: registration with duplicate refusal, removal, and dispatch from the
// last registered listener to the first.
#include "shipped/release/ClientEvents.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace Pravik {

namespace {

/// The listener's text form: "name (Type)" for an engine object, else its C++ type name.
std::string TextOf(IClientEventListener* listener) {
  // A listener need not be an engine object, so the cast may give null; an object whose type is
  // not registered is shown as "Object".
  if (auto* o = dynamic_cast<engine::Object*>(listener)) {
    const engine::TypeInfo* t = engine::TypeRegistry::OfObject(o);
    return o->name() + " (" + (t ? t->FullName() : std::string("Object")) + ")";
  }
  return "Pravik.IClientEventListener";
}

}  // namespace

// The switch has no default, so a number outside the enum falls through to the end: 9 becomes "9".
std::string ClientEventTypeName(ClientEventType type) {
  switch (type) {
    case ClientEventType::ReturnGame:
      return "ReturnGame";
    case ClientEventType::ShowBanner:
      return "ShowBanner";
    case ClientEventType::HideBanner:
      return "HideBanner";
    case ClientEventType::ShowInter:
      return "ShowInter";
    case ClientEventType::ShowVideo:
      return "ShowVideo";
    case ClientEventType::ShowBigNative:
      return "ShowBigNative";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

// Duplicates are judged per event type, so one listener can register for several types, as
// `ADManager` does. A null listener is ignored without a log line.
void EventManager::RegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
  if (listener == nullptr) return;
  auto it = _clientEventListener.find(type);
  if (it != _clientEventListener.end()) {
    const bool present = std::any_of(it->second.begin(), it->second.end(), [listener](const Entry& e) {
      // The alive test keeps the leftover entry of a destroyed object from blocking a new listener
      // that happens to have the same address.
      return e.listener == listener && e.alive();
    });
    if (present) {
      engine::Log::Info("The listener(" + TextOf(listener) + ") has been registered for Client Event(" +
                        ClientEventTypeName(type) + ").");
      return;
    }
  }
  // `isObject` tells a plain listener, whose reference is always empty, from an engine object
  // whose reference became empty on destruction. Without it, plain listeners would count as dead.
  Entry entry{listener, engine::Ref<engine::Object>(), false};
  if (auto* o = dynamic_cast<engine::Object*>(listener)) {
    entry.object = engine::Ref<engine::Object>(o);
    entry.isObject = true;
  }
  _clientEventListener[type].push_back(std::move(entry));
}

// The map keeps its key even when the list becomes empty, so later lookups find an empty list and
// count 0.
void EventManager::UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
  auto it = _clientEventListener.find(type);
  if (it == _clientEventListener.end()) return;
  auto& list = it->second;
  auto found =
      std::find_if(list.begin(), list.end(), [listener](const Entry& e) { return e.listener == listener; });
  if (found != list.end()) list.erase(found);
}

void EventManager::DispatchClientEvent(ClientEventType type, const std::vector<engine::Value>& param) {
  auto it = _clientEventListener.find(type);
  if (it == _clientEventListener.end()) return;
  // Handlers may unregister themselves or others while the event runs: work on a copy and skip
  // those that left the list or died meanwhile.
  std::vector<Entry> snapshot = it->second;
  // With A, B and C registered in that order, C runs first. If C unregisters A, A is still in the
  // copy but fails the check against the live list. A listener added during the event is not in
  // the copy and waits for the next dispatch.
  for (auto e = snapshot.rbegin(); e != snapshot.rend(); ++e) {
    if (!e->alive()) continue;
    auto& live = _clientEventListener[type];
    const bool stillThere =
        std::any_of(live.begin(), live.end(), [&](const Entry& x) { return x.listener == e->listener; });
    if (!stillThere) continue;
    IClientEventListener* listener = e->listener;
    // Null for a plain listener, which then runs without a context object.
    engine::Object* context = e->object.get();
    engine::Guarded(context, [&] { listener->OnClientEventHandler(type, param); });
  }
  // Listeners destroyed without unregistering are dropped.
  auto& live = _clientEventListener[type];
  // Done after the loop, and the listeners that stay keep their order.
  live.erase(std::remove_if(live.begin(), live.end(), [](const Entry& x) { return !x.alive(); }), live.end());
}

// Looks the type up with `find`, so asking about an unknown type gives 0 and adds no entry to the
// map.
int EventManager::ListenerCount(ClientEventType type) const {
  auto it = _clientEventListener.find(type);
  return it == _clientEventListener.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Pravik
