// The callback a template placed by the straight-lane builder receives with its lane.
#pragma once

/// Implemented by a component of a lane template; the builder calls the first one found on the
/// placed instance or its active children right after placing it.
class IStraightRunnerObjectSetupable {
 public:
  virtual ~IStraightRunnerObjectSetupable() = default;
  /// `x`: the cell's world x; `laneIndex`: its lane, 0 first; `laneCount`: lanes in the level
  /// (for a height floor: x 0 and the row in place of the lane).
  virtual void Setup(float x, int laneIndex, int laneCount) = 0;
};
