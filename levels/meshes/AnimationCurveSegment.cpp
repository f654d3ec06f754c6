// Points and debug drawing of the curve-drawn profile line.
#include "levels/meshes/AnimationCurveSegment.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"
#include "levels/meshes/ProceduralMesh.h"

using engine::Vector2;
using engine::Vector3;

// Turns a parameter t into a point on a curve-shaped profile and samples that mapping for two
// users: GetPoints for evenly spaced mesh points and OnDrawGizmos for the debug line. Both go
// through TtoPosition, so the drawing matches the mesh profile, and it takes its base position
// from Origin, which falls back to the component's own transform.
void AnimationCurveSegment::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

const engine::Transform* AnimationCurveSegment::Origin() const {
  if (MyTransform) return MyTransform.get();
  // Origin runs once per sampled point, so the flag keeps a missing transform from logging a
  // hundred warnings per GetPoints call.
  if (!_warnedOrigin) {
    _warnedOrigin = true;
    engine::Log::Warning("AnimationCurveSegment - MyTransform is not set; its own transform is the origin",
                         this);
  }
  return transform();
}

Vector3 AnimationCurveSegment::TtoPosition(float t) const {
  const float value = Curve ? Curve->Evaluate(t) : 0.0f;
  // With the default offsets, t = 0.25 and a curve value of 0.5 give the origin plus (2.5, 5, 0).
  return Origin()->position() + Vector3(engine::Mathf::Lerp(LeftOffsetX, RightOffsetX, t),
                                        engine::Mathf::Lerp(DownOffsetY, UpOffsetY, value), 0.0f);
}

std::vector<Vector2> AnimationCurveSegment::GetPoints() const {
  std::vector<Vector2> points;
  if (SampleCount <= 0) return points;
  // Checked before the reserve, so an oversized count allocates nothing.
  if (SampleCount > ProceduralMesh::kMaxVertices / 2) {
    engine::Log::Error("AnimationCurveSegment - SampleCount " + std::to_string(SampleCount) +
                           " is above the limit of " + std::to_string(ProceduralMesh::kMaxVertices / 2) +
                           "; no points",
                       this);
    return points;
  }
  points.reserve(static_cast<std::size_t>(SampleCount));
  // A single sample has no step; it is the start of the span.
  const float last = SampleCount > 1 ? static_cast<float>(SampleCount - 1) : 1.0f;
  for (int i = 0; i < SampleCount; ++i) {
    const Vector3 p = TtoPosition(static_cast<float>(i) / last);
    points.emplace_back(p.x, p.y);
  }
  return points;
}

void AnimationCurveSegment::OnDrawGizmos() {
  // Stopping on a missing MyTransform also keeps drawing from triggering Origin's warning.
  if (!DrawGizmos || !MyTransform || !Curve) return;
  // A zero or negative step would never bring the loop below to its end. The raised value is
  // written back to the field.
  if (GizmoSampleRate < 0.001f) GizmoSampleRate = 0.001f;
  const engine::Color previous = engine::Gizmos::color();
  engine::Gizmos::set_color(GizmoCurveColor);
  Vector3 from = TtoPosition(0.0f);
  for (float s = 0.0f; s <= 1.0f; s += GizmoSampleRate) {
    const Vector3 to = TtoPosition(s);
    engine::Gizmos::DrawLine(from, to);
    from = to;
  }
  // Steps may not land on 1: with 0.3 the loop stops at 0.9, and this line closes the gap.
  engine::Gizmos::DrawLine(from, TtoPosition(1.0f));
  engine::Gizmos::set_color(previous);
  const Vector3 point = TtoPosition(GizmoCurveT);
  const Vector3 marker = point + Vector3::up() * 10.0f;
  engine::Gizmos::set_color(engine::Color::white());
  engine::Gizmos::DrawWireSphere(marker, 1.0f);
  engine::Gizmos::DrawLine(point, marker);
  // The gizmo colour is shared state, so it is put back for whatever draws next.
  engine::Gizmos::set_color(previous);
}

ENGINE_REGISTER_TYPE(AnimationCurveSegment) {
  using C = AnimationCurveSegment;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("Curve", &C::Curve);
  type.Field("SampleCount", &C::SampleCount);
  type.Field("LeftOffsetX", &C::LeftOffsetX);
  type.Field("RightOffsetX", &C::RightOffsetX);
  type.Field("DownOffsetY", &C::DownOffsetY);
  type.Field("UpOffsetY", &C::UpOffsetY);
  type.Field("DrawGizmos", &C::DrawGizmos);
  type.Field("GizmoSampleRate", &C::GizmoSampleRate);
  type.Field("GizmoCurveT", &C::GizmoCurveT);
  type.Field("GizmoCurveColor", &C::GizmoCurveColor);
  type.Reset(&C::Reset);
}
