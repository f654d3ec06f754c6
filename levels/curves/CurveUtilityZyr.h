// Curve maths: cubic and quadratic Bezier curves, Bezier paths with automatic inner control
// points, Catmull-Rom paths, polylines, the track frame, sample arrays, lengths and debug drawing.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Stateless curve maths. A path of n points has n − 1 segments, each evaluated at a local parameter t
/// (0 at its first point, 1 at its last). Argument failures throw `std::invalid_argument` carrying the
/// message text; nothing is changed before a failure. Normalising a vector of length ≤ 0.00001 gives zero.
class CurveUtilityZyr {
 public:
  /// Points in world space.
  using Points = std::vector<engine::Vector3>;
  /// Scene transforms whose world positions (and, where stated, up axes and rotations) are read.
  using Transforms = std::vector<engine::Ref<engine::Transform>>;

  // ---- Conversion and counts ----

  /// World position of every transform, in order (a missing transform throws `NullReferenceError`).
  static Points TransformsToPositions(const Transforms& pathNodes);
  /// `sourcePointCount` − 1.
  static int GetLinearSegmentCount(int sourcePointCount);
  /// `sourcePointCount` − 1.
  static int GetBezierCubicSegmentCount(int sourcePointCount);
  /// `sourcePointCount` − 1.
  static int GetCatmullRomSegmentCount(int sourcePointCount);
  /// 2: the fewest points a Catmull-Rom path takes.
  static int MinimumPointsForCatmullRomCubic();

  // ---- Bezier ----

  /// u³·point1 + 3u²t·tangent1 + 3ut²·tangent2 + t³·point2 with u = 1 − t; the tangents are the inner
  /// control points (absolute positions); t is not clamped, so values outside [0, 1] extrapolate.
  /// Defined here so that per-call lookups inline it.
  static engine::Vector3 BezierCubic(engine::Vector3 point1, engine::Vector3 tangent1,
                                     engine::Vector3 tangent2, engine::Vector3 point2, float t) {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    return point1 * (uu * u) + tangent1 * (3.0f * uu * t) + tangent2 * (3.0f * u * tt) + point2 * (tt * t);
  }
  /// The same point; `forward` = unit difference to the point 0.01 further on (t ≤ 0.01) or from the point
  /// 0.01 before (t > 0.01).
  static engine::Vector3 BezierCubic(engine::Vector3& forward, engine::Vector3 p1, engine::Vector3 t1,
                                     engine::Vector3 t2, engine::Vector3 p2, float t);
  /// Point on segment `segment` (0 .. n − 2) of the path through `positions` with inner control points set
  /// `tangentScale` world units along the neighbour directions; needs n ≥ 2 ("Invalid input data." else).
  static engine::Vector3 BezierCubic(const Points& positions, float t, int segment, float tangentScale);
  /// The same point and its forward by a 0.01 difference.
  static engine::Vector3 BezierCubic(engine::Vector3& forward, const Points& positions, float t, int segment,
                                     float tangentScale);
  /// lerp(lerp(start, mid, t), lerp(mid, end, t), t), t clamped to [0, 1].
  static engine::Vector3 BezierQuadratic(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end,
                                         float t);
  /// The cubic over `positions[0..3]` (fewer than four entries: "Invalid input data.").
  static engine::Vector3 BezierCubicFrom4Array(const Points& positions, float t);
  /// The cubic over `positions[0..3]`; `forward`: P1 − P0 at t ≤ 0, B(t + 0.001) − B(t) below 0.999,
  /// P3 − P2 from 0.999 on, normalised.
  static engine::Vector3 BezierCubicFrom4Array(engine::Vector3& forward, const Points& positions, float t);
  /// The cubic over the world positions of `transforms[0..3]`.
  static engine::Vector3 BezierCubicFrom4Array(const Transforms& transforms, float t);
  /// The track frame over `transforms[0..3]`: the cubic, its forward (an exactly zero end difference is
  /// replaced by P3 − P0) and the normal, the normalised Bernstein blend of the four world up axes (not made
  /// perpendicular to the forward).
  static engine::Vector3 BezierCubicFrom4Array(engine::Vector3& forward, engine::Vector3& normal,
                                               const Transforms& transforms, float t);
  /// The track frame over control points and up axes read once (for loops over one segment).
  static engine::Vector3 BezierCubicFrame(engine::Vector3& forward, engine::Vector3& normal,
                                          const std::array<engine::Vector3, 4>& points,
                                          const std::array<engine::Vector3, 4>& ups, float t);
  /// 2(n − 1) inner control points: entry 2s is the first, 2s + 1 the second of segment s; needs n ≥ 2
  /// ("Invalid argument: positions must not be null, and with at least 2 elements" else).
  static Points BezierCubicPrecalculateTangents(const Points& positions, float tangentScale);
  /// `sampleCount` points (none for ≤ 0) and their forwards, stepping the global parameter by
  /// (n − 1)/`sampleCount` from P[0]; the last sample lies one step short of the path's end.
  static Points BezierCubicPrecalculatePositions(Points& forwards, const Points& positions, int sampleCount,
                                                 float tangentScale);
  /// The same samples without forwards.
  static Points BezierCubicPrecalculatePositions(const Points& positions, int sampleCount,
                                                 float tangentScale);
  /// Polyline length of `samplesPerSegment`·(n − 1) samples; leaves out the last step of the curve.
  static float BezierCubicLengthEstimate(const Points& positions, int samplesPerSegment, float tangentScale);
  /// `length` / |V| with V the derivative of the four-point cubic taken at 1 − t (its points reversed);
  /// 0 where that speed is 0.
  static float BezierGetTForDistanceOffset(const Points& positions, float t, float length);
  /// The four-point cubic split at t (clamped to [0, 1]): P0, A, D, F, E, C, P3; entries 0–3 are the first
  /// half, 3–6 the second.
  static Points BezierSubdivide(const Points& source, float t);

  // ---- Catmull-Rom ----

  /// 0.5·((−a + 3b − 3c + d)t³ + (2a − 5b + 4c − d)t² + (−a + c)t + 2b): b at t = 0, c at t = 1.
  static engine::Vector3 CatmullRomCubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                                         engine::Vector3 d, float t);
  /// The same point and its forward by a 0.01 difference.
  static engine::Vector3 CatmullRomCubic(engine::Vector3& forward, engine::Vector3 a, engine::Vector3 b,
                                         engine::Vector3 c, engine::Vector3 d, float t);
  /// Point on segment `segment` of the path (end points repeated as outer controls); needs n ≥ 2,
  /// 0 ≤ `segment` ≤ n − 2 and 0 ≤ t ≤ 1 ("Invalid input data: <n> <t> <segment>" else).
  static engine::Vector3 CatmullRomCubic(const Points& positions, float t, int segment);
  /// The same point and its forward by a 0.01 difference.
  static engine::Vector3 CatmullRomCubic(engine::Vector3& forward, const Points& positions, float t,
                                         int segment);
  /// `sampleCount` points (none for ≤ 0) from P[0] to P[n − 1] inclusive, global step
  /// (n − 1)/(`sampleCount` − 1); a single sample is P[0]. Needs n ≥ 2.
  static Points CatmullRomPrecalculatePositions(const Points& positions, int sampleCount);
  /// The same samples and their forwards.
  static Points CatmullRomPrecalculatePositions(Points& forwards, const Points& positions, int sampleCount);
  /// The same samples over the transforms' world positions, with forwards and right vectors (the x axis
  /// turned by the spherical interpolation of the segment's two end rotations).
  static Points CatmullRomPrecalculatePositions(Points& forwards, Points& rights,
                                                const Transforms& transforms, int sampleCount);
  /// Polyline length of `samplesPerSegment`·(n − 1) samples over the whole path.
  static float CatmullRomLengthEstimate(const Points& positions, int samplesPerSegment);

  // ---- Linear ----

  /// (1 − t)·a + t·b, t not clamped.
  static engine::Vector3 Linear(engine::Vector3 a, engine::Vector3 b, float t);
  /// The same point; `forward` = normalize(b − a).
  static engine::Vector3 Linear(engine::Vector3& forward, engine::Vector3 a, engine::Vector3 b, float t);
  /// (1 − t)·P[segment] + t·P[segment + 1]; needs n ≥ 2 and 0 ≤ `segment` ≤ n − 2 ("Invalid input data.").
  static engine::Vector3 Linear(const Points& positions, float t, int segment);
  /// The same point; `forward` is the direction of the segment that ends at P[segment] (of segment 0 for 0).
  static engine::Vector3 Linear(engine::Vector3& forward, const Points& positions, float t, int segment);
  /// Points and forwards on the polyline, sampled like `BezierCubicPrecalculatePositions`; needs n ≥ 2.
  static Points LinearPrecalculatePositions(Points& forwards, const Points& positions, int sampleCount);
  /// Sum of the distances between consecutive points (0 below two points).
  static float LinearLengthEstimate(const Points& positions);

  // ---- Debug drawing (inside gizmo callbacks; the previous gizmo colour is restored) ----

  /// The auto-tangent path in green, `sampleRate` per step (the last line of a segment may pass t = 1).
  static void GizmosDrawBezierCubic(const Points& pathNodes, float sampleRate, float tangentScale);
  /// The four-point cubic of `pathNodes[0..3]` in `color`.
  static void GizmosDrawBezier(const Points& pathNodes, engine::Color color, float sampleRate);
  /// The four-point cubic and its forwards, both in `color`.
  static void GizmosDrawBezierForward(const Points& pathNodes, engine::Color color, float sampleRate,
                                      float forwardLength);
  /// The four-point cubic in `colorCurve` and lines `forwardLength` long along its forwards in
  /// `colorForward`.
  static void GizmosDrawBezierForward(const Points& pathNodes, engine::Color colorCurve,
                                      engine::Color colorForward, float sampleRate, float forwardLength);
  /// The track frame of four transforms: curve, forward and normal lines (`upAndForwardLength` long).
  static void GizmosDrawBezierForwardUp(const Transforms& pathNodes, engine::Color colorCurve,
                                        engine::Color colorForward, engine::Color colorUp, float sampleRate,
                                        float upAndForwardLength);
  /// The Catmull-Rom path in red.
  static void GizmosDrawCatmullRomCubic(const Points& pathNodes, float sampleRate);
  /// The Catmull-Rom path in `color`.
  static void GizmosDrawCatmullRomCubic(const Points& pathNodes, engine::Color color, float sampleRate);
  /// Segment 1 of the Catmull-Rom path only (P[1] to P[2] of four points).
  static void GizmosDrawCatmullRomCubicSingleSegment(const Points& pathNodes, engine::Color color,
                                                     float sampleRate);
  /// The first `completion` (fraction of the whole path, < 0 draws nothing) of the Catmull-Rom path.
  static void GizmosDrawCatmullRomCubicIncomplete(const Points& pathNodes, engine::Color color,
                                                  float completion, float sampleRate);
  /// Blue lines between consecutive points.
  static void GizmosDrawLinear(const Points& pathNodes);
};
