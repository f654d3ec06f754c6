// The line renderer: a stroke through a list of points in world or local space.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

/// Draws a stroke through its points.
class LineRenderer : public StrokeRenderer {
 public:
  LineRenderer();

  /// Number of points; resizing keeps the existing points (new ones at zero; negative counts as 0).
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void set_positionCount(int count);
  /// Sets point `index`; an error for an index outside [0, positionCount).
  void SetPosition(int index, const Vector3& position);
  /// Point `index`; zero with an error outside [0, positionCount).
  Vector3 GetPosition(int index) const;
  /// Sets the first min(positionCount, size) points (set `positionCount` first, as for a fixed buffer).
  void SetPositions(const std::vector<Vector3>& positions);
  /// Copies the points into `out` (resized to fit); returns the count.
  int GetPositions(std::vector<Vector3>& out) const;
  /// The points as stored.
  const std::vector<Vector3>& positions() const { return positions_; }

  /// True: points are world positions; false: local to the object.
  bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool value) { useWorldSpace_ = value; }
  /// Joins the last point back to the first.
  bool loop() const { return loop_; }
  void set_loop(bool value) { loop_ = value; }

  bool TryGetWorldBounds(Bounds& out) const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
