// Stroke recording from screen points.
#include "levels/lines/LineRendererController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Ray.h"
#include "engine/reflect/TypeRegistry.h"

// Turns screen points into world points and appends them to one line per stroke, with CurrentIndex
// choosing the line that takes the next point. SetNewStroke only advances that index, so its range
// is checked when a point arrives. Clear empties the lines and returns to the first, which lets
// the same list be drawn again.
void LineRendererController::AddPoint(engine::Vector3 p) {
  if (!Camera) return;
  const int count = static_cast<int>(LineRendererList.size());
  if (CurrentIndex < 0 || CurrentIndex >= count ||
      !LineRendererList[static_cast<std::size_t>(CurrentIndex)]) {
    engine::Log::Warning("LineRendererController - no line for stroke " + std::to_string(CurrentIndex) +
                             " of " + std::to_string(count) + "; the point is dropped",
                         this);
    return;
  }
  engine::LineRenderer* line = LineRendererList[static_cast<std::size_t>(CurrentIndex)].get();
  const int n = line->positionCount();
  // The cap is tested before the append, so the last accepted point has index 65535 and later ones
  // are dropped without a message.
  if (n >= kMaxPointsPerStroke) return;
  const engine::Ray ray = Camera->ScreenPointToRay(p);
  // The count grows first so that index n exists when it is written.
  line->set_positionCount(n + 1);
  line->SetPosition(n, ray.GetPoint(PointCameraDistance));
}

void LineRendererController::SetNewStroke() { ++CurrentIndex; }

void LineRendererController::Clear() {
  for (auto& line : LineRendererList)
    if (line) line->set_positionCount(0);
  CurrentIndex = 0;
}

ENGINE_REGISTER_TYPE(LineRendererController) {
  using C = LineRendererController;
  type.Base<engine::Behaviour>();
  type.Field("Camera", &C::Camera);
  type.Field("LineRendererList", &C::LineRendererList);
  type.Field("PointCameraDistance", &C::PointCameraDistance);
  type.Field("CurrentIndex", &C::CurrentIndex);
  type.Method("AddPoint", &C::AddPoint);
  type.Method("SetNewStroke", &C::SetNewStroke);
  type.Method("Clear", &C::Clear);
}
