// Shared pieces of the relay tests: a physics fixture with a floor and resting crates, trace
// listeners for wired and code events, and receivers that game code would implement.
#pragma once

#include <string>

#include "components/relays/ICollisionDispatchReceiver.h"
#include "components/relays/ICustomDestroy.h"
#include "components/relays/IDespawnable.h"
#include "components/relays/ITriggerEnterDispatchReceiver.h"
#include "components/relays/IVisibleChangeDispatchReceiver.h"
#include "core/events/ListenerKey.h"
#include "core/events/SafeEvent.h"
#include "engine/object/Destroy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/reflect/WiredEvent.h"

namespace relays_testing {

using engine::testing::Trace;
using engine::testing::TraceText;

/// Traces `label` whenever a wired event without argument is raised.
inline void TraceOn(engine::WiredEvent<>& e, const std::string& label) {
  e.AddListener([label] { Trace(label); });
}

/// A code listener key unique per call site within a test.
inline ListenerKey Key(std::uintptr_t tag) {
  static const int anchor = 0;
  return ListenerKey::Address(&anchor, tag);
}

/// Receives collisions and traces "label.Collision(other)".
class CollisionReceiver : public engine::Behaviour, public ICollisionDispatchReceiver {
 public:
  std::string label = "recv";
  void ProcessCollision(const engine::Collision& c) override {
    Trace(label + ".Collision(" + (c.gameObject() ? c.gameObject()->name() : "?") + ")");
  }
};

/// Receives trigger entries and traces "label.Trigger(other)".
class TriggerReceiver : public engine::Behaviour, public ITriggerEnterDispatchReceiver {
 public:
  std::string label = "recv";
  void ProcessTriggerEnter(engine::Collider* c) override { Trace(label + ".Trigger(" + c->name() + ")"); }
};

/// Receives visibility changes and traces "label.Visible(true|false)".
class VisibleReceiver : public engine::Behaviour, public IVisibleChangeDispatchReceiver {
 public:
  std::string label = "recv";
  void VisibleChanged(bool v) override { Trace(label + ".Visible(" + (v ? "true" : "false") + ")"); }
};

/// Traces "name.CustomDestroy(silent)" and destroys its object at once, as a game object might.
class SelfDestroyer : public engine::Behaviour, public ICustomDestroy {
 public:
  void CustomDestroy(bool silent) override {
    Trace(name() + ".CustomDestroy(" + (silent ? "true" : "false") + ")");
    engine::DestroyImmediate(gameObject());
  }
};

/// Calls the spawner's despawn action with its object.
class DespawnableObject : public engine::Behaviour, public IDespawnable {
 public:
  DespawnAction action;
  void Setup(DespawnAction despawnAction) override { action = std::move(despawnAction); }
  void ExecuteDespawn() override {
    Trace(name() + ".ExecuteDespawn");
    if (action) action(gameObject());
  }
};

/// Physics fixture: a static floor on layer 8 and crates resting on it (contact from the first step).
class RelayPhysicsTest : public engine::testing::PhysicsTest {
 protected:
  engine::GameObject* Floor(int layer = 8) {
    engine::GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->set_layer(layer);
    return floor;
  }
  engine::GameObject* Crate(const std::string& name, float x = 0) {
    engine::GameObject* crate = Box(name, {x, 0.5f, 0});
    Body(crate);
    return crate;
  }
  /// A kinematic box that will slide along x through the trigger zones placed by `Zone`.
  engine::GameObject* Runner(const std::string& name, float x, int layer = 0) {
    engine::GameObject* runner = Box(name, {x, 5, 0});
    Body(runner, true, false);
    runner->set_layer(layer);
    return runner;
  }
  engine::GameObject* Zone(const std::string& name) { return Box(name, {0, 5, 0}, {2, 2, 2}, true); }
  /// Moves `runner` to x in one step.
  void MoveTo(engine::GameObject* runner, float x) {
    runner->transform()->set_position({x, 5, 0});
    Steps(1);
  }
};

}  // namespace relays_testing
