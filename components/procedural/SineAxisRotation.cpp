// Phase capture and per-frame rotation of the axis rocker.
#include "components/procedural/SineAxisRotation.h"

#include "components/procedural/SineWave.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Writes a local rotation each frame from a swing about an axis plus a rest rotation. OnEnable
// takes the phase and, if asked, the rest; OnDisable can restore the rest. The wave reads the
// shared game time, so rockers with equal Period and TimeOffset stay in step even when enabled at
// different moments.
void SineAxisRotation::Reset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void SineAxisRotation::OnEnable() {
  if (!TargetTransform) return;
  if (UsePositionBasedTimeOffset)
    TimeOffset = SineWave::PositionTimeOffset(PositionBasedTimeOffset, TargetTransform->position());
  // With ResetOnDisable also on, the next enable reads the rest back instead of a pose from
  // mid-swing.
  if (CacheInitialRotationOnEnable) InitialRotation = TargetTransform->localEulerAngles();
}

void SineAxisRotation::Update() {
  if (!TargetTransform) return;
  const float s = SineWave::Unit(Period, engine::Time::time(), TimeOffset);
  // With the default range, s = 0.75 gives -45 + 0.75 × 90 = 22.5 degrees; an InitialAngle of 10
  // makes it 32.5.
  const float angle = InitialAngle + engine::Mathf::Lerp(AngleRange.x, AngleRange.y, s);
  const engine::Vector3 swing = engine::Quaternion::AngleAxis(angle, Axis).eulerAngles();
  // Angles are added per Euler axis, not composed as quaternions: 30 about z on a rest of 20 about
  // z gives 50, but with mixed axes the two methods differ.
  TargetTransform->set_localRotation(engine::Quaternion::Euler(swing + InitialRotation));
}

void SineAxisRotation::OnDisable() {
  if (ResetOnDisable && TargetTransform)
    TargetTransform->set_localRotation(engine::Quaternion::Euler(InitialRotation));
}

ENGINE_REGISTER_TYPE(SineAxisRotation) {
  using C = SineAxisRotation;
  type.Base<engine::Behaviour>();
  type.Field("Axis", &C::Axis);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("InitialAngle", &C::InitialAngle);
  type.Field("CacheInitialRotationOnEnable", &C::CacheInitialRotationOnEnable);
  type.Field("InitialRotation", &C::InitialRotation);
  type.Field("ResetOnDisable", &C::ResetOnDisable);
  type.Field("Period", &C::Period);
  type.Field("AngleRange", &C::AngleRange);
  type.Field("UsePositionBasedTimeOffset", &C::UsePositionBasedTimeOffset);
  type.Field("PositionBasedTimeOffset", &C::PositionBasedTimeOffset);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Reset(&C::Reset);
}
