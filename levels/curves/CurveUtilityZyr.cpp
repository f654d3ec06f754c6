// The curve maths: evaluation, sampling, lengths, subdivision and debug drawing.
#include "levels/curves/CurveUtilityZyr.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

using engine::Color;
using engine::Gizmos;
using engine::Vector3;

namespace {

constexpr const char* kInvalidInput = "Invalid input data.";
constexpr const char* kInvalidPositions =
    "Invalid argument: positions must not be null, and with at least 2 elements";
constexpr const char* kInvalidSamplesPerSegment =
    "Invalid argument: samplesPerSegment, must be greater than 0";
// Serves both as a logged warning in CanDraw and as exception text in GizmosDrawBezierCubic and
// GizmosDrawLinear, so changing the wording changes both.
constexpr const char* kInvalidPathNodes =
    "Invalid argument: pathNodes, must not be null, and longer than 1 element";
constexpr const char* kInvalidSampleRate = "Invalid argument: sample rate, must be greater than 0";

// Rejected arguments end here as std::invalid_argument. [[noreturn]] lets the checks stand as
// plain statements, with no return value needed after them.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(message); }

// The shortest text that reads back as the same float ("1.01").
// Numbers in messages read as in every other message ("NaN", "-1E-05").
std::string FloatText(float value) { return engine::FormatNumber(value); }

// The count is signed on purpose: bounds such as Count(p) - 2 must go negative for short lists.
// With an unsigned size, 0 - 2 would wrap to a huge number and let bad segment indices through.
int Count(const CurveUtilityZyr::Points& points) { return static_cast<int>(points.size()); }

// The four-point functions read indices 0 to 3 only, so longer lists pass and their extra points
// are ignored.
void RequireFour(std::size_t count) {
  if (count < 4) Fail(kInvalidInput);
}

// Forward by a 0.01 difference on any curve `curve(t)`, given v = curve(t).
template <class Curve>
Vector3 DifferenceForward(const Curve& curve, float t, Vector3 v) {
  // Looks ahead near the start and behind elsewhere, so for t in [0, 1] the curve is never
  // evaluated outside that range: t = 0.005 is compared with 0.015, and t = 1 with 0.99.
  if (t <= 0.01f) return Vector3::Normalize(curve(t + 0.01f) - v);
  return Vector3::Normalize(v - curve(t - 0.01f));
}

// Inner control points of segment s of the auto-tangent path.
void AutoTangents(const CurveUtilityZyr::Points& p, int s, float tangentScale, Vector3& c1, Vector3& c2) {
  // Needs at least two points and s in [0, n - 2]; callers check this first, because the indexing
  // here is unchecked.
  const int n = Count(p);
  const std::size_t i = static_cast<std::size_t>(s);
  // An inner point takes the direction of the chord between its two neighbours. The first point
  // has no predecessor, so it uses its own segment's chord.
  const Vector3 d1 = s == 0 ? p[1] - p[0] : p[i + 1] - p[i - 1];
  // This direction points backwards, which puts c2 before p[i + 1]. At an inner point it is the
  // exact opposite of the next segment's d1, so the two handles lie on one line and the path has
  // no corner there.
  const Vector3 d2 = s + 2 < n ? p[i] - p[i + 2] : p[i] - p[i + 1];
  // Normalizing first makes the handle length depend on tangentScale alone, not on point spacing.
  // For x values 0, 1, 3 with s = 0 and scale 0.5, c1 is 0 + 0.5 and c2 is 1 - 0.5, both at 0.5.
  c1 = p[i] + Vector3::Normalize(d1) * tangentScale;
  c2 = p[i + 1] + Vector3::Normalize(d2) * tangentScale;
}

// The four control points of Catmull-Rom segment s; the end points are repeated.
std::array<Vector3, 4> CatmullRomControls(const CurveUtilityZyr::Points& p, int s) {
  const int n = Count(p);
  const std::size_t i = static_cast<std::size_t>(s);
  // With two points the only segment is both first and last. This case must come before the s == 0
  // test, which would read p[2].
  if (n == 2) return {p[0], p[0], p[1], p[1]};
  if (s == 0) return {p[0], p[0], p[1], p[2]};
  // The last segment has no point after its end, so p[i + 1] stands in for it. With four points, s
  // = 1 uses 0, 1, 2, 3 and s = 2 uses 1, 2, 3, 3.
  if (s == n - 2) return {p[i - 1], p[i], p[i + 1], p[i + 1]};
  return {p[i - 1], p[i], p[i + 1], p[i + 2]};
}

Vector3 CatmullRom(const std::array<Vector3, 4>& c, float t) {
  return CurveUtilityZyr::CatmullRomCubic(c[0], c[1], c[2], c[3], t);
}

// Bezier (and linear) sampling: the segment advances once per sample when u exceeds 1.
template <class Sample>
void WalkBezierSamples(int pointCount, int sampleCount, const Sample& sample) {
  // The step is measured in segments and the walk stops one step short of the end. Three points
  // and four samples give a step of 0.5 and the samples (s, u) = (0, 0), (0, 0.5), (0, 1), (1,
  // 0.5). sampleCount must be positive, as it is the divisor; callers return early otherwise.
  const float step = static_cast<float>(pointCount - 1) / static_cast<float>(sampleCount);
  int s = 0;
  float u = 0.0f;
  for (int i = 0; i < sampleCount; ++i) {
    // Rounding can only push the segment past the end after the last sample; stay on the last segment.
    sample(static_cast<std::size_t>(i), s < pointCount - 2 ? s : pointCount - 2, u);
    u += step;
    // The test is strict, so a sample landing exactly on a joint stays at u = 1 of the segment
    // that ends there. The position is the same either way, but the forward comes from the
    // incoming segment.
    if (u > 1.0f) {
      ++s;
      u -= 1.0f;
    }
  }
}

// Catmull-Rom sampling: both ends included; on the last segment u stops at exactly 1.
template <class Sample>
void WalkCatmullRomSamples(int pointCount, int sampleCount, const Sample& sample) {
  // Dividing by sampleCount - 1 places a sample on each end: three points and five samples give a
  // step of 0.5 and u = 0, 0.5, 1 on segment 0, then 0.5, 1 on segment 1. A single sample would
  // divide by zero, so it gets step 0 and sits on the first point.
  const float step =
      sampleCount > 1 ? static_cast<float>(pointCount - 1) / static_cast<float>(sampleCount - 1) : 0.0f;
  int s = 0;
  float u = 0.0f;
  for (int i = 0; i < sampleCount; ++i) {
    sample(static_cast<std::size_t>(i), s, u);
    u += step;
    if (u > 1.0f) {
      // Keeps s at or below pointCount - 2, the last index CatmullRomControls can serve.
      // Accumulated rounding in u therefore ends on the last point instead of reading beyond the
      // list.
      if (s < pointCount - 2) {
        ++s;
        u -= 1.0f;
      } else {
        u = 1.0f;
      }
    }
  }
}

// Saves the gizmo colour and restores it when drawing ends.
class GizmoColorScope {
 public:
  // Tied to scope, the colour is restored on early returns and also when an evaluation throws in
  // the middle of drawing.
  GizmoColorScope() : saved_(Gizmos::color()) {}
  ~GizmoColorScope() { Gizmos::set_color(saved_); }
  // A copy would restore the saved colour a second time, possibly over a colour set in between.
  GizmoColorScope(const GizmoColorScope&) = delete;
  GizmoColorScope& operator=(const GizmoColorScope&) = delete;

 private:
  Color saved_;
};

// The check of the drawing operations that warn: false (after a warning for too few) when nothing is drawn.
bool CanDraw(std::size_t count) {
  // An empty list is skipped silently, while a single point is logged. Passing here promises just
  // two points; the four-point drawings still call RequireFour afterwards.
  if (count == 0) return false;
  if (count < 2) {
    engine::Log::Warning(kInvalidPathNodes);
    return false;
  }
  return true;
}

// Zero and negative rates throw, so the drawing loops move u forwards only.
void RequireSampleRate(float sampleRate) {
  if (sampleRate <= 0.0f) Fail(kInvalidSampleRate);
}

// The next drawing parameter; false when a step too small to change `u` would loop for ever.
bool Advance(float& u, float sampleRate) {
  // A positive rate can still vanish in float rounding: 0.5 + 1e-9 is 0.5 again. In that case u is
  // left as it was and the caller must break out of its loop.
  const float next = u + sampleRate;
  if (next <= u) return false;
  u = next;
  return true;
}

// Draws Catmull-Rom segment s from u = 0 while u < `bound`, and at least its first line, so a part-drawn
// path whose reach ends exactly at a segment's start still shows that segment begun.
void DrawCatmullRomSegment(const CurveUtilityZyr::Points& p, int s, float bound, float sampleRate) {
  // The control points do not depend on u, so they are picked once for the whole segment.
  const std::array<Vector3, 4> c = CatmullRomControls(p, s);
  Vector3 previous = CatmullRom(c, 0.0f);
  float u = 0.0f;
  do {
    const Vector3 point = CatmullRom(c, u);
    Gizmos::DrawLine(previous, point);
    previous = point;
    if (!Advance(u, sampleRate)) break;
  } while (u < bound);
}

// Compares exactly, so only a true zero difference triggers the chord fallback; a tiny one still
// counts as a direction.
bool ExactlyZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// At the ends the tangent of a cubic Bezier runs along its outer control legs, p0 to p1 and p2 to
// p3, so these are used directly. In between, a forward difference of 0.001 is taken, and the
// 0.999 limit keeps its second evaluation from passing the end of the curve.
Vector3 FourPointForward(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t,
                         bool zeroEndFallback) {
  Vector3 forward;
  if (t <= 0.0f) {
    forward = p1 - p0;
    // When p1 lies on p0 the leg has no direction, so with the fallback on, the chord from p0 to
    // p3 is used instead.
    if (zeroEndFallback && ExactlyZero(forward)) forward = p3 - p0;
  } else if (t < 0.999f) {
    forward = CurveUtilityZyr::BezierCubic(p0, p1, p2, p3, t + 0.001f) -
              CurveUtilityZyr::BezierCubic(p0, p1, p2, p3, t);
  } else {
    forward = p3 - p2;
    if (zeroEndFallback && ExactlyZero(forward)) forward = p3 - p0;
  }
  return Vector3::Normalize(forward);
}

}  // namespace

// ---- Conversion and counts ----

CurveUtilityZyr::Points CurveUtilityZyr::TransformsToPositions(const Transforms& pathNodes) {
  // The result keeps the order and indices of the input, which callers rely on to pair positions
  // with rotations. Each reference is dereferenced without a check, so every entry must be set.
  Points positions;
  positions.reserve(pathNodes.size());
  for (const engine::Ref<engine::Transform>& node : pathNodes) positions.push_back(node->position());
  return positions;
}

// In all three path kinds the curve passes through every source point, so n points bound n - 1
// segments. An empty path gives -1, not 0.
int CurveUtilityZyr::GetLinearSegmentCount(int sourcePointCount) { return sourcePointCount - 1; }
int CurveUtilityZyr::GetBezierCubicSegmentCount(int sourcePointCount) { return sourcePointCount - 1; }
int CurveUtilityZyr::GetCatmullRomSegmentCount(int sourcePointCount) { return sourcePointCount - 1; }
// Two are enough because CatmullRomControls repeats the end points to fill the four controls.
int CurveUtilityZyr::MinimumPointsForCatmullRomCubic() { return 2; }

// ---- Bezier ----

Vector3 CurveUtilityZyr::BezierCubic(Vector3& forward, Vector3 p1, Vector3 t1, Vector3 t2, Vector3 p2,
                                     float t) {
  // The five-argument call picks the overload that returns only the point, so this does not
  // recurse. The value at t is computed once and handed to DifferenceForward, which needs just one
  // more evaluation.
  const auto curve = [&](float x) { return BezierCubic(p1, t1, t2, p2, x); };
  const Vector3 v = curve(t);
  forward = DifferenceForward(curve, t, v);
  return v;
}

Vector3 CurveUtilityZyr::BezierCubic(const Points& positions, float t, int segment, float tangentScale) {
  // The segment must be in [0, n - 2], and the check must come before AutoTangents indexes the
  // list. t itself is not checked.
  if (Count(positions) < 2 || segment < 0 || segment > Count(positions) - 2) Fail(kInvalidInput);
  Vector3 c1, c2;
  AutoTangents(positions, segment, tangentScale, c1, c2);
  const std::size_t s = static_cast<std::size_t>(segment);
  return BezierCubic(positions[s], c1, c2, positions[s + 1], t);
}

Vector3 CurveUtilityZyr::BezierCubic(Vector3& forward, const Points& positions, float t, int segment,
                                     float tangentScale) {
  if (Count(positions) < 2 || segment < 0 || segment > Count(positions) - 2) Fail(kInvalidInput);
  Vector3 c1, c2;
  AutoTangents(positions, segment, tangentScale, c1, c2);
  const std::size_t s = static_cast<std::size_t>(segment);
  return BezierCubic(forward, positions[s], c1, c2, positions[s + 1], t);
}

// Repeated interpolation: one point on each leg, then one between those two. The curve meets start
// and end but is only pulled towards mid: for values 0, 1, 0 at t = 0.5 both legs give 0.5, and so
// does the result.
Vector3 CurveUtilityZyr::BezierQuadratic(Vector3 start, Vector3 mid, Vector3 end, float t) {
  return Vector3::Lerp(Vector3::Lerp(start, mid, t), Vector3::Lerp(mid, end, t), t);
}

Vector3 CurveUtilityZyr::BezierCubicFrom4Array(const Points& positions, float t) {
  RequireFour(positions.size());
  return BezierCubic(positions[0], positions[1], positions[2], positions[3], t);
}

Vector3 CurveUtilityZyr::BezierCubicFrom4Array(Vector3& forward, const Points& positions, float t) {
  RequireFour(positions.size());
  // The chord fallback is off here, unlike in BezierCubicFrame, so when the first two points
  // coincide, t ≤ 0 hands a zero vector to Normalize.
  forward = FourPointForward(positions[0], positions[1], positions[2], positions[3], t, false);
  return BezierCubic(positions[0], positions[1], positions[2], positions[3], t);
}

Vector3 CurveUtilityZyr::BezierCubicFrom4Array(const Transforms& transforms, float t) {
  RequireFour(transforms.size());
  return BezierCubic(transforms[0]->position(), transforms[1]->position(), transforms[2]->position(),
                     transforms[3]->position(), t);
}

Vector3 CurveUtilityZyr::BezierCubicFrom4Array(Vector3& forward, Vector3& normal,
                                               const Transforms& transforms, float t) {
  // Positions and up axes are collected by matching index, then BezierCubicFrame does the maths
  // without touching the transforms again.
  RequireFour(transforms.size());
  std::array<Vector3, 4> points;
  std::array<Vector3, 4> ups;
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::Transform* node = transforms[i].operator->();
    points[i] = node->position();
    ups[i] = node->up();
  }
  return BezierCubicFrame(forward, normal, points, ups, t);
}

Vector3 CurveUtilityZyr::BezierCubicFrame(Vector3& forward, Vector3& normal,
                                          const std::array<Vector3, 4>& points,
                                          const std::array<Vector3, 4>& ups, float t) {
  // The fallback is on, so a handle resting on its end point still yields a direction as long as
  // the two ends differ.
  forward = FourPointForward(points[0], points[1], points[2], points[3], t, true);
  // Shifting every control point by its up axis moves the curve by the same blend of the up axes.
  normal = Vector3::Normalize(BezierCubic(ups[0], ups[1], ups[2], ups[3], t));
  // The normal comes from the blended up axes alone and is not made perpendicular to forward.
  return BezierCubic(points[0], points[1], points[2], points[3], t);
}

CurveUtilityZyr::Points CurveUtilityZyr::BezierCubicPrecalculateTangents(const Points& positions,
                                                                         float tangentScale) {
  if (Count(positions) < 2) Fail(kInvalidPositions);
  const int segments = Count(positions) - 1;
  // Segment s owns entries 2s and 2s + 1, its first and second handle. Four points give three
  // segments and six entries, with segment 2 at 4 and 5. The sampling functions index by this
  // layout.
  Points tangents(static_cast<std::size_t>(2 * segments));
  for (int s = 0; s < segments; ++s) {
    AutoTangents(positions, s, tangentScale, tangents[static_cast<std::size_t>(2 * s)],
                 tangents[static_cast<std::size_t>(2 * s + 1)]);
  }
  return tangents;
}

CurveUtilityZyr::Points CurveUtilityZyr::BezierCubicPrecalculatePositions(Points& forwards,
                                                                          const Points& positions,
                                                                          int sampleCount,
                                                                          float tangentScale) {
  // Runs before the sample count is looked at, so fewer than two points throw even when no samples
  // are asked for. It also runs before forwards is overwritten, so a throw leaves that list
  // untouched.
  const Points tangents = BezierCubicPrecalculateTangents(positions, tangentScale);
  // A negative count must become 0 before the cast, which would otherwise turn it into an enormous
  // size.
  const std::size_t count = sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
  Points samples(count);
  // Replaces the old contents. forwards must not be the same vector as positions, because the
  // sampling below still reads positions.
  forwards.assign(count, Vector3::zero());
  if (count == 0) return samples;
  WalkBezierSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    const std::size_t k = static_cast<std::size_t>(s);
    samples[i] =
        BezierCubic(forwards[i], positions[k], tangents[2 * k], tangents[2 * k + 1], positions[k + 1], u);
  });
  return samples;
}

CurveUtilityZyr::Points CurveUtilityZyr::BezierCubicPrecalculatePositions(const Points& positions,
                                                                          int sampleCount,
                                                                          float tangentScale) {
  // The handles are built once for the whole path, not per sample, and leaving out the forwards
  // saves the second curve evaluation each of them costs.
  const Points tangents = BezierCubicPrecalculateTangents(positions, tangentScale);
  Points samples(sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0);
  if (samples.empty()) return samples;
  WalkBezierSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    const std::size_t k = static_cast<std::size_t>(s);
    samples[i] = BezierCubic(positions[k], tangents[2 * k], tangents[2 * k + 1], positions[k + 1], u);
  });
  return samples;
}

float CurveUtilityZyr::BezierCubicLengthEstimate(const Points& positions, int samplesPerSegment,
                                                 float tangentScale) {
  if (Count(positions) < 2) Fail(kInvalidInput);
  // The total sample count is samplesPerSegment times the segment count, computed as int, so the
  // product must fit one. Three points with 10 per segment give 20 samples and 19 chords.
  if (samplesPerSegment <= 0) Fail(kInvalidSamplesPerSegment);
  // The sampling stops one step short of the end, so the estimate leaves out the curve's last step.
  return LinearLengthEstimate(
      BezierCubicPrecalculatePositions(positions, samplesPerSegment * (Count(positions) - 1), tangentScale));
}

float CurveUtilityZyr::BezierGetTForDistanceOffset(const Points& positions, float t, float length) {
  RequireFour(positions.size());
  const Vector3& p0 = positions[0];
  const Vector3& p1 = positions[1];
  const Vector3& p2 = positions[2];
  const Vector3& p3 = positions[3];
  // The derivative of the curve with its points taken in reverse order: the speed at 1 − t.
  const Vector3 v = (t * t) * (3.0f * p0 - 9.0f * p1 + 9.0f * p2 - 3.0f * p3) +
                    t * (6.0f * p1 - 12.0f * p2 + 6.0f * p3) + (3.0f * p2 - 3.0f * p3);
  const float speed = v.magnitude();
  // The result is a parameter step, not a new t, and treats the speed as constant over the
  // distance. For points at 0, 1, 2, 3 on a line the speed is 3, so a length of 0.3 gives 0.1.
  // Zero speed returns 0 to avoid the division.
  return speed > 0.0f ? length / speed : 0.0f;
}

CurveUtilityZyr::Points CurveUtilityZyr::BezierSubdivide(const Points& source, float t) {
  RequireFour(source.size());
  // Repeated interpolation splits the curve at t without changing its shape. The result holds two
  // cubics sharing f: entries 0 to 3 are the part before t, entries 3 to 6 the part after. Values
  // 0, 1, 2, 3 at t = 0.5 give 0, 0.5, 1, 1.5, 2, 2.5, 3.
  const Vector3 a = Vector3::Lerp(source[0], source[1], t);
  const Vector3 b = Vector3::Lerp(source[1], source[2], t);
  const Vector3 c = Vector3::Lerp(source[2], source[3], t);
  const Vector3 d = Vector3::Lerp(a, b, t);
  const Vector3 e = Vector3::Lerp(b, c, t);
  const Vector3 f = Vector3::Lerp(d, e, t);
  return {source[0], a, d, f, e, c, source[3]};
}

// ---- Catmull-Rom ----

Vector3 CurveUtilityZyr::CatmullRomCubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  // The outer points a and d only shape the tangents: at t = 0 the derivative is (c - a) / 2, at t
  // = 1 it is (d - b) / 2. That is why neighbouring segments join smoothly. Values 0, 1, 2, 3 at t
  // = 0.5 give 0.5 · (0 + 0 + 1 + 2) = 1.5.
  const float tt = t * t;
  return 0.5f * ((-1.0f * a + 3.0f * b - 3.0f * c + d) * (tt * t) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * tt + (c - a) * t + 2.0f * b);
}

Vector3 CurveUtilityZyr::CatmullRomCubic(Vector3& forward, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                                         float t) {
  const auto curve = [&](float x) { return CatmullRomCubic(a, b, c, d, x); };
  const Vector3 v = curve(t);
  forward = DifferenceForward(curve, t, v);
  return v;
}

namespace {
void RequireCatmullRomInput(const CurveUtilityZyr::Points& positions, float t, int segment) {
  const int n = Count(positions);
  // The range test on t is written as a negated "inside" so that NaN, which fails every
  // comparison, is rejected too. The message lists point count, t and segment, as in "Invalid
  // input data: 3 1.01 0".
  if (n < 2 || segment < 0 || segment > n - 2 || !(t >= 0.0f && t <= 1.0f)) {
    Fail("Invalid input data: " + std::to_string(n) + " " + FloatText(t) + " " + std::to_string(segment));
  }
}
}  // namespace

Vector3 CurveUtilityZyr::CatmullRomCubic(const Points& positions, float t, int segment) {
  RequireCatmullRomInput(positions, t, segment);
  return CatmullRom(CatmullRomControls(positions, segment), t);
}

Vector3 CurveUtilityZyr::CatmullRomCubic(Vector3& forward, const Points& positions, float t, int segment) {
  RequireCatmullRomInput(positions, t, segment);
  const std::array<Vector3, 4> c = CatmullRomControls(positions, segment);
  return CatmullRomCubic(forward, c[0], c[1], c[2], c[3], t);
}

CurveUtilityZyr::Points CurveUtilityZyr::CatmullRomPrecalculatePositions(const Points& positions,
                                                                         int sampleCount) {
  Points samples(sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0);
  // Returning before the point check means that asking for no samples succeeds even on an empty
  // path, unlike the Bezier version.
  if (samples.empty()) return samples;
  if (Count(positions) < 2) Fail(kInvalidInput);
  WalkCatmullRomSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    samples[i] = CatmullRom(CatmullRomControls(positions, s), u);
  });
  return samples;
}

CurveUtilityZyr::Points CurveUtilityZyr::CatmullRomPrecalculatePositions(Points& forwards,
                                                                         const Points& positions,
                                                                         int sampleCount) {
  const std::size_t count = sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
  // Checked before forwards is cleared, so a throw leaves the caller's list as it was. forwards
  // must be a different vector from positions, which the sampling still reads.
  if (count > 0 && Count(positions) < 2) Fail(kInvalidInput);
  Points samples(count);
  forwards.assign(count, Vector3::zero());
  if (count == 0) return samples;
  WalkCatmullRomSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    const std::array<Vector3, 4> c = CatmullRomControls(positions, s);
    samples[i] = CatmullRomCubic(forwards[i], c[0], c[1], c[2], c[3], u);
  });
  return samples;
}

CurveUtilityZyr::Points CurveUtilityZyr::CatmullRomPrecalculatePositions(Points& forwards, Points& rights,
                                                                         const Transforms& transforms,
                                                                         int sampleCount) {
  const std::size_t count = sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
  if (count > 0 && transforms.size() < 2) Fail(kInvalidInput);
  const Points positions = TransformsToPositions(transforms);
  // Rotations are read once, index for index with positions, so segment k blends entries k and k +
  // 1.
  std::vector<engine::Quaternion> rotations;
  rotations.reserve(transforms.size());
  for (const engine::Ref<engine::Transform>& node : transforms) rotations.push_back(node->rotation());
  Points samples(count);
  forwards.assign(count, Vector3::zero());
  rights.assign(count, Vector3::zero());
  if (count == 0) return samples;
  WalkCatmullRomSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    const std::array<Vector3, 4> c = CatmullRomControls(positions, s);
    samples[i] = CatmullRomCubic(forwards[i], c[0], c[1], c[2], c[3], u);
    const std::size_t k = static_cast<std::size_t>(s);
    // The right axis follows the transforms' rotations at the same u as the position. It is not
    // derived from the path's forward, so the two need not be perpendicular.
    rights[i] = engine::Quaternion::Slerp(rotations[k], rotations[k + 1], u) * Vector3::right();
  });
  return samples;
}

float CurveUtilityZyr::CatmullRomLengthEstimate(const Points& positions, int samplesPerSegment) {
  if (Count(positions) < 2) Fail(kInvalidInput);
  if (samplesPerSegment <= 0) Fail(kInvalidSamplesPerSegment);
  // Here the samples include both ends, so the chords span the whole path: three points with 10
  // per segment give 20 samples and 19 chords. Chords cut across bends, so a curved path measures
  // slightly short.
  return LinearLengthEstimate(
      CatmullRomPrecalculatePositions(positions, samplesPerSegment * (Count(positions) - 1)));
}

// ---- Linear ----

Vector3 CurveUtilityZyr::Linear(Vector3 a, Vector3 b, float t) { return (1.0f - t) * a + t * b; }

Vector3 CurveUtilityZyr::Linear(Vector3& forward, Vector3 a, Vector3 b, float t) {
  // A straight line has one direction, so t plays no part in forward.
  forward = Vector3::Normalize(b - a);
  return Linear(a, b, t);
}

Vector3 CurveUtilityZyr::Linear(const Points& positions, float t, int segment) {
  if (Count(positions) < 2 || segment < 0 || segment > Count(positions) - 2) Fail(kInvalidInput);
  const std::size_t s = static_cast<std::size_t>(segment);
  return Linear(positions[s], positions[s + 1], t);
}

Vector3 CurveUtilityZyr::Linear(Vector3& forward, const Points& positions, float t, int segment) {
  if (Count(positions) < 2 || segment < 0 || segment > Count(positions) - 2) Fail(kInvalidInput);
  const std::size_t s = static_cast<std::size_t>(segment);
  forward = segment > 0 ? Vector3::Normalize(positions[s] - positions[s - 1])
                        : Vector3::Normalize(positions[1] - positions[0]);
  return Linear(positions[s], positions[s + 1], t);
}

CurveUtilityZyr::Points CurveUtilityZyr::LinearPrecalculatePositions(Points& forwards,
                                                                     const Points& positions,
                                                                     int sampleCount) {
  const std::size_t count = sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
  if (count > 0 && Count(positions) < 2) Fail(kInvalidInput);
  Points samples(count);
  forwards.assign(count, Vector3::zero());
  if (count == 0) return samples;
  // Sharing the Bezier walk means the end point is not sampled: two points and four samples give u
  // = 0, 0.25, 0.5, 0.75.
  WalkBezierSamples(Count(positions), sampleCount, [&](std::size_t i, int s, float u) {
    const std::size_t k = static_cast<std::size_t>(s);
    samples[i] = Linear(positions[k], positions[k + 1], u);
    // Constant along a segment, so the forwards jump at each corner; a sample exactly on a corner
    // keeps the direction of the segment it ends.
    forwards[i] = Vector3::Normalize(positions[k + 1] - positions[k]);
  });
  return samples;
}

float CurveUtilityZyr::LinearLengthEstimate(const Points& positions) {
  float length = 0.0f;
  // Starting at 1 makes an empty list or a single point measure 0 without a special case.
  for (std::size_t i = 1; i < positions.size(); ++i)
    length += Vector3::Distance(positions[i - 1], positions[i]);
  return length;
}

// ---- Debug drawing ----

void CurveUtilityZyr::GizmosDrawBezierCubic(const Points& pathNodes, float sampleRate, float tangentScale) {
  // Throws for short lists, even empty ones, where the drawings that use CanDraw would skip or
  // warn.
  if (pathNodes.size() < 2) Fail(kInvalidPathNodes);
  RequireSampleRate(sampleRate);
  GizmoColorScope scope;
  Gizmos::set_color(Color::green());
  for (int s = 0; s < Count(pathNodes) - 1; ++s) {
    Vector3 previous = BezierCubic(pathNodes, 0.0f, s, tangentScale);
    float u = 0.0f;
    while (u <= 1.0f) {
      if (!Advance(u, sampleRate)) break;
      const Vector3 point = BezierCubic(pathNodes, u, s, tangentScale);
      Gizmos::DrawLine(previous, point);
      previous = point;
    }
  }
}

void CurveUtilityZyr::GizmosDrawBezier(const Points& pathNodes, Color color, float sampleRate) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  // Together the checks sort the input by count: none returns silently, one warns, two or three
  // throw, and four or more are drawn.
  RequireFour(pathNodes.size());
  GizmoColorScope scope;
  Gizmos::set_color(color);
  Vector3 previous = BezierCubicFrom4Array(pathNodes, 0.0f);
  for (float u = 0.0f; u < 1.0f;) {
    const Vector3 point = BezierCubicFrom4Array(pathNodes, u);
    Gizmos::DrawLine(previous, point);
    previous = point;
    if (!Advance(u, sampleRate)) break;
  }
}

void CurveUtilityZyr::GizmosDrawBezierForward(const Points& pathNodes, Color color, float sampleRate,
                                              float forwardLength) {
  GizmosDrawBezierForward(pathNodes, color, color, sampleRate, forwardLength);
}

void CurveUtilityZyr::GizmosDrawBezierForward(const Points& pathNodes, Color colorCurve, Color colorForward,
                                              float sampleRate, float forwardLength) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  RequireFour(pathNodes.size());
  GizmoColorScope scope;
  Vector3 previous = BezierCubicFrom4Array(pathNodes, 0.0f);
  for (float u = 0.0f; u <= 1.0f;) {
    Vector3 forward;
    const Vector3 point = BezierCubicFrom4Array(forward, pathNodes, u);
    // The colour is set before each line because the curve and its forward lines alternate within
    // one step.
    Gizmos::set_color(colorCurve);
    Gizmos::DrawLine(previous, point);
    Gizmos::set_color(colorForward);
    Gizmos::DrawLine(point, point + forward * forwardLength);
    previous = point;
    if (!Advance(u, sampleRate)) break;
  }
  // The steps need not land on 1: a rate of 0.3 stops at 0.9, and this last line closes the gap to
  // the end point. The colour must be set again since the loop leaves the forward colour active.
  Gizmos::set_color(colorCurve);
  Gizmos::DrawLine(previous, BezierCubicFrom4Array(pathNodes, 1.0f));
}

void CurveUtilityZyr::GizmosDrawBezierForwardUp(const Transforms& pathNodes, Color colorCurve,
                                                Color colorForward, Color colorUp, float sampleRate,
                                                float upAndForwardLength) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  RequireFour(pathNodes.size());
  GizmoColorScope scope;
  Vector3 previous = BezierCubicFrom4Array(pathNodes, 0.0f);
  for (float u = 0.0f; u <= 1.0f;) {
    Vector3 forward, normal;
    const Vector3 point = BezierCubicFrom4Array(forward, normal, pathNodes, u);
    Gizmos::set_color(colorCurve);
    Gizmos::DrawLine(previous, point);
    Gizmos::set_color(colorForward);
    Gizmos::DrawLine(point, point + forward * upAndForwardLength);
    Gizmos::set_color(colorUp);
    Gizmos::DrawLine(point, point + normal * upAndForwardLength);
    previous = point;
    if (!Advance(u, sampleRate)) break;
  }
  // The up colour is still active after the loop, so the curve colour has to return before the
  // closing line to t = 1.
  Gizmos::set_color(colorCurve);
  Gizmos::DrawLine(previous, BezierCubicFrom4Array(pathNodes, 1.0f));
}

void CurveUtilityZyr::GizmosDrawCatmullRomCubic(const Points& pathNodes, float sampleRate) {
  GizmosDrawCatmullRomCubic(pathNodes, Color::red(), sampleRate);
}

void CurveUtilityZyr::GizmosDrawCatmullRomCubic(const Points& pathNodes, Color color, float sampleRate) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  GizmoColorScope scope;
  Gizmos::set_color(color);
  for (int s = 0; s < Count(pathNodes) - 1; ++s) DrawCatmullRomSegment(pathNodes, s, 1.0f, sampleRate);
}

void CurveUtilityZyr::GizmosDrawCatmullRomCubicSingleSegment(const Points& pathNodes, Color color,
                                                             float sampleRate) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  // Segment 1 is the second one, so at least three points are needed and two throw. The 0 is
  // merely a valid t to satisfy the shared check.
  RequireCatmullRomInput(pathNodes, 0.0f, 1);
  GizmoColorScope scope;
  Gizmos::set_color(color);
  DrawCatmullRomSegment(pathNodes, 1, 1.0f, sampleRate);
}

void CurveUtilityZyr::GizmosDrawCatmullRomCubicIncomplete(const Points& pathNodes, Color color,
                                                          float completion, float sampleRate) {
  if (!CanDraw(pathNodes.size())) return;
  RequireSampleRate(sampleRate);
  if (completion < 0.0f) {
    engine::Log::Warning("Completion is less than 0");
    return;
  }
  // NaN passes the test for negative values, so it is stopped here, before the conversion to int
  // below, which is undefined for NaN.
  if (std::isnan(completion)) return;
  GizmoColorScope scope;
  Gizmos::set_color(color);
  const int segments = Count(pathNodes) - 1;
  // Handling everything from 1 upwards here also keeps huge or infinite values away from the int
  // conversion.
  if (completion >= 1.0f) {
    for (int s = 0; s < segments; ++s) DrawCatmullRomSegment(pathNodes, s, 1.0f, sampleRate);
    return;
  }
  // Completion is a share of segments, not of length. Five points at 0.6 give reach 4 · 0.6 = 2.4:
  // segments 0 and 1 are drawn whole and segment 2 up to about u = 0.4.
  const float reach = static_cast<float>(segments) * completion;
  const int full = static_cast<int>(std::floor(reach));
  // Without this case the partial draw would ask for a segment index equal to the segment count,
  // one past the last that CatmullRomControls can serve.
  if (full >= segments) {  // a completion just below 1 can round up to the whole path
    for (int s = 0; s < segments; ++s) DrawCatmullRomSegment(pathNodes, s, 1.0f, sampleRate);
    return;
  }
  for (int s = 0; s < full; ++s) DrawCatmullRomSegment(pathNodes, s, 1.0f, sampleRate);
  DrawCatmullRomSegment(pathNodes, full, reach - static_cast<float>(full), sampleRate);
}

void CurveUtilityZyr::GizmosDrawLinear(const Points& pathNodes) {
  // Rejects short lists by throwing before the gizmo colour is touched.
  if (pathNodes.size() < 2) Fail(kInvalidPathNodes);
  GizmoColorScope scope;
  Gizmos::set_color(Color::blue());
  for (std::size_t i = 1; i < pathNodes.size(); ++i) Gizmos::DrawLine(pathNodes[i - 1], pathNodes[i]);
}
