// The autopilot's game-neutral core: a finger on the scripted input, a look at the screen each
// frame, and a policy that decides what the finger does. It never touches a game object.
#pragma once

#include <memory>

#include "apps/autopilot/ScreenView.h"
#include "engine/math/Vector2.h"

namespace engine {
class ScriptedInput;
}

namespace autopilot {

/// One finger on the screen, played through the scripted input: at most one action a frame, each
/// seen by the next frame. An action refused (false) is to be tried again in a later frame.
class Finger {
 public:
  explicit Finger(engine::ScriptedInput& input) : input_(input) {}
  /// Puts the finger down; when it is down it is lifted this frame and the press is refused.
  bool Press(engine::Vector2 at);
  /// Moves a finger that is down.
  bool MoveTo(engine::Vector2 at);
  /// Lifts the finger.
  bool Release();
  /// A press now and its release in the next frame; when down it is lifted first and the tap refused.
  bool Tap(engine::Vector2 at);
  /// True while the finger is down (a tap counts until its release frame).
  bool down() const { return down_; }
  /// True while the frame's action or a tap's release is still to come.
  bool busy() const { return acted_ || tapping_; }
  engine::Vector2 position() const { return at_; }
  /// Called once a frame before the policy acts: ends a tap's press.
  void Frame();

 private:
  engine::ScriptedInput& input_;
  engine::Vector2 at_;
  bool down_ = false;
  bool tapping_ = false;
  bool acted_ = false;
};

/// Decides, from what is on the screen, what the finger does in one frame.
class Policy {
 public:
  virtual ~Policy() = default;
  /// What the policy wants to see.
  virtual LookFor What() const = 0;
  /// One frame's decision.
  virtual void Act(const ScreenView& view, Finger& finger) = 0;
};

/// Looks at the screen and lets the policy act, once before every frame.
class Autopilot {
 public:
  Autopilot(engine::ScriptedInput& input, std::unique_ptr<Policy> policy);
  /// Looks and acts; call it right before the runtime's step.
  void BeforeStep();
  Policy& policy() { return *policy_; }
  /// Seconds between trace lines on the log of what is seen (0: no trace).
  double traceEvery = 0;
  Finger& finger() { return finger_; }

 private:
  Finger finger_;
  std::unique_ptr<Policy> policy_;
  LookFor what_;
  ScreenMemory memory_;
  double lastTrace_ = -1e9;
};

/// One line telling what a look saw: the controls with their labels, the panels, the object counts.
std::string Describe(const ScreenView& view);

/// Taps the topmost control whose label holds one of a rule's words, with a pause between taps
/// so that a screen can change before the next one; the piece of a policy that works menus.
class ControlTapper {
 public:
  /// Seconds after a tap before the next.
  double pause = 0.4;
  /// Taps that leave a control where it was before it is passed over for `ignoreSeconds`.
  int tapsBeforeIgnoring = 2;
  double ignoreSeconds = 10.0;
  /// Taps the first control matching any of `words` that is not passed over; true when it tapped.
  bool TapFirst(const ScreenView& view, Finger& finger, const std::vector<std::string>& words);
  /// The first control matching any of `words` that is not passed over, or null.
  const SeenControl* Find(const ScreenView& view, const std::vector<std::string>& words) const;
  /// True while the pause after the last tap runs.
  bool waiting(const ScreenView& view) const { return view.time < lastTap_ + pause; }
  /// Lower-case label of the last control tapped.
  const std::string& lastLabel() const { return lastLabel_; }
  double lastTapTime() const { return lastTap_; }

 private:
  struct Ignored {
    std::string label;
    engine::Vector2 at;
    double until;
  };
  bool IsIgnored(const SeenControl& c, double now) const;
  double lastTap_ = -1e9;
  std::string lastLabel_;
  engine::Vector2 lastAt_;
  int sameTaps_ = 0;
  std::vector<Ignored> ignored_;
};

}  // namespace autopilot
