// The painting runner's policy: screens first, then the picture at the end, else steering.
#include "apps/autopilot/PaintingRunnerPolicy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace autopilot {

namespace {

const std::vector<std::string> kStart{"start", "play", "tap"};
const std::vector<std::string> kNext{"next", "continue"};
const std::vector<std::string> kTry{"try", "retry", "revive"};
const std::vector<std::string> kNoThanks{"no thanks", "skip"};
const std::vector<std::string> kClose{"close", "cancel"};

bool IsCountdown(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

LookFor PaintingRunnerPolicy::What() const {
  return LookFor{{"Player", "Pickup", "Obstacle"}, {"PicturePanel"}, {"ThrowPanel"}};
}

float PaintingRunnerPolicy::PickLane(const std::vector<float>& lanes, float playerX, float playerZ,
                                     const std::vector<engine::Vector3>& pickups,
                                     const std::vector<engine::Vector3>& obstacles, float lookAhead) {
  if (lanes.empty()) return playerX;
  float best = playerX;
  float bestScore = -1e30f;
  for (float lane : lanes) {
    float score = -0.5f * std::fabs(lane - playerX);
    for (const engine::Vector3& o : obstacles) {
      const float ahead = o.z - playerZ;
      if (ahead < -0.8f || ahead > lookAhead) continue;
      // The lane itself, and every lane crossed on the way there while the obstacle is close.
      const bool inLane = std::fabs(o.x - lane) < 0.5f;
      const bool crossed =
          ahead < 1.5f && o.x > std::min(lane, playerX) - 0.3f && o.x < std::max(lane, playerX) + 0.3f;
      if (inLane || crossed) score -= 1000.0f / (1.0f + std::max(ahead, 0.0f));
    }
    for (const engine::Vector3& p : pickups) {
      const float ahead = p.z - playerZ;
      if (ahead < 0.2f || ahead > lookAhead) continue;
      if (std::fabs(p.x - lane) < 0.5f) score += 10.0f / (1.0f + ahead);
    }
    if (score > bestScore + 1e-4f) bestScore = score, best = lane;
  }
  return best;
}

void PaintingRunnerPolicy::NoteLanes(const ScreenView& view) {
  for (const SeenObject& o : view.objects) {
    if (o.kind != "Pickup" && o.kind != "Obstacle") continue;
    const bool known =
        std::any_of(lanes_.begin(), lanes_.end(), [&](float x) { return std::fabs(x - o.world.x) < 0.3f; });
    if (!known) lanes_.push_back(o.world.x);
  }
  std::sort(lanes_.begin(), lanes_.end());
}

bool PaintingRunnerPolicy::Screens(const ScreenView& view, Finger& finger) {
  if (view.controls.empty()) return false;
  // Only the topmost canvas takes taps; a placeholder ad above the game shows only its own controls.
  const int top = view.controls.front().order;
  ScreenView topmost = view;
  topmost.controls.erase(std::remove_if(topmost.controls.begin(), topmost.controls.end(),
                                        [top](const SeenControl& c) { return c.order != top; }),
                         topmost.controls.end());
  if (const SeenControl* close = tapper_.Find(topmost, kClose)) {
    // A video counting down is watched to its end, as one watches for the reward.
    if (std::any_of(close->context.begin(), close->context.end(), IsCountdown)) return true;
    tapper_.TapFirst(topmost, finger, kClose);
    return true;
  }
  const bool tryShown = topmost.Control(kTry) != nullptr;
  if (toLose && tryShown) {
    // The second chance is declined: "no thanks" shows a little after the offer. A "try" without it
    // for long is the failed level's own retry, taken as a player would.
    if (tryFirstSeenAt_ < 0) tryFirstSeenAt_ = view.time;
    if (topmost.Control(kNoThanks)) {
      if (tapper_.TapFirst(topmost, finger, kNoThanks)) tryFirstSeenAt_ = -1;
      return true;
    }
    if (view.time < tryFirstSeenAt_ + trySeconds) return true;
  } else {
    tryFirstSeenAt_ = -1;
  }
  if (tryShown && tryTappedAt_ >= 0 && view.time >= tryTappedAt_ + trySeconds && topmost.Control(kNoThanks)) {
    if (tapper_.TapFirst(topmost, finger, kNoThanks)) tryTappedAt_ = -1;
    return true;
  }
  if (!tryShown) tryTappedAt_ = -1;
  for (const auto* words : {&kStart, &kNext, &kTry}) {
    if (!tapper_.Find(topmost, *words)) continue;
    if (words == &kTry && tryTappedAt_ >= 0) return true;  // waiting for what the try brings
    steering_ = false;
    if (tapper_.TapFirst(topmost, finger, *words) && words == &kTry) tryTappedAt_ = view.time;
    return true;
  }
  return false;
}

void PaintingRunnerPolicy::Paint(const ScreenView& view, Finger& finger, const SeenObject& panel) {
  if (steering_ && finger.down()) {
    // Lift the steering finger: the picture takes a fresh press.
    finger.Release();
    steering_ = false;
    return;
  }
  steering_ = false;
  if (!finger.down())
    finger.Press(panel.screen);
  else if ((finger.position() - panel.screen).magnitude() > 1.0f)
    finger.MoveTo(panel.screen);
}

void PaintingRunnerPolicy::Steer(const ScreenView& view, Finger& finger, const SeenObject& player) {
  const float width = static_cast<float>(view.width);
  const float perUnit = width * screenWidthsPerUnit;
  const float y = static_cast<float>(view.height) * 0.35f;
  const float x = finger.position().x;
  if (!steering_ || !finger.down() || x < width * 0.1f || x > width * 0.9f) {
    // A fresh grip in the middle of the screen (also when the finger nears an edge).
    if (finger.down()) {
      finger.Release();
      return;
    }
    if (finger.Press(engine::Vector2(width * 0.5f, y))) {
      steering_ = true;
      plannedX_ = player.world.x;
      framesSinceStep_ = 0;
    }
    return;
  }
  std::vector<engine::Vector3> pickups, obstacles;
  for (const SeenObject& o : view.objects) {
    if (o.kind == "Pickup") pickups.push_back(o.world);
    if (o.kind == "Obstacle") obstacles.push_back(o.world);
  }
  // The player follows a step a frame later: settle on where it is once it has had time to get there.
  if (++framesSinceStep_ > 3) plannedX_ = player.world.x;
  // To lose, the obstacles are what is sought and the paint what is kept clear of.
  const float goal = toLose ? PickLane(lanes_, plannedX_, player.world.z, obstacles, pickups, lookAhead)
                            : PickLane(lanes_, plannedX_, player.world.z, pickups, obstacles, lookAhead);
  const float pixels =
      std::clamp((goal - plannedX_) * perUnit, -width * maxStepWidths, width * maxStepWidths);
  if (std::fabs(pixels) < 0.5f) return;
  if (finger.MoveTo(engine::Vector2(x + pixels, y))) {
    plannedX_ += pixels / perUnit;
    framesSinceStep_ = 0;
  }
}

void PaintingRunnerPolicy::Act(const ScreenView& view, Finger& finger) {
  if (finger.busy()) return;
  if (Screens(view, finger)) return;
  if (tapper_.waiting(view)) return;
  const SeenObject* player = view.First("Player");
  if (!player) {
    if (finger.down()) finger.Release();
    steering_ = false;
    ran_ = false;
    lanes_.clear();
    return;
  }
  NoteLanes(view);
  if (player->world.z < lastZ_ - 1.0f) ran_ = false;  // back at a start: a new level
  if (std::fabs(player->world.z - lastZ_) > 1e-4f) {
    ran_ = ran_ || player->world.z > lastZ_;
    lastZ_ = player->world.z;
    zChangedAt_ = view.time;
  }
  // The picture is painted where the run stops, not before the run begins.
  const bool standing = ran_ && view.time - zChangedAt_ >= standStillSeconds;
  if (standing) {
    const SeenObject* panel = nullptr;
    for (const SeenObject& p : view.panels)
      if (p.visible && (!panel || (panel->kind != "PicturePanel" && p.kind == "PicturePanel"))) panel = &p;
    if (panel) {
      Paint(view, finger, *panel);
      return;
    }
    // Standing without a picture: a first drag may be what sets the runner off.
  }
  Steer(view, finger, *player);
}

}  // namespace autopilot
