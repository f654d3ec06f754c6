// Triangulation of simple 2D polygons (ear clipping) for meshes built from outlines.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

/// Triangulates a simple polygon given in either winding. Returns three indices into `points`
/// per triangle, each triangle facing −z: (B−A)×(C−A) has a negative z component, i.e. the
/// triangles are clockwise in the x-right / y-up picture. Fewer than three points, or a polygon
/// without area, give no triangles. Collinear and repeated points are allowed: a point on the straight
/// line between its neighbours is a corner of the triangles beside it, while repeated points and the
/// tips of spikes may be left out; no triangle without area is emitted.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

}  // namespace engine
