// An infinite plane given by a unit normal and a signed distance from the origin.
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The points p with Dot(normal, p) + distance == 0; the normal side is "positive".
struct Plane {
  /// Unit normal (keep it unit length when setting it directly).
  Vector3 normal;
  /// Signed distance from the plane to the world origin along `normal` (−Dot(normal, point)).
  float distance = 0.0f;

  /// A degenerate plane (zero normal).
  Plane() = default;
  /// The plane with normal `inNormal` (normalised) through `inPoint`.
  Plane(Vector3 inNormal, Vector3 inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  /// The plane with normal `inNormal` (normalised) and distance `d`.
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  /// The plane through a, b and c; its normal is the left-handed facing normal of the triangle.
  Plane(Vector3 a, Vector3 b, Vector3 c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  /// Resets to normal `inNormal` (normalised) through `inPoint`.
  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  /// Resets to the plane through three points.
  void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
  /// Turns the plane to face the other way.
  void Flip() {
    normal = -normal;
    distance = -distance;
  }
  /// This plane facing the other way.
  Plane flipped() const { return Plane(-normal, -distance); }
  /// Moves the plane in space by `translation`.
  void Translate(Vector3 translation) { distance += Vector3::Dot(normal, translation); }
  /// `plane` moved by `translation`.
  static Plane Translate(Plane plane, Vector3 translation) {
    plane.Translate(translation);
    return plane;
  }

  /// Signed distance from the plane to `point`: positive on the normal side.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  /// True when `point` lies strictly on the normal side.
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  /// True when both points lie on the same side.
  bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  /// The point of the plane closest to `point`.
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

  /// Intersects the ray with the plane. On a hit in front of the origin returns true with
  /// `enter` the distance along the ray; a hit behind gives false with a negative `enter`;
  /// a ray parallel to the plane gives false with `enter` 0.
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction(), normal);
    float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

}  // namespace engine
