// The finger, the look-and-act loop and the control tapper.
#include "apps/autopilot/Autopilot.h"

#include <algorithm>
#include <utility>

#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"

namespace autopilot {

// Turns a policy's decisions into at most one finger action a frame. BeforeStep lets the finger
// finish a pending tap, looks at the screen and hands both view and finger to the policy. The
// finger's acted_ flag is the gate: Frame clears it and a successful action sets it, so Frame has
// to run before the policy acts. ControlTapper works on the same view and finger, choosing a
// control by its label and passing over one that stays unchanged after repeated taps.
void Finger::Frame() {
  acted_ = false;
  if (tapping_) {
    tapping_ = false;
    Release();
  }
}

bool Finger::Press(engine::Vector2 at) {
  if (busy()) return false;
  if (down_) {
    // The lift uses up this frame's action, so a caller that repeats its press gets the finger
    // down in the next frame.
    Release();
    return false;
  }
  input_.Press(at);
  at_ = at;
  down_ = acted_ = true;
  return true;
}

bool Finger::MoveTo(engine::Vector2 at) {
  if (busy() || !down_) return false;
  input_.Move(at);
  at_ = at;
  acted_ = true;
  return true;
}

bool Finger::Release() {
  if (acted_ || !down_) return false;
  input_.Release();
  down_ = false;
  acted_ = true;
  return true;
}

bool Finger::Tap(engine::Vector2 at) {
  if (!Press(at)) return false;
  // Set only once the press went through, so a refused tap leaves no release pending for Frame.
  tapping_ = true;
  return true;
}

// The policy must not be null. what_ reads policy_, not the moved-from argument, and so relies on
// policy_ being declared before it; What() is asked this one time.
Autopilot::Autopilot(engine::ScriptedInput& input, std::unique_ptr<Policy> policy)
    : finger_(input), policy_(std::move(policy)), what_(policy_->What()) {}

void Autopilot::BeforeStep() {
  finger_.Frame();
  const ScreenView view = ScreenView::Look(what_, &memory_);
  if (traceEvery > 0 && view.time >= lastTrace_ + traceEvery) {
    lastTrace_ = view.time;
    engine::Log::Info("autopilot sees " + Describe(view));
  }
  policy_->Act(view, finger_);
}

std::string Describe(const ScreenView& view) {
  std::string out = "controls [";
  for (const SeenControl& c : view.controls)
    out += (out.back() == '[' ? "'" : ", '") + c.label + "'@" +
           std::to_string(static_cast<int>(c.centre().x)) + "," +
           std::to_string(static_cast<int>(c.centre().y)) + "/" + std::to_string(c.order);
  out += "] panels [";
  for (const SeenObject& p : view.panels)
    out += (out.back() == '[' ? "" : ", ") + p.name + (p.visible ? "" : "(off)");
  out += "]";
  std::vector<std::pair<std::string, int>> counts;
  for (const SeenObject& o : view.objects) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == o.kind; });
    if (it == counts.end())
      counts.emplace_back(o.kind, 1);
    else
      ++it->second;
  }
  for (const auto& [kind, n] : counts) out += " " + kind + " " + std::to_string(n);
  for (const SeenObject& o : view.objects)
    if (o.kind != "Player")
      out += " " + o.kind.substr(0, 1) + "(" + std::to_string(o.world.x).substr(0, 4) + "," +
             std::to_string(o.world.z).substr(0, 4) + ")";
  if (const SeenObject* player = view.First("Player"))
    out += " at " + std::to_string(player->world.x) + "," + std::to_string(player->world.z);
  return out;
}

bool ControlTapper::IsIgnored(const SeenControl& c, double now) const {
  const std::string label = Lower(c.label);
  return std::any_of(ignored_.begin(), ignored_.end(), [&](const Ignored& i) {
    // The place counts as well as the label, so a control with the same label 2 or more pixels
    // away can still be tapped.
    return now < i.until && i.label == label && (i.at - c.centre()).magnitude() < 2.0f;
  });
}

const SeenControl* ControlTapper::Find(const ScreenView& view, const std::vector<std::string>& words) const {
  // Word order first: the first word names what is wanted most.
  for (const std::string& word : words)
    for (const SeenControl& c : view.controls)
      if (Lower(c.label).find(word) != std::string::npos && !IsIgnored(c, view.time)) return &c;
  return nullptr;
}

bool ControlTapper::TapFirst(const ScreenView& view, Finger& finger, const std::vector<std::string>& words) {
  if (waiting(view)) return false;
  const SeenControl* control = Find(view, words);
  if (!control) return false;
  const std::string label = Lower(control->label);
  const bool same = label == lastLabel_ && (control->centre() - lastAt_).magnitude() < 2.0f &&
                    view.time < lastTap_ + pause + 3.0;
  // With tapsBeforeIgnoring at 2, two taps are made; the third call taps nothing and sets the
  // control aside.
  if (same && sameTaps_ >= tapsBeforeIgnoring) {
    // Tapped and still there unchanged: it does nothing now, so the other controls get their turn.
    ignored_.push_back({label, control->centre(), view.time + ignoreSeconds});
    sameTaps_ = 0;
    lastLabel_.clear();
    return false;
  }
  // A refused tap changes neither count nor time, so the next frame can try again without a pause.
  if (!finger.Tap(control->centre())) return false;
  sameTaps_ = same ? sameTaps_ + 1 : 1;
  lastTap_ = view.time;
  lastLabel_ = label;
  lastAt_ = control->centre();
  return true;
}

}  // namespace autopilot
