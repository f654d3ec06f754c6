// Rest capture and the two placement paths (transform per frame, body per physics step) of the physics swing.
#include "components/procedural/SinePositionPhysics.h"

#include "components/procedural/SineWave.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Swings a body or a transform in world space about a rest position taken at enable. Target
// computes the point on the wave from the game time, and UseTransform decides who applies it:
// Update writes the transform, or FixedUpdate moves the body, never both. The rest comes from the
// body, or from this object when there is none, even if the transform moved is another one.
void SinePositionPhysics::Reset() {
  _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void SinePositionPhysics::OnEnable() {
  if (_rigidbody) {
    InitialPosition = _rigidbody->position();
  } else {
    if (!_warnedNoBody)
      engine::Log::Warning("SinePositionPhysics on '" + gameObject()->name() +
                               "' has no rigid body; it swings about the object's position.",
                           this);
    // Kept across enables, so an object switched on repeatedly warns once.
    _warnedNoBody = true;
    InitialPosition = transform()->position();
  }
  // Makes the offsets world coordinates on the swung axes: with Axis (0, 1, 0) and a start of (4,
  // 7, 2) the rest becomes (4, 0, 2), so MinOffset and MaxOffset are heights.
  if (IsOffsetAbsolute) {
    if (Axis.x != 0.0f) InitialPosition.x = 0.0f;
    if (Axis.y != 0.0f) InitialPosition.y = 0.0f;
    if (Axis.z != 0.0f) InitialPosition.z = 0.0f;
  }
  // Follows the zeroing above, so the phase is taken from the adjusted rest position.
  if (UsePositionBasedTimeOffset)
    TimeOffset = SineWave::PositionTimeOffset(PositionBasedTimeOffset, InitialPosition);
}

engine::Vector3 SinePositionPhysics::Target() const {
  const float s = SineWave::Unit(Period, engine::Time::time(), TimeOffset);
  // The length of Axis scales the swing: (0, 2, 0) with a blend of 3 gives 6 units.
  return InitialPosition + Axis * engine::Mathf::Lerp(MinOffset, MaxOffset, s);
}

void SinePositionPhysics::Update() {
  if (!UseTransform) return;
  if (!_transform) {
    if (!_warnedNoTransform)
      engine::Log::Warning("SinePositionPhysics on '" + gameObject()->name() +
                               "' uses a transform but none is set; nothing moves.",
                           this);
    _warnedNoTransform = true;
    return;
  }
  _transform->set_position(Target());
}

void SinePositionPhysics::FixedUpdate() {
  // Returns silently without a body, since OnEnable has already warned about it.
  if (UseTransform || !_rigidbody) return;
  _rigidbody->MovePosition(Target());
}

ENGINE_REGISTER_TYPE(SinePositionPhysics) {
  using C = SinePositionPhysics;
  type.Base<engine::Behaviour>();
  type.Field("_rigidbody", &C::_rigidbody);
  type.Field("_transform", &C::_transform);
  type.Field("UseTransform", &C::UseTransform);
  type.Field("Axis", &C::Axis);
  type.Field("IsOffsetAbsolute", &C::IsOffsetAbsolute);
  type.Field("Period", &C::Period);
  type.Field("MinOffset", &C::MinOffset);
  type.Field("MaxOffset", &C::MaxOffset);
  type.Field("UsePositionBasedTimeOffset", &C::UsePositionBasedTimeOffset);
  type.Field("PositionBasedTimeOffset", &C::PositionBasedTimeOffset);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Field("InitialPosition", &C::InitialPosition);
  type.Reset(&C::Reset);
}
