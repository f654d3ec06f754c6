// Trail sampling and trimming.
#include "levels/lines/CustomLineRendererTrailController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Samples a tracked position and appends it to a line as a growing trail. LateUpdate() and
// FixedUpdate() both lead to CustomUpdate(), with UseLateUpdate choosing which of them acts. Each
// step compares the position with _lastPosition, adds a point if it is far enough away, and trims
// the line once it is over its limit. Clear(), also run by Start(), empties the line and resets
// _lastPosition, so a new trail begins only after the target has moved.
void CustomLineRendererTrailController::Reset() {
  CLR = engine::Ref<CustomLineRenderer>(GetComponent<CustomLineRenderer>());
  TrackingTransform = engine::Ref<engine::Transform>(transform());
}

void CustomLineRendererTrailController::Start() { Clear(); }

void CustomLineRendererTrailController::Clear() {
  if (CLR) CLR->Clear();
  if (TrackingTransform) _lastPosition = GetTrackingPosition();
}

engine::Vector3 CustomLineRendererTrailController::GetTrackingPosition() const {
  if (!TrackingTransform) return _lastPosition;
  engine::Vector3 p = TrackingTransform->position();
  if (UseCustomYPosition) p.y = CustomYPosition;
  return p;
}

void CustomLineRendererTrailController::LateUpdate() {
  if (UseLateUpdate) CustomUpdate();
}

void CustomLineRendererTrailController::FixedUpdate() {
  if (!UseLateUpdate) CustomUpdate();
}

void CustomLineRendererTrailController::CustomUpdate() {
  if (!CLR || !TrackingTransform) return;
  const engine::Vector3 p = GetTrackingPosition();
  // Squared values avoid a square root. A move of exactly MinDistance counts, and a MinDistance of
  // 0 adds a point on every step, even at rest. With a custom height, vertical movement adds no
  // distance.
  if ((_lastPosition - p).sqrMagnitude() < MinDistance * MinDistance) return;
  if (UseRight) {
    // The line stores this vector only if its own UseRight is set as well.
    CLR->AddPosition(p, TrackingTransform->right());
  } else {
    CLR->SetVertexCount(CLR->PointCount + 1);
    CLR->SetPosition(CLR->PointCount - 1, p);
  }
  _lastPosition = p;
  const int limit = std::max(VertexLimitBeforeClear, 0);
  if (CLR->PointCount > limit) {
    // With limit 256 and 128 kept, the 257th point trims to 128 and the next trim follows 129
    // points later. A kept count of 300 is cut to 256, so from then on each new point trims one
    // old one; the warning is given once per component.
    const int keep = std::clamp(VertexLimitToClearTo, 0, limit);
    if (keep != VertexLimitToClearTo && !_warned) {
      engine::Log::Warning("CustomLineRendererTrailController - keeps " +
                               std::to_string(VertexLimitToClearTo) + " points of a trail limited to " +
                               std::to_string(limit) + "; keeps " + std::to_string(keep),
                           this);
      _warned = true;
    }
    CLR->ClearToLastCount(keep);
  }
}

ENGINE_REGISTER_TYPE(CustomLineRendererTrailController) {
  using C = CustomLineRendererTrailController;
  type.Base<engine::Behaviour>();
  type.Field("TrackingTransform", &C::TrackingTransform);
  type.Field("CLR", &C::CLR);
  type.Field("MinDistance", &C::MinDistance);
  type.Field("VertexLimitBeforeClear", &C::VertexLimitBeforeClear);
  type.Field("VertexLimitToClearTo", &C::VertexLimitToClearTo);
  type.Field("UseRight", &C::UseRight);
  type.Field("UseLateUpdate", &C::UseLateUpdate);
  type.Field("UseCustomYPosition", &C::UseCustomYPosition);
  type.Field("CustomYPosition", &C::CustomYPosition);
  type.Field("ShouldExecuteInEditMode", &C::ShouldExecuteInEditMode);
  type.Property("ShouldExecute", &C::ShouldExecute);
  type.Method("Clear", &C::Clear);
  type.Method("CustomUpdate", &C::CustomUpdate);
  type.Reset(&C::Reset);
}
