// The curved connection.
#include "levels/lines/SetLineRendererByCurve.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Samples a bent connection between two transforms into a line at evenly spaced parameter values.
// Generate pulls both ends in, sizes the line, then adds a constant offset and a curve-scaled
// vector to each point of the straight segment. Nothing here repeats it, so a moved end shows
// after the next call.
void SetLineRendererByCurve::Reset() {
  LineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void SetLineRendererByCurve::Generate() {
  if (!Start || !End || !LineRenderer) return;
  if (PointCount < 2 || PointCount > kMaxPointCount) {
    engine::Log::Warning("SetLineRendererByCurve - PointCount " + std::to_string(PointCount) +
                             " is outside 2-" + std::to_string(kMaxPointCount) +
                             "; the line is left as it was",
                         this);
    return;
  }
  const engine::Vector3 start = Start->position(), end = End->position();
  const engine::Vector3 d = (end - start).normalized();
  // With ends at x = 0 and x = 2 and the default 0.1, the segment runs from 0.1 to 1.9.
  const engine::Vector3 a = start + d * OffsetToCenter;
  const engine::Vector3 b = end - d * OffsetToCenter;
  LineRenderer->set_positionCount(PointCount);
  for (int i = 0; i < PointCount; ++i) {
    // Dividing by PointCount - 1 makes the last s exactly 1, and is why a single point is refused
    // above.
    const float s = static_cast<float>(i) / static_cast<float>(PointCount - 1);
    // Without a curve the bend is s itself, growing evenly from none to the full CurveVector.
    const float bend = Curve ? Curve->Evaluate(s) : s;
    LineRenderer->SetPosition(i, engine::Vector3::LerpUnclamped(a, b, s) + CurveOffset + CurveVector * bend);
  }
}

ENGINE_REGISTER_TYPE(SetLineRendererByCurve) {
  using C = SetLineRendererByCurve;
  type.Base<engine::Behaviour>();
  type.Field("LineRenderer", &C::LineRenderer);
  type.Field("Start", &C::Start);
  type.Field("End", &C::End);
  type.Field("Curve", &C::Curve);
  type.Field("PointCount", &C::PointCount);
  type.Field("OffsetToCenter", &C::OffsetToCenter);
  type.Field("CurveOffset", &C::CurveOffset);
  type.Field("CurveVector", &C::CurveVector);
  type.Method("Generate", &C::Generate);
  type.Reset(&C::Reset);
}
