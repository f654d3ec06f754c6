// The triangle-wave clock and curve-shaped rotation of the physics-step rocker.
#include "components/procedural/RotationSineFixedUpdate.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Swings a local rotation back and forth between two fixed ends at the physics rate. Awake turns
// the Euler ends into quaternions once, OnEnable sets the clock, and each FixedUpdate advances it,
// folds it into a triangle wave and slerps. Changes to Min or Max after Awake therefore don't show
// until Awake's conversion is repeated.
void RotationSineFixedUpdate::Reset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void RotationSineFixedUpdate::Awake() {
  _minQ = engine::Quaternion::Euler(Min);
  _maxQ = engine::Quaternion::Euler(Max);
}

// Enabling again restarts at the same phase; the defaults give 1 × 0.5 = 0.5 s, halfway along the
// first leg.
void RotationSineFixedUpdate::OnEnable() { _t = Period * PeriodOffsetFactor; }

void RotationSineFixedUpdate::FixedUpdate() {
  _t += engine::Time::fixedDeltaTime();
  float u = 0.0f;
  if (Period > 0.0f) {
    const float r = engine::Mathf::Repeat(_t, 2.0f * Period);
    // With Period 2, a clock of 5 s wraps to r = 1 and u = 0.5 going out; 7 s wraps to r = 3 and u
    // = 1 - 1/2 = 0.5 coming back.
    u = r <= Period ? r / Period : 1.0f - (r - Period) / Period;
  } else if (!_warnedPeriod) {
    _warnedPeriod = true;
    engine::Log::Warning("RotationSineFixedUpdate on '" + gameObject()->name() +
                             "' needs a Period above 0; it holds its first rotation.",
                         this);
  }
  if (!TargetTransform) return;
  const float k = Curve ? Curve->Evaluate(u) : u;
  TargetTransform->set_localRotation(engine::Quaternion::Slerp(_minQ, _maxQ, k));
}

ENGINE_REGISTER_TYPE(RotationSineFixedUpdate) {
  using C = RotationSineFixedUpdate;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("Min", &C::Min);
  type.Field("Max", &C::Max);
  type.Field("Curve", &C::Curve);
  type.Field("Period", &C::Period);
  type.Field("PeriodOffsetFactor", &C::PeriodOffsetFactor);
  type.Field("_minQ", &C::_minQ);
  type.Field("_maxQ", &C::_maxQ);
  type.Field("_t", &C::_t);
  type.Reset(&C::Reset);
}
