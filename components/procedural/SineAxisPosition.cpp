// Rest capture and per-frame placement of the axis oscillator.
#include "components/procedural/SineAxisPosition.h"

#include "components/procedural/SineWave.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Moves a transform along a direction by a blend of two offsets, driven by the shared game time.
// OnEnable fixes the rest position, phase and direction; Update places the target from these
// rather than from its current position, so errors don't build up and outside moves are
// overwritten. OnDisable can return it to rest.
void SineAxisPosition::Reset() { TargetTransform = engine::Ref<engine::Transform>(transform()); }

void SineAxisPosition::OnEnable() {
  if (!TargetTransform) return;
  // Read in the same space that Place writes; changing UseLocalPosition while enabled would mix
  // the two.
  InitialPosition = UseLocalPosition ? TargetTransform->localPosition() : TargetTransform->position();
  // Needs the rest position taken just above. When off, TimeOffset keeps its set value.
  if (UsePositionBasedTimeOffset)
    TimeOffset = SineWave::PositionTimeOffset(PositionBasedTimeOffset, InitialPosition);
  // The target's axes are read once, so turning it later doesn't bend the path. The length isn't
  // normalised: Axis (0, 2, 0) with an offset of 5 moves 10 units.
  CurrentAxis = UseLocalDirection ? TargetTransform->right() * Axis.x + TargetTransform->up() * Axis.y +
                                        TargetTransform->forward() * Axis.z
                                  : Axis;
}

void SineAxisPosition::Update() {
  if (!TargetTransform) return;
  const float s = SineWave::Unit(Period, engine::Time::time(), TimeOffset);
  Place(InitialPosition + CurrentAxis * engine::Mathf::Lerp(MinOffset, MaxOffset, s));
}

void SineAxisPosition::OnDisable() {
  if (ResetOnDisable && TargetTransform) Place(InitialPosition);
}

void SineAxisPosition::Place(const engine::Vector3& p) const {
  if (UseLocalPosition)
    TargetTransform->set_localPosition(p);
  else
    TargetTransform->set_position(p);
}

ENGINE_REGISTER_TYPE(SineAxisPosition) {
  using C = SineAxisPosition;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("Axis", &C::Axis);
  type.Field("UseLocalPosition", &C::UseLocalPosition);
  type.Field("UseLocalDirection", &C::UseLocalDirection);
  type.Field("ResetOnDisable", &C::ResetOnDisable);
  type.Field("CurrentAxis", &C::CurrentAxis);
  type.Field("Period", &C::Period);
  type.Field("MinOffset", &C::MinOffset);
  type.Field("MaxOffset", &C::MaxOffset);
  type.Field("UsePositionBasedTimeOffset", &C::UsePositionBasedTimeOffset);
  type.Field("PositionBasedTimeOffset", &C::PositionBasedTimeOffset);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Reset(&C::Reset);
}
