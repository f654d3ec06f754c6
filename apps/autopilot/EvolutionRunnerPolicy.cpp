// The evolution runner's policy: screens first, else steering along the track.
#include "apps/autopilot/EvolutionRunnerPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace autopilot {

namespace {

const std::vector<std::string> kClose{"close", "cancel"};
const std::vector<std::string> kRetry{"retry"};
// The free offer first: it is worth a stage and costs nothing.
const std::vector<std::string> kControls{"free", "tap", "play", "start", "next", "retry", "continue"};

bool IsCountdown(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Signed angle in radians from `a` to `b` about the world's up axis (positive turns right).
float TurnBetween(engine::Vector3 a, engine::Vector3 b) {
  const float cross = a.z * b.x - a.x * b.z;
  const float dot = a.x * b.x + a.z * b.z;
  return std::atan2(cross, dot);
}

}  // namespace

LookFor EvolutionRunnerPolicy::What() const {
  LookFor what{{"Player", "Pickup", "Obstacle"}, {}, {}};
  what.labels = true;
  return what;
}

float EvolutionRunnerPolicy::LabelValue(const std::string& label) {
  const char* text = label.c_str();
  while (*text == ' ') ++text;
  char* end = nullptr;
  const float v = std::strtof(text, &end);
  return end == text || !std::isfinite(v) ? 0.0f : v;
}

std::vector<EvolutionRunnerPolicy::Ahead> EvolutionRunnerPolicy::InRunnerFrame(const ScreenView& view,
                                                                               const SeenObject& runner,
                                                                               float lookAhead) {
  engine::Vector3 forward(runner.forward.x, 0, runner.forward.z);
  if (forward.magnitude() < 1e-4f) forward = engine::Vector3(0, 0, 1);
  forward = forward.normalized();
  const engine::Vector3 right(forward.z, 0, -forward.x);
  std::vector<Ahead> out;
  for (const SeenObject& o : view.objects) {
    if (o.kind == "Player") continue;
    const engine::Vector3 rel = o.world - runner.world;
    Ahead a;
    a.ahead = rel.x * forward.x + rel.z * forward.z;
    if (a.ahead < -0.5f || a.ahead > lookAhead) continue;
    // The track bends between here and there: its centre drifts by about half the turn times the way.
    const float turn = TurnBetween(forward, o.forward);
    a.side = rel.x * right.x + rel.z * right.z - std::max(a.ahead, 0.0f) * std::sin(turn) * 0.5f;
    if (o.kind == "Obstacle") {
      a.reach = 1.0f;
      a.value = -1000.0f;
    } else {
      a.value = LabelValue(o.label);
      // Gates are wide; a pickup is a small box.
      a.reach = std::fabs(a.value) >= 2.0f ? 1.3f : 0.8f;
    }
    out.push_back(a);
  }
  std::sort(out.begin(), out.end(), [](const Ahead& x, const Ahead& y) { return x.ahead < y.ahead; });
  return out;
}

float EvolutionRunnerPolicy::PickShift(const std::vector<Ahead>& ahead, float sidePerAhead) {
  std::vector<float> candidates{0.0f};
  for (const Ahead& a : ahead)
    if (a.value > 0) candidates.push_back(a.side);
  // Beside each obstacle as well, so that a way round is tried when nothing good is near.
  for (const Ahead& a : ahead)
    if (a.value < 0) {
      candidates.push_back(a.side - a.reach - 0.3f);
      candidates.push_back(a.side + a.reach + 0.3f);
    }
  float best = 0.0f;
  float bestScore = -1e30f;
  for (float shift : candidates) {
    float score = -0.05f * std::fabs(shift);
    for (const Ahead& a : ahead) {
      // Where the runner is sideways when it gets there.
      const float along = std::max(a.ahead, 0.0f) * sidePerAhead;
      const float at = shift >= 0 ? std::min(shift, along) : std::max(shift, -along);
      if (std::fabs(at - a.side) >= a.reach) continue;
      const float near = 1.0f + std::max(a.ahead, 0.0f) * 0.1f;
      score += (a.value < 0 ? a.value * 10.0f : a.value) / near;
    }
    if (score > bestScore + 1e-4f) bestScore = score, best = shift;
  }
  return best;
}

bool EvolutionRunnerPolicy::Screens(const ScreenView& view, Finger& finger) {
  if (view.controls.empty()) return false;
  // Only the topmost canvas takes taps; a placeholder ad above the game shows only its own controls.
  const int top = view.controls.front().order;
  ScreenView topmost;
  topmost.time = view.time;
  for (const SeenControl& c : view.controls)
    if (c.order == top) topmost.controls.push_back(c);
  if (toLose && topmost.Control(kRetry)) {
    // The loss is what is watched: its screen stays a while before the retry.
    if (retrySeenAt_ < 0) retrySeenAt_ = view.time;
    if (view.time < retrySeenAt_ + lossScreenSeconds) return true;
  } else {
    retrySeenAt_ = -1;
  }
  if (const SeenControl* close = tapper_.Find(topmost, kClose)) {
    // A video counting down is watched to its end.
    if (std::any_of(close->context.begin(), close->context.end(), IsCountdown)) return true;
    steering_ = false;
    tapper_.TapFirst(topmost, finger, kClose);
    return true;
  }
  if (!tapper_.Find(topmost, kControls)) return false;
  steering_ = false;
  tapper_.TapFirst(topmost, finger, kControls);
  return true;
}

void EvolutionRunnerPolicy::Steer(const ScreenView& view, Finger& finger, const SeenObject& runner) {
  const float width = static_cast<float>(view.width);
  const float y = static_cast<float>(view.height) * 0.35f;
  const float x = finger.position().x;
  if (!steering_ || !finger.down() || x < width * 0.1f || x > width * 0.9f) {
    // A fresh grip in the middle of the screen (also when the finger nears an edge).
    if (finger.down()) {
      finger.Release();
      return;
    }
    if (finger.Press(engine::Vector2(width * 0.5f, y))) steering_ = true;
    return;
  }
  const float perUnit = width / unitsPerScreenWidth;
  const float maxStep = width * maxStepWidths;
  // Sideways units gained per unit run at full steering speed, one drag step a frame at 60 frames a second.
  const float sidePerAhead = std::clamp(maxStep / perUnit * 60.0f / std::max(runnerSpeed, 0.1f), 0.05f, 2.0f);
  std::vector<Ahead> ahead = InRunnerFrame(view, runner, lookAhead);
  if (toLose)
    for (Ahead& a : ahead) a.value = -a.value;
  const float shift = PickShift(ahead, sidePerAhead);
  float pixels = std::clamp(shift * gain * perUnit, -maxStep, maxStep);
  if (std::fabs(pixels) < 1.0f) {
    // Standing at the start: a small drag sets the run off.
    if (view.time - movedAt_ < standStillSeconds) return;
    pixels = 2.0f;
  }
  finger.MoveTo(engine::Vector2(x + pixels, y));
}

void EvolutionRunnerPolicy::Act(const ScreenView& view, Finger& finger) {
  if (finger.busy()) return;
  if (Screens(view, finger)) return;
  if (tapper_.waiting(view)) return;
  const SeenObject* runner = view.First("Player");
  if (!runner) {
    if (finger.down()) finger.Release();
    steering_ = false;
    return;
  }
  if ((runner->world - lastAt_).magnitude() > 1e-4f) {
    lastAt_ = runner->world;
    movedAt_ = view.time;
  }
  Steer(view, finger, *runner);
}

}  // namespace autopilot
