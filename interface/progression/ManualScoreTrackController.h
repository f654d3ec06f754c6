// A row of consecutive score zones along the world z axis, and two point-to-line distances.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/ManualScoreTrackChunk.h"

/// The zones are contiguous from the first chunk's start; only z counts.
class ManualScoreTrackController : public engine::Behaviour {
 public:
  /// The zones, in track order.
  std::vector<engine::Ref<ManualScoreTrackChunk>> TrackChunkTransformList;

  /// The value of the zone holding `position` (a position before the first start lies in the first
  /// zone); −1 past the last zone, and −1 with an error when the list is empty or holds an empty entry
  /// or a chunk without start.
  float GetScoreForPosition(const engine::Vector3& position) const;
  /// Distance from `a` to the infinite line through `b` and `c`; |a − b| when b = c.
  static float DistanceOfPointToLine(const engine::Vector3& a, const engine::Vector3& b,
                                     const engine::Vector3& c);
  /// Distance from `b` to the foot of the perpendicular from `a` onto that line; 0 when b = c.
  static float DistanceOfPointToLineStart(const engine::Vector3& a, const engine::Vector3& b,
                                          const engine::Vector3& c);
};
