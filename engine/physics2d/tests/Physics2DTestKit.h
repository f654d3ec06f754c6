// Shared pieces of the 2D physics tests: one-line builders and a recorder of 2D contact callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

/// Traces "<label>.<Callback>(<other object>)" for every 2D contact callback.
class Contact2DRecorder : public Behaviour {
 public:
  // Stands in the trace until Record sets the real label.
  std::string label = "?";
  // The name traced is that of the collider passed in, so a collider on a child shows the child's
  // name and not that of the object holding the body.
  void OnTriggerEnter2D(Collider2D* o) override { Trace(label + ".TriggerEnter2D(" + o->name() + ")"); }
  void OnTriggerStay2D(Collider2D* o) override { Trace(label + ".TriggerStay2D(" + o->name() + ")"); }
  void OnTriggerExit2D(Collider2D* o) override { Trace(label + ".TriggerExit2D(" + o->name() + ")"); }
  // The collision's gameObject is the other side, so label and name together give both ends of the
  // contact.
  void OnCollisionEnter2D(const Collision2D& c) override {
    Trace(label + ".CollisionEnter2D(" + c.gameObject()->name() + ")");
  }
  void OnCollisionStay2D(const Collision2D& c) override {
    Trace(label + ".CollisionStay2D(" + c.gameObject()->name() + ")");
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Trace(label + ".CollisionExit2D(" + c.gameObject()->name() + ")");
  }
};

class Physics2DTest : public EngineTest {
 protected:
  /// A polygon collider of one path at `position`.
  GameObject* Poly(const std::string& name, Vector2 position, std::vector<Vector2> path,
                   bool trigger = false) {
    GameObject* go = Make(name);
    go->transform()->set_position(position);
    auto* p = go->AddComponent<PolygonCollider2D>();
    // Replaces the default outline, which a new collider already has as path 0.
    p->SetPath(0, path);
    p->set_isTrigger(trigger);
    return go;
  }
  /// An axis-aligned rectangle as a polygon path.
  static std::vector<Vector2> Rect(float w, float h) {
    // The corners run counter-clockwise from the lower left around the origin, so the object's
    // position is the centre: Rect(0.5, 0.5) reaches 0.25 to each side.
    return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  }
  // May be called after the collider was added, as the tests do; the new body then takes over the
  // colliders at or below its object that have no nearer body.
  Rigidbody2D* Body(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->set_bodyType(type);
    return rb;
  }
  // Returns the recorder so that a test can change it further, for instance disable it.
  Contact2DRecorder* Record(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Contact2DRecorder>();
    r->label = label;
    return r;
  }
  void Steps(int n) {
    // The fixed length lets tests count in steps: 100 of them are 2 s.
    for (int i = 0; i < n; ++i) Step(0.02f);
  }
};

}  // namespace engine::testing
