// The score track lookup.
#include "interface/progression/ManualScoreTrackController.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Finds the score of a position by walking along the zones and using up their lengths, and
// measures a point against a line. The list is checked in full before the walk, so one bad entry
// gives -1 even for a position in a good zone.
float ManualScoreTrackController::GetScoreForPosition(const engine::Vector3& position) const {
  if (TrackChunkTransformList.empty()) {
    engine::Log::Error("ManualScoreTrackController - TrackChunkTransformList is empty; the score is -1",
                       this);
    return -1.0f;
  }
  for (const auto& chunk : TrackChunkTransformList)
    if (!chunk || !chunk->StartTransform) {
      engine::Log::Error(
          "ManualScoreTrackController - TrackChunkTransformList holds an empty entry or a chunk without "
          "StartTransform; the score is -1",
          this);
      return -1.0f;
    }
  // Later chunks count by their length and list order; their own positions are not read.
  float d = position.z - TrackChunkTransformList.front()->StartTransform->position().z;
  for (const auto& chunk : TrackChunkTransformList) {
    d -= chunk->FinalSize();
    // With lengths 10 and 5, a distance of 12 leaves 2, then -3, so the second zone wins. A
    // distance of exactly 10 still belongs to the first.
    if (d <= 0.0f) return chunk->Value;
  }
  return -1.0f;
}

float ManualScoreTrackController::DistanceOfPointToLine(const engine::Vector3& a, const engine::Vector3& b,
                                                        const engine::Vector3& c) {
  const engine::Vector3 line = c - b;
  const float length = line.magnitude();
  if (length <= 1e-5f) return (a - b).magnitude();  // no line: the distance to its one point
  // The cross product's length is the line's length times the distance: 6 / 2 = 3 for a = (3, 0,
  // 1), b = (0, 0, 0), c = (0, 0, 2).
  return engine::Vector3::Cross(line, a - b).magnitude() / length;
}

float ManualScoreTrackController::DistanceOfPointToLineStart(const engine::Vector3& a,
                                                             const engine::Vector3& b,
                                                             const engine::Vector3& c) {
  // A direction of length ≤ 1e-5 normalises to zero, so b = c gives 0.
  return std::fabs(engine::Vector3::Dot(a - b, (c - b).normalized()));
}

ENGINE_REGISTER_TYPE(ManualScoreTrackController) {
  type.Base<engine::Behaviour>();
  type.Field("TrackChunkTransformList", &ManualScoreTrackController::TrackChunkTransformList);
}
