// The rounded rectangle outline.
#include "levels/lines/LineRendererRoundedRectangleController.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

// Builds a rounded rectangle as one run of points centred on the origin. Apply checks EdgePoints,
// sizes the line, writes the two leading points, has AddCorner fill four adjoining index ranges,
// and ends on the point it began with. AddCorner does not size the line, so its caller must set
// the count first.
void LineRendererRoundedRectangleController::Reset() {
  LR = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineRendererRoundedRectangleController::AddCorner(engine::LineRenderer* lr, int startIndex,
                                                       engine::Vector3 position, float radius, int edgePoints,
                                                       float startAngle, float endAngle) {
  // The angle step divides by edgePoints - 1, so one point would divide by zero.
  if (!lr || edgePoints < 2) return;
  for (int i = 0; i < edgePoints; ++i) {
    // Three points from 90 to 0 degrees get the angles 90, 45 and 0.
    const float degrees =
        startAngle + (endAngle - startAngle) * static_cast<float>(i) / static_cast<float>(edgePoints - 1);
    const float a = degrees * engine::Mathf::Deg2Rad;
    lr->SetPosition(startIndex + i, position + engine::Vector3(std::cos(a), std::sin(a), 0.0f) * radius);
  }
}

void LineRendererRoundedRectangleController::Apply() {
  if (!LR) return;
  if (EdgePoints < 2 || EdgePoints > kMaxEdgePoints) {
    engine::Log::Warning("LineRendererRoundedRectangleController - EdgePoints " + std::to_string(EdgePoints) +
                             " is outside 2-" + std::to_string(kMaxEdgePoints) +
                             "; the line is left as it was",
                         this);
    return;
  }
  const int e = EdgePoints;
  const float hx = Size.x * 0.5f, hy = Size.y * 0.5f, r = EdgeRadius;
  // With 15 points per arc this is 63: the arcs start at 2, 17, 32 and 47, and the closing point
  // is 62.
  LR->set_positionCount(4 * e + 3);
  LR->SetPosition(0, engine::Vector3(0.0f, hy, 0.0f));
  LR->SetPosition(1, engine::Vector3(hx - r, hy, 0.0f));
  // Each arc centre lies one radius in from both edges. With the defaults this one is (1.25,
  // 0.75), and its first point, at 90 degrees, equals the point at index 1, (1.25, 1).
  AddCorner(LR.get(), 2, engine::Vector3(hx - r, hy - r, 0.0f), r, e, 90.0f, 0.0f);
  AddCorner(LR.get(), e + 2, engine::Vector3(hx - r, -(hy - r), 0.0f), r, e, 0.0f, -90.0f);
  AddCorner(LR.get(), 2 * e + 2, engine::Vector3(-(hx - r), -(hy - r), 0.0f), r, e, -90.0f, -180.0f);
  AddCorner(LR.get(), 3 * e + 2, engine::Vector3(-(hx - r), hy - r, 0.0f), r, e, -180.0f, -270.0f);
  LR->SetPosition(4 * e + 2, engine::Vector3(0.0f, hy, 0.0f));
}

ENGINE_REGISTER_TYPE(LineRendererRoundedRectangleController) {
  using C = LineRendererRoundedRectangleController;
  type.Base<engine::Behaviour>();
  type.Field("LR", &C::LR);
  type.Field("Size", &C::Size);
  type.Field("EdgeRadius", &C::EdgeRadius);
  type.Field("EdgePoints", &C::EdgePoints);
  type.Method("Apply", &C::Apply);
  type.Reset(&C::Reset);
}
