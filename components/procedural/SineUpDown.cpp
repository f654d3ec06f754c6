// Rest capture, clocks and reset commands of the up-and-down bob.
#include "components/procedural/SineUpDown.h"

#include "components/procedural/SineWave.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Bobs a target transform on the shared wave: enabling captures the rest position and the phase,
// then each frame computes an absolute position from them and `Place` writes it. The reset
// commands go through `Place` too, so capture and placement must use the same space, the one
// chosen by `UseLocalPosition`. A missing target makes the frame and reset paths return without
// writing.
void SineUpDown::ExternalComponentReset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void SineUpDown::OnEnable() {
  if (UseLocalTimeAccumulation) _localTime = 0.0f;
  if (!TargetTransform) return;
  // Re-enabling would otherwise take the target's current, perhaps displaced, position as the new
  // rest.
  if (!(CachePositionOnlyOnce && _didCachePosition)) {
    InitialPosition = UseLocalPosition ? TargetTransform->localPosition() : TargetTransform->position();
    _didCachePosition = true;
  }
  if (UsePositionBasedTimeOffset)
    TimeOffset = SineWave::PositionTimeOffset(PositionBasedTimeOffset, InitialPosition);
}

void SineUpDown::Update() {
  float t = engine::Time::time();
  if (UseLocalTimeAccumulation) {
    // Counted even without a target, so the phase runs on while none is set.
    _localTime += engine::Time::deltaTime();
    t = _localTime;
  }
  if (!TargetTransform) return;
  // At `Period` 1 with no shift, t = 0 gives s = 0.5 and t = 0.25 gives s = 1, the full
  // `MaxYOffset`.
  const float s = SineWave::Unit(Period, t, TimeOffset);
  Place(PositionOffset + InitialPosition +
        engine::Vector3::up() * engine::Mathf::Lerp(MinYOffset, MaxYOffset, s));
}

void SineUpDown::OnDisable() {
  if (OnDisableReset) CustomReset();
}

void SineUpDown::CustomReset() {
  if (TargetTransform) Place(PositionOffset + InitialPosition);
}

void SineUpDown::ResetAndDisable() {
  if (!enabled()) return;
  // Placed before disabling, so the target returns to rest even without `OnDisableReset`.
  CustomReset();
  set_enabled(false);
}

void SineUpDown::Place(const engine::Vector3& p) const {
  if (UseLocalPosition)
    TargetTransform->set_localPosition(p);
  else
    TargetTransform->set_position(p);
}

ENGINE_REGISTER_TYPE(SineUpDown) {
  using C = SineUpDown;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("PositionOffset", &C::PositionOffset);
  type.Field("UseLocalPosition", &C::UseLocalPosition);
  type.Field("CachePositionOnlyOnce", &C::CachePositionOnlyOnce);
  type.Field("OnDisableReset", &C::OnDisableReset);
  type.Field("UseLocalTimeAccumulation", &C::UseLocalTimeAccumulation);
  type.Field("_didCachePosition", &C::_didCachePosition);
  type.Field("_localTime", &C::_localTime);
  type.Field("Period", &C::Period);
  type.Field("MinYOffset", &C::MinYOffset);
  type.Field("MaxYOffset", &C::MaxYOffset);
  type.Field("UsePositionBasedTimeOffset", &C::UsePositionBasedTimeOffset);
  type.Field("PositionBasedTimeOffset", &C::PositionBasedTimeOffset);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Method("CustomReset", &C::CustomReset);
  type.Method("ResetAndDisable", &C::ResetAndDisable);
  type.Method("ExternalComponentReset", &C::ExternalComponentReset);
  type.Reset(&C::Reset);
}
