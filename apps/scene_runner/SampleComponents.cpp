// Small components the sample scenes under content/scenes/samples/ wire together: a tap area
// that fires an editor-wired event like a button, receivers that log what reaches them, and a
// walker that sends its navigation agent to a goal.
#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

namespace samples {

/// A screen rectangle that raises `onTap` when a touch begins inside it (or, without
/// touches, when the left mouse button goes down inside it).
class TapArea : public engine::Behaviour {
 public:
  /// Screen pixels, origin at the bottom left.
  engine::Rect area{0, 0, 108, 192};
  /// Raised once per tap inside `area`.
  engine::WiredEvent<> onTap;
  /// Raised with the tap's position.
  engine::WiredEvent<engine::Vector2> onTapAt;

  void Update() override {
    if (engine::Input::touchCount() > 0) {
      for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) Tap(t.position);
    } else if (engine::Input::GetMouseButtonDown(0)) {
      engine::Vector3 m = engine::Input::mousePosition();
      Tap(engine::Vector2(m.x, m.y));
    }
  }

 private:
  void Tap(engine::Vector2 p) {
    if (p.x < area.x || p.y < area.y || p.x > area.x + area.width || p.y > area.y + area.height) return;
    onTap.Invoke();
    onTapAt.Invoke(p);
  }
};

/// Counts the calls it receives and logs each one.
class ClickCounter : public engine::Behaviour {
 public:
  /// Named in every line it logs.
  std::string label = "Counter";
  /// Calls received so far.
  int count = 0;

  /// Counts one call and logs "<label> clicked N time(s)".
  void Count() {
    ++count;
    engine::Log::Info(label + " clicked " + std::to_string(count) + " time(s)", this);
  }
  /// Logs "<label>: <text>".
  void Announce(std::string text) { engine::Log::Info(label + ": " + text, this); }
};

/// Logs its message whenever it is enabled (a banner a button shows).
class Announcer : public engine::Behaviour {
 public:
  /// The line logged at each enable.
  std::string message = "Shown";
  void OnEnable() override { engine::Log::Info(message, this); }
};

/// Sends the agent on its object to `goal` when it starts and logs "Walker arrived at (x, y, z)" once the
/// agent is within its stopping distance of the end of a complete path.
class NavWalker : public engine::Behaviour {
 public:
  engine::Vector3 goal;

  void Start() override {
    agent_ = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    if (!agent_) {
      engine::Log::Error("NavWalker needs a NavMeshAgent on its object", this);
      return;
    }
    if (!agent_->SetDestination(goal)) engine::Log::Error("Walker found no way to its goal", this);
  }
  void Update() override {
    if (arrived_ || !agent_ || !agent_->hasPath() || agent_->pathPending()) return;
    if (agent_->pathStatus() != engine::NavMeshPathStatus::PathComplete) return;
    if (agent_->remainingDistance() > agent_->stoppingDistance() + 0.05f) return;
    arrived_ = true;
    const engine::Vector3 p = transform()->position();
    char text[96];
    std::snprintf(text, sizeof text, "Walker arrived at (%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    engine::Log::Info(text, this);
  }

 private:
  engine::Ref<engine::NavMeshAgent> agent_;
  bool arrived_ = false;
};

}  // namespace samples

ENGINE_REGISTER_TYPE(samples::TapArea) {
  type.Namespace("Samples");
  type.Base<engine::Behaviour>();
  type.Field("area", &samples::TapArea::area);
  type.Field("onTap", &samples::TapArea::onTap);
  type.Field("onTapAt", &samples::TapArea::onTapAt);
}
ENGINE_REGISTER_TYPE(samples::ClickCounter) {
  type.Namespace("Samples");
  type.Base<engine::Behaviour>();
  type.Field("label", &samples::ClickCounter::label);
  type.Field("count", &samples::ClickCounter::count);
  type.Method("Count", &samples::ClickCounter::Count);
  type.Method("Announce", &samples::ClickCounter::Announce);
}
ENGINE_REGISTER_TYPE(samples::Announcer) {
  type.Namespace("Samples");
  type.Base<engine::Behaviour>();
  type.Field("message", &samples::Announcer::message);
}
ENGINE_REGISTER_TYPE(samples::NavWalker) {
  type.Namespace("Samples");
  type.Base<engine::Behaviour>();
  type.Field("goal", &samples::NavWalker::goal);
}
