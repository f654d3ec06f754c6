// How a player plays the evolution runner: taps the free offer, the guide and the end screens'
// controls, and steers the runner by sideways drags toward pickups and gates with positive labels
// and away from obstacles.
#pragma once

#include <string>
#include <vector>

#include "apps/autopilot/Autopilot.h"

namespace autopilot {

/// The evolution runner's policy on the generic core.
class EvolutionRunnerPolicy : public Policy {
 public:
  /// Something ahead of the runner, in the runner's own frame.
  struct Ahead {
    /// World units ahead along the runner's forward.
    float ahead = 0;
    /// World units to the runner's right, corrected for the bend of the track up to it.
    float side = 0;
    /// Half the width across which it is touched (its half width and the runner's).
    float reach = 0.8f;
    /// What touching it is worth: the label's number for a pickup or gate, very negative for an obstacle.
    float value = 0;
  };

  /// World units ahead that are weighed.
  float lookAhead = 12.0f;
  /// Sideways units per screen width of drag (the runner's `XDeltaFactor`).
  float unitsPerScreenWidth = 2.0f;
  /// World units a second the runner runs (its `UnitSpeed` in the game's player template).
  float runnerSpeed = 12.0f;
  /// Largest drag step in one frame, in screen widths.
  float maxStepWidths = 0.06f;
  /// Share of the remaining way dragged in one frame; below 1 so a step seen a frame late does not overshoot.
  float gain = 0.5f;
  /// Seconds the runner stands before a small drag sets it off.
  double standStillSeconds = 0.3;
  /// Plays to lose: what is worth touching and what is to be missed change places, so the runner heads
  /// into obstacles and past the pickups and good gates.
  bool toLose = false;
  /// With `toLose`: seconds the loss screen is watched before its retry is tapped.
  double lossScreenSeconds = 3.0;

  LookFor What() const override;
  void Act(const ScreenView& view, Finger& finger) override;

  /// The number a label starts with ("+5 Sun" is 5, "-1" is -1); 0 without one.
  static float LabelValue(const std::string& label);
  /// Seen objects in the frame of `runner`, the nearest first; behind it or beyond `lookAhead` they are left
  /// out.
  static std::vector<Ahead> InRunnerFrame(const ScreenView& view, const SeenObject& runner, float lookAhead);
  /// The sideways shift to head for: every object's place and staying put are tried, each along the
  /// path the runner takes to get there at `sidePerAhead` units sideways per unit ahead.
  static float PickShift(const std::vector<Ahead>& ahead, float sidePerAhead);

 private:
  bool Screens(const ScreenView& view, Finger& finger);
  void Steer(const ScreenView& view, Finger& finger, const SeenObject& runner);

  ControlTapper tapper_;
  bool steering_ = false;
  engine::Vector3 lastAt_;
  double movedAt_ = 0;
  double retrySeenAt_ = -1;
};

}  // namespace autopilot
