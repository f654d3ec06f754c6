// Phase draw, cycle clock and pose of the squash-and-stretch loop.
#include "components/animation/SquashStretch.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Poses a transform once per frame from two curves read at one shared cycle position. Update adds
// the phase drawn in OnEnable to game time, wraps the sum into t and hands it to MoveProgress,
// which writes local scale and position. Stop clears the looping flag and writes the rest values
// itself; MoveProgress doesn't look at that flag, so a direct call still poses the transform
// afterwards. A null curve reads as 0, which gives the rest scale and the start position.
float Eval(const engine::AnimationCurvePtr& curve, float t) { return curve ? curve->Evaluate(t) : 0.0f; }

}  // namespace

void SquashStretch::OnEnable() {
  RandomTOffset = engine::Random::Range(RandomTOffsetRange.x, RandomTOffsetRange.y);
}

void SquashStretch::Update() {
  if (!UseSquashStretch) return;
  float t = 0.0f;
  if (SingleScalingTime > 0.0f) {
    // Repeat wraps the clock into one cycle: with a cycle of 0.25 s, a shifted time of 1.1 s wraps
    // to 0.1 s and t becomes 0.4.
    t = engine::Mathf::Repeat(engine::Time::time() + RandomTOffset, SingleScalingTime) / SingleScalingTime;
  } else if (!_warnedCycle) {
    _warnedCycle = true;
    engine::Log::Warning("SquashStretch on '" + gameObject()->name() +
                             "' needs a SingleScalingTime above 0; it holds its first pose.",
                         this);
  }
  MoveProgress(t);
}

void SquashStretch::MoveProgress(float t) {
  if (!ScaleTransform) return;
  if (UseScale) {
    const float a = Eval(ScaleCurveOnMovement, t);
    // The sign of the curve value picks the far pose and its size the blend: 0.5 is halfway to
    // SquashScale_1, −0.5 halfway to StretchScale_m1. The minus keeps the blend factor from going
    // negative.
    ScaleTransform->set_localScale(a > 0.0f ? engine::Vector3::Lerp(NormalScale_0, SquashScale_1, a)
                                            : engine::Vector3::Lerp(NormalScale_0, StretchScale_m1, -a));
  }
  if (UsePosition)
    ScaleTransform->set_localPosition(
        engine::Vector3::Lerp(StartLocalPosition, EndLocalPosition, Eval(PositionCurveOnMovement, t)));
}

void SquashStretch::Stop() {
  UseSquashStretch = false;
  if (!ScaleTransform) return;
  if (UseScale) ScaleTransform->set_localScale(NormalScale_0);
  if (UsePosition) ScaleTransform->set_localPosition(StartLocalPosition);
}

ENGINE_REGISTER_TYPE(SquashStretch) {
  using C = SquashStretch;
  type.Base<engine::Behaviour>();
  type.Field("UseSquashStretch", &C::UseSquashStretch);
  type.Field("UsePosition", &C::UsePosition);
  type.Field("UseScale", &C::UseScale);
  type.Field("ScaleTransform", &C::ScaleTransform);
  type.Field("ScaleCurveOnMovement", &C::ScaleCurveOnMovement);
  type.Field("SingleScalingTime", &C::SingleScalingTime);
  type.Field("PositionCurveOnMovement", &C::PositionCurveOnMovement);
  type.Field("StartLocalPosition", &C::StartLocalPosition);
  type.Field("EndLocalPosition", &C::EndLocalPosition);
  type.Field("NormalScale_0", &C::NormalScale_0);
  type.Field("SquashScale_1", &C::SquashScale_1);
  type.Field("StretchScale_m1", &C::StretchScale_m1);
  type.Field("RandomTOffsetRange", &C::RandomTOffsetRange);
  type.Field("RandomTOffset", &C::RandomTOffset);
  type.Method("Stop", &C::Stop);
  type.Method("MoveProgress", &C::MoveProgress);
}
