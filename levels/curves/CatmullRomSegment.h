// A smooth path through an ordered set of scene transforms (uniform Catmull-Rom), with a frame whose
// normal follows the transforms' own orientation.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A path through the world positions of `SegmentPoints`. A global t in [0, 1] picks segment
/// s = floor((n − 1)·t) at local (n − 1)·t − s; the end points are repeated as outer controls. The normal
/// is the unit y axis turned by the spherical blend of the segment's two end rotations.
class CatmullRomSegment : public engine::Behaviour {
 public:
  /// The path's points in order.
  std::vector<engine::Ref<engine::Transform>> SegmentPoints;
  /// Parameter step of the forward difference.
  float PointSampleOffset = 0.001f;
  /// Debug drawing on or off.
  bool DrawGizmos = true;
  /// Draw also while the object is not selected.
  bool DrawGizmosAlways = true;
  /// Global parameter of the marked point.
  float GizmoT = 0.0f;
  /// Samples of the debug drawing; values up to 2 are raised to 3 and stored.
  int GizmoSampleCount = 100;
  /// Length of the drawn forward and normal lines.
  float GizmoVectorLength = 0.1f;
  engine::Color GizmoPathColor = engine::Color::white();
  engine::Color GizmoNormalColor = engine::Color::green();
  engine::Color GizmoForwardColor = engine::Color::blue();

  /// Point at global parameter t (zero without points; t is not clamped).
  engine::Vector3 GetPosition(float t) const;
  /// Point, forward (first out-parameter) and normal (second) at global parameter t. Without points: zero,
  /// forward +z, normal +y; one point: its position with its forward and up axes.
  engine::Vector3 GetPositionForwardNormal(float t, engine::Vector3& forward, engine::Vector3& normal) const;

  /// The uniform Catmull-Rom point of a, b, c, d at t (b at 0, c at 1).
  static engine::Vector3 GetPositionCatmullRomCubic(float t, engine::Vector3 a, engine::Vector3 b,
                                                    engine::Vector3 c, engine::Vector3 d);
  /// The point with its forward (a difference of `offset`, ahead at t ≤ `offset`, behind otherwise) and
  /// normal (the y axis turned by the blend from `bUp` to `cUp` at t clamped to [0, 1]).
  static engine::Vector3 GetPositionForwardNormalCatmullRomCubic(float t, engine::Vector3 a,
                                                                 engine::Vector3 b, engine::Vector3 c,
                                                                 engine::Vector3 d, engine::Quaternion bUp,
                                                                 engine::Quaternion cUp,
                                                                 engine::Vector3& forward,
                                                                 engine::Vector3& normal, float offset);

  /// Which segment a global t selects for `count` points (at least 2) and its local parameter.
  static int SegmentForT(int count, float t, float& local);

  /// Editor drawing while not selected (when `DrawGizmosAlways` is set).
  void OnDrawGizmos() override;
  /// Editor drawing of the selected path.
  void OnDrawGizmosSelected() override;

 private:
  // The four control points and two rotations of the segment t selects; false (with one error) when a
  // needed transform is missing.
  bool Controls(float t, engine::Vector3 (&points)[4], engine::Quaternion& from, engine::Quaternion& to,
                float& local) const;
  void Draw();
  mutable bool _reportedMissing = false;
};
