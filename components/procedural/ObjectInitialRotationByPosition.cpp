// The enable-time turn of the position-based rotation.
#include "components/procedural/ObjectInitialRotationByPosition.h"

#include <cmath>

#include "components/procedural/SineWave.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Turns the object at enabling by an angle derived from where it stands. The turn is multiplied
// onto the present rotation, so disabling and enabling again adds it a second time.
void ObjectInitialRotationByPosition::OnEnable() {
  float m = SineWave::PositionTimeOffset(SourcePositionScale, transform()->position());
  // With the default scales a magnitude of 2.7 becomes 2, which turns 180 degrees about y instead
  // of 243.
  if (QuantizeSourceMagnitude) m = std::floor(m);
  transform()->set_rotation(transform()->rotation() *
                            engine::Quaternion::Euler(TargetRotationOffsetScale * m));
}

ENGINE_REGISTER_TYPE(ObjectInitialRotationByPosition) {
  using C = ObjectInitialRotationByPosition;
  type.Base<engine::Behaviour>();
  type.Field("SourcePositionScale", &C::SourcePositionScale);
  type.Field("TargetRotationOffsetScale", &C::TargetRotationOffsetScale);
  type.Field("QuantizeSourceMagnitude", &C::QuantizeSourceMagnitude);
}
