// Polyline measuring and sampling, and the constant-speed mover.
#include "levels/curves/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"

// Measures a polyline through scene transforms into stored lists, answers position and direction
// queries from them, and drives a controllable along the path at constant speed. CalculateLength
// fills the lists; the lookups read nothing else, so a transform moved afterwards goes unseen
// until the next measurement. A lookup by fraction is scaled by the total length and becomes a
// lookup by length. The controller's Setup measures the path and derives its speed from the total,
// then Update advances the fraction and places the target until the fraction reaches 1.
void LinearPathSampler::CalculateLength() {
  TotalLength = 0.0f;
  LengthPerSegmentList.clear();
  PositionsPerPointList.clear();
  RotationsPerPointList.clear();
  bool first = true;
  for (const engine::Ref<engine::Transform>& t : TransformList) {
    if (!t) continue;  // an emptied slot is not a point
    const engine::Vector3 p = t->position();
    if (!first) {
      // Measured from the last kept point before p is appended, so an emptied slot joins its
      // neighbours by one segment and there is one length fewer than points.
      const float length = engine::Vector3::Distance(PositionsPerPointList.back(), p);
      LengthPerSegmentList.push_back(length);
      TotalLength += length;
    }
    PositionsPerPointList.push_back(p);
    RotationsPerPointList.push_back(t->rotation());
    first = false;
  }
}

bool LinearPathSampler::GetPositionForwardFromLength(float pathLength, engine::Vector3& position,
                                                     engine::Vector3& forward) const {
  const std::vector<engine::Vector3>& pts = PositionsPerPointList;
  const std::size_t segments = LengthPerSegmentList.size();
  // Written as a negation so that a NaN total is refused too. After CalculateLength, a total above
  // 0 means some segment has length, which is what ends the two scans below.
  if (pts.size() < 2 || segments + 1 != pts.size() || !(TotalLength > 0.0f)) {
    position = pts.empty() ? engine::Vector3::zero() : pts.front();
    forward = engine::Vector3::forward();
    return false;
  }
  auto direction = [&](std::size_t k) { return (pts[k + 1] - pts[k]).normalized(); };
  // The first and last segments with length: their directions stand for the path's ends.
  std::size_t firstReal = 0;
  while (LengthPerSegmentList[firstReal] <= 0.0f) ++firstReal;
  std::size_t lastReal = segments - 1;
  while (LengthPerSegmentList[lastReal] <= 0.0f) --lastReal;

  // NaN needs its own test: it compares false with everything and would otherwise fall through to
  // the path's end.
  if (pathLength < 0.0f || std::isnan(pathLength)) {
    position = pts.front();
    forward = direction(firstReal);
    return true;
  }
  if (pathLength < TotalLength) {
    std::size_t k = 0;
    // With lengths 10, 0, 20 and pathLength 15, segment 0 leaves 5, the empty segment is skipped,
    // and segment 2 is sampled at 5 / 20 = 0.25. A remainder equal to a segment's length stays on
    // that segment, at its end.
    while (k < segments && (LengthPerSegmentList[k] <= 0.0f || pathLength > LengthPerSegmentList[k])) {
      pathLength -= LengthPerSegmentList[k];
      ++k;
    }
    // Rounding in the repeated subtraction can use up every segment just below the total; the end
    // of the path then answers.
    if (k < segments) {
      const float f = engine::Mathf::Clamp01(pathLength / LengthPerSegmentList[k]);
      position = engine::Vector3::Lerp(pts[k], pts[k + 1], f);
      forward = direction(k);
      return true;
    }
  }
  position = pts.back();
  forward = direction(lastReal);
  return true;
}

bool LinearPathSampler::GetPositionForwardFromT(float t, engine::Vector3& position,
                                                engine::Vector3& forward) const {
  return GetPositionForwardFromLength(TotalLength * t, position, forward);
}

void LinearPathSampler::Draw() {
  if (!CanDrawGizmos) return;
  // Measuring on each draw lets the gizmo follow transforms being dragged. It also replaces the
  // lists the lookups read, while a controller's TSpeed stays as Setup computed it.
  CalculateLength();
  if (PositionsPerPointList.size() < 2) return;
  engine::Gizmos::set_color(GizmoColor);
  for (std::size_t i = 0; i + 1 < PositionsPerPointList.size(); ++i)
    engine::Gizmos::DrawLine(PositionsPerPointList[i], PositionsPerPointList[i + 1]);
  engine::Vector3 p, f;
  if (GetPositionForwardFromT(GizmoT, p, f)) engine::Gizmos::DrawWireSphere(p, GizmoRadius);
}

void LinearPathSampler::OnDrawGizmos() {
  if (CanDrawGizmosAlways) Draw();
}

void LinearPathSampler::OnDrawGizmosSelected() {
  if (!CanDrawGizmosAlways) Draw();
}

void LinearPathController::Setup() {
  if (!LinearPathSampler || !Controllable) {
    engine::Log::Error("LinearPathController: needs a LinearPathSampler and a Controllable; not started",
                       this);
    // Also stops a mover left running by an earlier successful Setup.
    CanUpdate = false;
    return;
  }
  LinearPathSampler->CalculateLength();
  if (LinearPathSampler->PositionsPerPointList.size() < 2 || !(LinearPathSampler->TotalLength > 0.0f)) {
    engine::Log::Error("LinearPathController: the path needs two points and a length above 0; not started",
                       this);
    CanUpdate = false;
    return;
  }
  TCurrent = 0.0f;
  UpdatePosition();
  CanUpdate = true;
  // Divided only after the length check above. For example, 5 units per second on a path of 20
  // gives 0.25 per second, so 4 seconds from start to end.
  TSpeed = UnitSpeed / LinearPathSampler->TotalLength;
}

void LinearPathController::UpdatePosition() {
  if (!LinearPathSampler || !Controllable) return;
  engine::Vector3 position, forward;
  if (!LinearPathSampler->GetPositionForwardFromT(TCurrent, position, forward)) return;
  Controllable->SetPosition(position);
  // Only the horizontal part of the direction is used, so the target turns about the vertical axis
  // and stays upright on slopes.
  const engine::Vector3 heading(forward.x, 0.0f, forward.z);
  if (heading.sqrMagnitude() <= 1e-12f) return;  // straight up or down: no heading to turn to
  Controllable->SetRotation(engine::Quaternion::LookRotation(heading.normalized()));
}

void LinearPathController::Update() {
  if (!CanUpdate) return;
  if (TCurrent < 1.0f) {
    // The clamp makes the last step land exactly on the end: 0.98 + 0.025 becomes 1. The following
    // frame takes the other branch and stops.
    TCurrent = engine::Mathf::Clamp01(TCurrent + TSpeedFactor * TSpeed * engine::Time::deltaTime());
    UpdatePosition();
  } else {
    CanUpdate = false;
  }
}

ENGINE_REGISTER_TYPE(LinearPathSampler) {
  using C = LinearPathSampler;
  type.Base<engine::Behaviour>();
  type.Field("TransformList", &C::TransformList);
  type.Field("CanDrawGizmos", &C::CanDrawGizmos);
  type.Field("CanDrawGizmosAlways", &C::CanDrawGizmosAlways);
  type.Field("GizmoColor", &C::GizmoColor);
  type.Field("GizmoRadius", &C::GizmoRadius);
  type.Field("GizmoT", &C::GizmoT);
  type.Field("TotalLength", &C::TotalLength);
  type.Field("LengthPerSegmentList", &C::LengthPerSegmentList);
  type.Field("PositionsPerPointList", &C::PositionsPerPointList);
  type.Field("RotationsPerPointList", &C::RotationsPerPointList);
  type.Method("CalculateLength", &C::CalculateLength);
}

ENGINE_REGISTER_TYPE(LinearPathController) {
  using C = LinearPathController;
  type.Base<engine::Behaviour>();
  type.Field("LinearPathSampler", &C::LinearPathSampler);
  type.Field("Controllable", &C::Controllable);
  type.Field("UnitSpeed", &C::UnitSpeed);
  type.Field("CanUpdate", &C::CanUpdate);
  type.Field("TSpeed", &C::TSpeed);
  type.Field("TSpeedFactor", &C::TSpeedFactor);
  type.Field("TCurrent", &C::TCurrent);
  type.Method("Setup", &C::Setup);
  type.Method("SetTSpeedFactor", &C::SetTSpeedFactor);
  type.Method("UpdatePosition", &C::UpdatePosition);
}
