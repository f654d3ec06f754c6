// A collider of one or more outlines (paths) in its object's XY plane, split into convex pieces.
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A polygon collider. Each path is a simple outline of local points in either winding; every path is
/// solid on its own (paths do not cut holes). Paths with fewer than three points or no area add nothing.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();

  /// Number of paths (a new collider has one: a square of side 1 around the origin).
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Changes the number of paths: extra ones are dropped, new ones are empty.
  void set_pathCount(int count);
  /// A copy of path `index`; empty with an error outside [0, pathCount).
  std::vector<Vector2> GetPath(int index) const;
  /// Replaces path `index`, creating the missing paths up to it (negative indices are refused with an error).
  void SetPath(int index, const std::vector<Vector2>& points);
  /// Points of every path.
  int GetTotalPointCount() const;
  /// The first path (Unity's `points`).
  std::vector<Vector2> points() const { return GetPath(0); }
  void set_points(const std::vector<Vector2>& value) { SetPath(0, value); }

  Collider2DShape shape() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
