// Engine-internal: delivery of the contacts one physics step found, shared by the 3D and 2D
// worlds. Runs after the step, where callbacks may change anything.
#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/log/Guard.h"

namespace engine::physics_detail {

/// Delivers each event, in order, to every component of the collider's object and then of its
/// body's object (disabled components included), each call guarded. `call(component, event, other)`
/// raises the matching callback. Receivers are held by handle, so a callback that destroys one is safe.
template <class Event, class Call>
void DispatchContacts(const std::vector<Event>& events, Call call) {
  std::vector<Ref<Component>> receivers;
  auto deliver = [&](GameObject* go, const Event& e) {
    receivers.assign(go->components().begin(), go->components().end());
    for (auto& r : receivers) {
      Component* c = r.get();
      auto* other = e.other.get();
      if (!c || !other) continue;
      Guarded(c, [&] { call(c, e, other); });
    }
  };
  for (const Event& e : events) {
    if (!e.self || !e.other) continue;
    if (GameObject* go = e.selfObject.get()) deliver(go, e);
    if (GameObject* go = e.bodyObject.get()) deliver(go, e);
  }
}

}  // namespace engine::physics_detail
