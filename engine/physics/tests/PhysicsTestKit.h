// Shared pieces of the physics tests: a fixture that builds bodies and colliders in a line
// each, and a component that writes every contact callback it receives into the trace.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

/// Traces "<label>.<Callback>(<other object>)" for every contact callback.
class ContactRecorder : public Behaviour {
 public:
  std::string label = "?";
  void OnTriggerEnter(Collider* other) override { Trace(label + ".TriggerEnter(" + other->name() + ")"); }
  void OnTriggerStay(Collider* other) override { Trace(label + ".TriggerStay(" + other->name() + ")"); }
  void OnTriggerExit(Collider* other) override { Trace(label + ".TriggerExit(" + other->name() + ")"); }
  void OnCollisionEnter(const Collision& c) override {
    Trace(label + ".CollisionEnter(" + c.gameObject()->name() + ")");
  }
  void OnCollisionStay(const Collision& c) override {
    Trace(label + ".CollisionStay(" + c.gameObject()->name() + ")");
  }
  void OnCollisionExit(const Collision& c) override {
    Trace(label + ".CollisionExit(" + c.gameObject()->name() + ")");
  }
};

/// A fixture with one-line builders of physics objects.
class PhysicsTest : public EngineTest {
 protected:
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                  bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = Make(name, parent);
    go->transform()->set_position(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return go;
  }
  GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f, bool trigger = false) {
    GameObject* go = Make(name);
    go->transform()->set_position(position);
    auto* s = go->AddComponent<SphereCollider>();
    s->set_radius(radius);
    s->set_isTrigger(trigger);
    return go;
  }
  Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->set_isKinematic(kinematic);
    rb->set_useGravity(gravity);
    return rb;
  }
  ContactRecorder* Record(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<ContactRecorder>();
    r->label = label;
    return r;
  }
  /// Fixed steps of the default 0.02 s, one per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step(0.02f);
  }
};

}  // namespace engine::testing
