// How a player plays the painting runner: taps through the screens, steers the brush stack to the
// paint and round the obstacles by dragging, and holds a finger on the picture at the throwing end.
#pragma once

#include <string>
#include <vector>

#include "apps/autopilot/Autopilot.h"

namespace autopilot {

/// The painting runner's policy on the generic core.
class PaintingRunnerPolicy : public Policy {
 public:
  /// World units ahead that are weighed when picking a lane.
  float lookAhead = 7.0f;
  /// Screen widths a one-unit side step takes (the game's steering: width / 10 per unit).
  float screenWidthsPerUnit = 0.1f;
  /// Largest drag step in one frame, in screen widths.
  float maxStepWidths = 0.05f;
  /// Seconds the player stands still before the finger goes to the picture.
  double standStillSeconds = 0.25;
  /// Seconds after a "try" tap with nothing shown before "no thanks" is tapped.
  double trySeconds = 8.0;
  /// Plays to lose: heads into the obstacles instead of the paint and declines a second chance.
  bool toLose = false;

  LookFor What() const override;
  void Act(const ScreenView& view, Finger& finger) override;

  /// The lane x (from `lanes`) to head for: obstacles ahead weigh most, pickups next, then staying.
  static float PickLane(const std::vector<float>& lanes, float playerX, float playerZ,
                        const std::vector<engine::Vector3>& pickups,
                        const std::vector<engine::Vector3>& obstacles, float lookAhead);

 private:
  bool Screens(const ScreenView& view, Finger& finger);
  void Steer(const ScreenView& view, Finger& finger, const SeenObject& player);
  void Paint(const ScreenView& view, Finger& finger, const SeenObject& panel);
  void NoteLanes(const ScreenView& view);

  ControlTapper tapper_;
  double tryTappedAt_ = -1;
  double tryFirstSeenAt_ = -1;
  std::vector<float> lanes_;
  float lastZ_ = 0;
  double zChangedAt_ = 0;
  bool steering_ = false;
  bool ran_ = false;
  float plannedX_ = 0;
  int framesSinceStep_ = 0;
};

}  // namespace autopilot
