// The Bezier track segment: evaluation from its control transforms, point lists and debug drawing.
#include "levels/curves/BezierSegment.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "levels/curves/CurveUtilityZyr.h"

using engine::Vector3;

// Turns four control transforms into curve positions, track frames, point lists and debug lines.
// Single positions and ReadControls go through a cache that this method keeps up to date, while
// the point lists read the transforms themselves once per call. The cache is checked in two steps:
// first the global change stamp and the four handle blocks, then the id and stamp of each control,
// and only a difference there copies positions and up axes again. With a control missing the
// result is null, and GetPosition then hands the raw list to the curve utility. The const methods
// write this cache, so they are not pure reads.
const BezierSegment::ControlCache* BezierSegment::Controls() const {
  if (SegmentPoints.size() < 4) return nullptr;
  const std::uint64_t now = engine::Transform::anyChangeStamp();
  const engine::Ref<engine::Transform>* slots = SegmentPoints.data();
  // The stamp alone is not enough: pointing a slot at another existing transform moves nothing,
  // and only the handle block shows it.
  if (_controls.anyStamp == now && slots[0].block() == _controls.blocks[0] &&
      slots[1].block() == _controls.blocks[1] && slots[2].block() == _controls.blocks[2] &&
      slots[3].block() == _controls.blocks[3])
    return &_controls;
  bool stale = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::Transform* node = SegmentPoints[i].get();
    // Returns before anything in the cache is written, so a missing control never leaves it half
    // updated.
    if (!node) return nullptr;
    stale |= node->GetInstanceID() != _controls.ids[i] || node->changeStamp() != _controls.stamps[i];
  }
  if (stale) {
    for (std::size_t i = 0; i < 4; ++i) {
      const engine::Transform* node = SegmentPoints[i].get();
      _controls.points[i] = node->position();
      _controls.ups[i] = node->up();
      _controls.ids[i] = node->GetInstanceID();
      _controls.stamps[i] = node->changeStamp();
    }
  }
  // Stored even when no control was stale, so after an unrelated transform moved the next call
  // takes the short way again. The stamp was taken before the controls were read, so a later
  // change differs from it and is checked.
  for (std::size_t i = 0; i < 4; ++i) _controls.blocks[i] = slots[i].block();
  _controls.anyStamp = now;
  return &_controls;
}

Vector3 BezierSegment::GetPosition(float t, Vector3& normal, Vector3& forward) const {
  if (const ControlCache* c = Controls())
    return CurveUtilityZyr::BezierCubicFrame(forward, normal, c->points, c->ups, t);
  return CurveUtilityZyr::BezierCubicFrom4Array(forward, normal, SegmentPoints,
                                                t);  // reports the missing control
}

Vector3 BezierSegment::GetPosition(float t) const {
  if (const ControlCache* c = Controls()) {
    return CurveUtilityZyr::BezierCubic(c->points[0], c->points[1], c->points[2], c->points[3], t);
  }
  return CurveUtilityZyr::BezierCubicFrom4Array(SegmentPoints, t);  // reports the missing control
}

std::vector<Vector3> BezierSegment::GetPoints3D() const {
  std::vector<Vector3> points;
  if (SampleCount <= 0) return points;
  // One read of the positions serves all samples.
  const CurveUtilityZyr::Points controls = CurveUtilityZyr::TransformsToPositions(SegmentPoints);
  points.reserve(static_cast<std::size_t>(SampleCount));
  // Handled apart because the divisor below would be 0 and the parameter 0 / 0.
  if (SampleCount == 1) {
    engine::Log::Warning("BezierSegment - SampleCount 1 gives only the start point; use 2 or more", this);
    Vector3 forward;
    points.push_back(CurveUtilityZyr::BezierCubicFrom4Array(forward, controls, 0.0f));
    return points;
  }
  // Dividing by one less than the count puts a point on both ends: 5 samples give t = 0, 0.25,
  // 0.5, 0.75 and 1.
  const float last = static_cast<float>(SampleCount - 1);
  for (int i = 0; i < SampleCount; ++i) {
    Vector3 forward;
    points.push_back(CurveUtilityZyr::BezierCubicFrom4Array(forward, controls, static_cast<float>(i) / last));
  }
  return points;
}

std::vector<engine::Vector2> BezierSegment::GetPoints2D() const {
  std::vector<engine::Vector2> points;
  for (const Vector3& p : GetPoints3D()) points.emplace_back(p.x, p.y);
  return points;
}

// Looks at the slots only and leaves the cache alone; slots after the fourth do not matter.
bool BezierSegment::HasControls() const {
  if (SegmentPoints.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!SegmentPoints[i]) return false;
  }
  return true;
}

// On false both arrays keep what the caller had in them. On true they are copies, which a later
// refresh of the cache does not change.
bool BezierSegment::ReadControls(std::array<Vector3, 4>& points, std::array<Vector3, 4>& ups) const {
  const ControlCache* c = Controls();
  if (!c) return false;
  points = c->points;
  ups = c->ups;
  return true;
}

void BezierSegment::OnDrawGizmos() {
  if (!DrawGizmos || SegmentPoints.size() <= 3) return;
  // Covers every slot, so an empty fifth one stops the drawing although the curve itself needs
  // only four.
  for (const engine::Ref<engine::Transform>& node : SegmentPoints) {
    if (!node) return;
  }
  // Changes the field itself, so the raised step stays after drawing. A step of 0 or less would
  // never reach the end of the curve.
  if (GizmoSampleRate < 0.001f) GizmoSampleRate = 0.001f;
  CurveUtilityZyr::GizmosDrawBezierForwardUp(SegmentPoints, GizmoCurveColor, GizmoCurveColorForward,
                                             GizmoCurveColorUp, GizmoSampleRate, GizmoDirectionLength);
  const Vector3 point = GetPosition(GizmoCurveT);
  const Vector3 marker = point + Vector3::up() * 10.0f;
  engine::Gizmos::set_color(engine::Color::white());
  engine::Gizmos::DrawWireSphere(marker, 1.0f);
  engine::Gizmos::DrawLine(point, marker);
}

// The control cache is not registered: it is derived from SegmentPoints, and a fresh one matches
// nothing and is filled at the first call.
ENGINE_REGISTER_TYPE(BezierSegment) {
  type.Base<engine::Behaviour>();
  type.Field("SegmentPoints", &BezierSegment::SegmentPoints);
  type.Field("SampleCount", &BezierSegment::SampleCount);
  type.Field("DrawGizmos", &BezierSegment::DrawGizmos);
  type.Field("GizmoSampleRate", &BezierSegment::GizmoSampleRate);
  type.Field("GizmoCurveT", &BezierSegment::GizmoCurveT);
  type.Field("GizmoCurveColor", &BezierSegment::GizmoCurveColor);
  type.Field("GizmoCurveColorForward", &BezierSegment::GizmoCurveColorForward);
  type.Field("GizmoCurveColorUp", &BezierSegment::GizmoCurveColorUp);
  type.Field("GizmoDirectionLength", &BezierSegment::GizmoDirectionLength);
}
