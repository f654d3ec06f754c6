// The circle's centre capture and per-frame placement.
#include "components/motion/CircleMovement.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

// Enabling samples the centre, and each update advances the stored angle and computes the position
// afresh from that centre rather than from the last position. Placement errors therefore don't add
// up, and a position set from elsewhere is overwritten by the next update.
void CircleMovement::ExternalComponentReset() {
  TargetTransform = engine::Ref<engine::Transform>(transform());
}

void CircleMovement::OnEnable() {
  if (TargetTransform) CenterPosition = TargetTransform->position();
}

void CircleMovement::Update() {
  if (!TargetTransform) return;
  // Wraps in both directions: at 90 degrees per second and a 0.1 s frame, 355 goes to 364 and
  // wraps to 4; at -90, 5 goes to -4 and wraps to 356.
  _currentAngle = engine::Mathf::Repeat(_currentAngle + AngleSpeed * engine::Time::deltaTime(), 360.0f);
  if (_currentAngle >= 360.0f) _currentAngle = 0.0f;  // a tiny negative angle rounds up to 360
  const float radians = _currentAngle * engine::Mathf::Deg2Rad;
  TargetTransform->set_position(CenterPosition + PrimaryAxisVector * std::cos(radians) +
                                SecondaryAxisVector * std::sin(radians));
}

ENGINE_REGISTER_TYPE(CircleMovement) {
  using C = CircleMovement;
  type.Base<engine::Behaviour>();
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("CenterPosition", &C::CenterPosition);
  type.Field("PrimaryAxisVector", &C::PrimaryAxisVector);
  type.Field("SecondaryAxisVector", &C::SecondaryAxisVector);
  type.Field("AngleSpeed", &C::AngleSpeed);
  type.Field("_currentAngle", &C::_currentAngle);
  type.Method("ExternalComponentReset", &C::ExternalComponentReset);
  type.Reset(&C::Reset);
}
