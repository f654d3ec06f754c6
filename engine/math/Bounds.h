// An axis-aligned bounding box given by its centre and half-size (extents).
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box; `min()`..`max()` inclusive.
struct Bounds {
  /// Centre, world units.
  Vector3 center;
  /// Half of the size on each axis (non-negative for a valid box).
  Vector3 extents;

  /// An empty box at the origin.
  Bounds() = default;
  /// A box from its centre and its full size.
  Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  /// Full size on each axis (2 × extents).
  Vector3 size() const { return extents * 2.0f; }
  /// Sets the full size, keeping the centre.
  void set_size(Vector3 value) { extents = value * 0.5f; }
  /// Smallest corner.
  Vector3 min() const { return center - extents; }
  /// Largest corner.
  Vector3 max() const { return center + extents; }
  /// Moves the smallest corner, keeping the largest.
  void set_min(Vector3 value) { SetMinMax(value, max()); }
  /// Moves the largest corner, keeping the smallest.
  void set_max(Vector3 value) { SetMinMax(min(), value); }
  /// Sets both corners.
  void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// The point of the box (surface or inside) nearest to `point`; `point` itself when inside.
  Vector3 ClosestPoint(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
  }
  /// Squared distance from `point` to the box; 0 inside.
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
  /// True when `point` lies inside or on the surface.
  bool Contains(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
  }
  /// Grows the box to include `point`.
  void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  /// Grows the box to include `bounds`.
  void Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
  }
  /// Grows the size by `amount` on every axis (extents by half of it).
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  /// Grows the size by `amount` per axis.
  void Expand(Vector3 amount) { extents += amount * 0.5f; }
  /// True when the two boxes overlap or touch.
  bool Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  /// True when the ray meets the box.
  bool IntersectRay(const Ray& ray) const {
    float distance;
    return IntersectRay(ray, distance);
  }
  /// True when the ray meets the box; `distance` is how far along the ray it enters the box
  /// (negative when the origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const;

  /// Same centre and extents (vector tolerance).
  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
