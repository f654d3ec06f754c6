// Catmull-Rom path evaluation over scene transforms, its frame and its debug drawing.
#include "levels/curves/CatmullRomSegment.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "levels/curves/CurveUtilityZyr.h"

using engine::Quaternion;
using engine::Vector3;

// Evaluates a path through a chain of scene transforms, giving position, forward and normal at a
// fraction t. GetPositionForwardNormal answers paths of no or one point itself; for longer ones
// Controls picks the segment through SegmentForT and gathers four control points and two
// rotations, which the static frame function turns into the result. Transforms are read afresh on
// each query, so moved points take effect at once. The debug drawing samples these same queries.
Vector3 CatmullRomSegment::GetPositionCatmullRomCubic(float t, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  return CurveUtilityZyr::CatmullRomCubic(a, b, c, d, t);
}

// Forward is a finite difference over offset, not a derivative. It looks back once t exceeds
// offset and ahead before that, so sampling near the start does not reach below 0. The normal
// blends the up axes of the two inner points and is not made perpendicular to forward.
Vector3 CatmullRomSegment::GetPositionForwardNormalCatmullRomCubic(float t, Vector3 a, Vector3 b, Vector3 c,
                                                                   Vector3 d, Quaternion bUp, Quaternion cUp,
                                                                   Vector3& forward, Vector3& normal,
                                                                   float offset) {
  const Vector3 v = CurveUtilityZyr::CatmullRomCubic(a, b, c, d, t);
  if (t > offset) {
    forward = Vector3::Normalize(v - CurveUtilityZyr::CatmullRomCubic(a, b, c, d, t - offset));
  } else {
    forward = Vector3::Normalize(CurveUtilityZyr::CatmullRomCubic(a, b, c, d, t + offset) - v);
  }
  normal = Quaternion::Slerp(bUp, cUp, engine::Mathf::Clamp01(t)) * Vector3(0.0f, 1.0f, 0.0f);
  return v;
}

int CatmullRomSegment::SegmentForT(int count, float t, float& local) {
  if (count <= 2) {
    local = t;
    return 0;
  }
  const int last = count - 2;
  if (t >= 1.0f) {
    // The last segment; three points reach it at 2t − 1, more points read t itself (both 1 at t = 1).
    local = count == 3 ? 2.0f * t - 1.0f : t;
    return last;
  }
  // Three points extrapolate their first segment below 0; longer paths start at 0.
  if (t < 0.0f && count >= 4) t = 0.0f;
  // Each segment covers an equal share of t, whatever its length: with 5 points, t = 0.6 scales to
  // 2.4, giving segment 2 at local 0.4.
  const float scaled = static_cast<float>(count - 1) * t;
  int s = static_cast<int>(std::floor(scaled));
  // With three points, t = -0.25 scales to -0.5 and floors to -1; holding s at 0 keeps local at
  // -0.5, which extrapolates backwards.
  if (s < 0) s = 0;
  if (s > last) s = last;
  local = scaled - static_cast<float>(s);
  return s;
}

// Needs at least two points. On false, points and both rotations are left unwritten, though local
// is already set.
bool CatmullRomSegment::Controls(float t, Vector3 (&points)[4], Quaternion& from, Quaternion& to,
                                 float& local) const {
  const int n = static_cast<int>(SegmentPoints.size());
  const int s = SegmentForT(n, t, local);
  auto node = [&](int i) { return SegmentPoints[static_cast<std::size_t>(i)].get(); };
  // Control indices: the path's ends are repeated as outer controls.
  const int ia = n == 2 ? 0 : (s == 0 ? 0 : s - 1);
  const int ib = s;
  const int ic = s + 1;
  // Four points use 0, 0, 1, 2 for the first segment and 1, 2, 3, 3 for the last; two points use
  // 0, 0, 1, 1.
  const int id = n == 2 ? 1 : (s == n - 2 ? n - 1 : s + 2);
  const int used[4] = {ia, ib, ic, id};
  for (int i : used) {
    if (!node(i)) {
      // The flag limits the error to one report, since a query may run every frame.
      if (!_reportedMissing) {
        _reportedMissing = true;
        engine::Log::Error("CatmullRomSegment - point " + std::to_string(i) + " of SegmentPoints is missing",
                           this);
      }
      return false;
    }
  }
  for (int i = 0; i < 4; ++i) points[i] = node(used[i])->position();
  from = node(ib)->rotation();
  to = node(ic)->rotation();
  return true;
}

Vector3 CatmullRomSegment::GetPosition(float t) const {
  Vector3 forward, normal;
  return GetPositionForwardNormal(t, forward, normal);
}

// The outputs get default axes first, so every early return still leaves a usable frame. A single
// point returns its own pose and ignores t.
Vector3 CatmullRomSegment::GetPositionForwardNormal(float t, Vector3& forward, Vector3& normal) const {
  forward = Vector3::forward();
  normal = Vector3::up();
  const std::size_t n = SegmentPoints.size();
  if (n == 0) return Vector3::zero();
  if (n == 1) {
    const engine::Transform* only = SegmentPoints[0].get();
    if (!only) return Vector3::zero();
    forward = only->forward();
    normal = only->up();
    return only->position();
  }
  Vector3 p[4];
  Quaternion from, to;
  float local = 0.0f;
  if (!Controls(t, p, from, to, local)) return Vector3::zero();
  return GetPositionForwardNormalCatmullRomCubic(local, p[0], p[1], p[2], p[3], from, to, forward, normal,
                                                 PointSampleOffset);
}

void CatmullRomSegment::Draw() {
  if (!DrawGizmos || SegmentPoints.size() < 2) return;
  for (const engine::Ref<engine::Transform>& node : SegmentPoints) {
    if (!node) return;
  }
  // Changes the field itself. At least three samples keep span at 2 or more, so the division below
  // is never by zero.
  if (GizmoSampleCount <= 2) GizmoSampleCount = 3;
  const engine::Color previous = engine::Gizmos::color();
  auto frameLines = [&](Vector3 p, Vector3 forward, Vector3 normal) {
    engine::Gizmos::set_color(GizmoNormalColor);
    engine::Gizmos::DrawLine(p, p + normal * GizmoVectorLength);
    engine::Gizmos::set_color(GizmoForwardColor);
    engine::Gizmos::DrawLine(p, p + forward * GizmoVectorLength);
  };
  Vector3 forward, normal;
  Vector3 last = GetPositionForwardNormal(0.0f, forward, normal);
  frameLines(last, forward, normal);
  const float span = static_cast<float>(GizmoSampleCount - 1);
  for (int i = 1; i < GizmoSampleCount; ++i) {
    const Vector3 p = GetPositionForwardNormal(static_cast<float>(i) / span, forward, normal);
    engine::Gizmos::set_color(GizmoPathColor);
    engine::Gizmos::DrawLine(last, p);
    frameLines(p, forward, normal);
    last = p;
  }
  engine::Gizmos::set_color(engine::Color::green());
  engine::Gizmos::DrawWireSphere(GetPosition(GizmoT), 0.1f);
  // The gizmo colour is shared state, so the caller's value is put back.
  engine::Gizmos::set_color(previous);
}

void CatmullRomSegment::OnDrawGizmos() {
  if (DrawGizmosAlways && !engine::Gizmos::IsSelected(gameObject())) Draw();
}

void CatmullRomSegment::OnDrawGizmosSelected() { Draw(); }

ENGINE_REGISTER_TYPE(CatmullRomSegment) {
  using C = CatmullRomSegment;
  type.Base<engine::Behaviour>();
  type.Field("SegmentPoints", &C::SegmentPoints);
  type.Field("PointSampleOffset", &C::PointSampleOffset);
  type.Field("DrawGizmos", &C::DrawGizmos);
  type.Field("DrawGizmosAlways", &C::DrawGizmosAlways);
  type.Field("GizmoT", &C::GizmoT);
  type.Field("GizmoSampleCount", &C::GizmoSampleCount);
  type.Field("GizmoVectorLength", &C::GizmoVectorLength);
  type.Field("GizmoPathColor", &C::GizmoPathColor);
  type.Field("GizmoNormalColor", &C::GizmoNormalColor);
  type.Field("GizmoForwardColor", &C::GizmoForwardColor);
}
