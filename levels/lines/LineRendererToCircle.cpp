// The circle and arc setter.
#include "levels/lines/LineRendererToCircle.h"

#include <string>

#include "core/utilities/MeshUtilityZyr.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Fills a line with the circle or arc points that MeshUtilityZyr returns, after cutting Count to
// the upper limit. The line is sized from the returned list, not from Count, so count and points
// agree. The gizmo reads the settings directly and needs neither a line nor an earlier Apply.
void LineRendererToCircle::Reset() {
  LR = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineRendererToCircle::Apply() {
  if (!LR) return;
  // The cut is made on a local copy, so the field keeps its value and the warning returns on each
  // Apply.
  int count = Count;
  if (count > kMaxCount) {
    engine::Log::Warning(
        "LineRendererToCircle - Count " + std::to_string(count) + " cut to " + std::to_string(kMaxCount),
        this);
    count = kMaxCount;
  }
  const auto points = MeshUtilityZyr::GetPointsInCircleXY(Radius, count, AngleRange, AngleOffset);
  LR->set_positionCount(static_cast<int>(points.size()));
  LR->SetPositions(points);
}

void LineRendererToCircle::OnDrawGizmosSelected() {
  GizmoUtilityZyr::DrawCircleXY(transform()->position(), Radius, Count);
}

ENGINE_REGISTER_TYPE(LineRendererToCircle) {
  using C = LineRendererToCircle;
  type.Base<engine::Behaviour>();
  type.Field("LR", &C::LR);
  type.Field("AngleRange", &C::AngleRange);
  type.Field("AngleOffset", &C::AngleOffset);
  type.Field("Count", &C::Count);
  type.Field("Radius", &C::Radius);
  type.Method("Apply", &C::Apply);
  type.Reset(&C::Reset);
}
