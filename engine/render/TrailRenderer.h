// The trail renderer: a stroke through the positions its object passed during the last
// `time` seconds of scaled time.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

/// Leaves a fading stroke behind a moving object. Points are sampled in the rendering step of each frame.
class TrailRenderer : public StrokeRenderer {
 public:
  TrailRenderer();

  /// Seconds (scaled time) a point lives.
  float time() const { return time_; }
  void set_time(float value) { time_ = value; }
  /// Distance the object must move before a new point is added, world units.
  float minVertexDistance() const { return minVertexDistance_; }
  void set_minVertexDistance(float value) { minVertexDistance_ = value; }
  /// While true, the object's movement adds points.
  bool emitting() const { return emitting_; }
  void set_emitting(bool value) { emitting_ = value; }
  /// Destroys the object once the trail is empty and the object has not moved for `time` seconds.
  bool autodestruct() const { return autodestruct_; }
  void set_autodestruct(bool value) { autodestruct_ = value; }

  /// Adds a world point now.
  void AddPosition(const Vector3& position);
  void AddPositions(const std::vector<Vector3>& positions);
  /// Removes every point.
  void Clear();
  /// Number of points alive.
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Point `index` (oldest first); zero with an error outside [0, positionCount).
  Vector3 GetPosition(int index) const;
  /// Copies the points (oldest first); returns the count.
  int GetPositions(std::vector<Vector3>& out) const;

  bool TryGetWorldBounds(Bounds& out) const override;
  /// Ages points and samples the object's position; run by the rendering step.
  void Advance();

 private:
  ENGINE_REGISTRY_ACCESS;
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> points_;
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  bool autodestruct_ = false;
  Vector3 lastPosition_;
  double lastMoveTime_ = 0.0;
  bool hasLast_ = false;
  bool hadPoints_ = false;
};

}  // namespace engine
