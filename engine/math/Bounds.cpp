// Ray–box intersection for `Bounds` (slab method).
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

// Narrows one interval, tmin to tmax, by the ray's entry and exit on each axis in turn; the ray
// misses once the interval is empty or lies wholly behind the origin.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  Vector3 lo = min(), hi = max();
  Vector3 o = ray.origin(), d = ray.direction();
  float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float inv = 1.0f / d[axis];
    float t1 = (lo[axis] - o[axis]) * inv;
    float t2 = (hi[axis] - o[axis]) * inv;
    // A negative direction reaches the hi plane first.
    if (t1 > t2) std::swap(t1, t2);
    tmin = Mathf::Max(tmin, t1);
    tmax = Mathf::Min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0.0f) return false;
  distance = tmin;
  return true;
}

}  // namespace engine
