// Per-frame travel and turn of the distance-driven rotation.
#include "components/procedural/RotateByDistance.h"

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"

// Turns a transform in proportion to its travel. LastPosition links one frame to the next: Update
// measures from it and then moves it on, and OnEnable renews it so that travel made while disabled
// causes no sudden turn.
void RotateByDistance::OnEnable() {
  if (MyTransform) LastPosition = MyTransform->position();
}

void RotateByDistance::Update() {
  if (!MyTransform) return;
  const engine::Vector3 p = MyTransform->position();
  const engine::Vector3 d = p - LastPosition;
  // The sum is signed, so going back reverses the turn: with the defaults, 0.5 along z gives 45
  // degrees about x, and −0.5 gives −45.
  const float s = d.x * DistanceFactor.x + d.y * DistanceFactor.y + d.z * DistanceFactor.z;
  const engine::Quaternion step = engine::Quaternion::Euler(RotationByDistance * s);
  if (UseLocalRotation)
    MyTransform->set_localRotation(MyTransform->localRotation() * step);
  else
    MyTransform->set_rotation(MyTransform->rotation() * step);
  LastPosition = p;
}

ENGINE_REGISTER_TYPE(RotateByDistance) {
  using C = RotateByDistance;
  type.Base<engine::Behaviour>();
  type.Field("MyTransform", &C::MyTransform);
  type.Field("RotationByDistance", &C::RotationByDistance);
  type.Field("DistanceFactor", &C::DistanceFactor);
  type.Field("UseLocalRotation", &C::UseLocalRotation);
  type.Field("LastPosition", &C::LastPosition);
}
