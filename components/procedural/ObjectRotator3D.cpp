// Phase pre-turn and per-frame turn of the Euler rotator.
#include "components/procedural/ObjectRotator3D.h"

#include "components/procedural/SineWave.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Spins a transform by Euler speeds, with an optional head start that depends on its position.
// OnEnable and Update both go through Turn, which multiplies onto the present rotation, so each
// further enabling adds the head start again.
void ObjectRotator3D::OnEnable() {
  if (!_transform) _transform = engine::Ref<engine::Transform>(transform());
  if (!UsePositionBasedTimeOffset) return;
  TimeOffset = SineWave::PositionTimeOffset(PositionBasedTimeOffset, _transform->position());
  // Equals the spin of TimeOffset seconds about a single axis: 90 degrees per second with an
  // offset of 2 turns 180 degrees.
  Turn(RotationSpeed * TimeOffset);
}

void ObjectRotator3D::Update() { Turn(RotationSpeed * engine::Time::deltaTime()); }

void ObjectRotator3D::Turn(const engine::Vector3& euler) const {
  if (!_transform) return;
  const engine::Quaternion step = engine::Quaternion::Euler(euler);
  // The step stands on the right in both branches, so it turns about the transform's own axes
  // either way.
  if (IsLocal)
    _transform->set_localRotation(_transform->localRotation() * step);
  else
    _transform->set_rotation(_transform->rotation() * step);
}

ENGINE_REGISTER_TYPE(ObjectRotator3D) {
  using C = ObjectRotator3D;
  type.Base<engine::Behaviour>();
  type.Field("IsLocal", &C::IsLocal);
  type.Field("RotationSpeed", &C::RotationSpeed);
  type.Field("UsePositionBasedTimeOffset", &C::UsePositionBasedTimeOffset);
  type.Field("PositionBasedTimeOffset", &C::PositionBasedTimeOffset);
  type.Field("TimeOffset", &C::TimeOffset);
  type.Field("_transform", &C::_transform);
}
