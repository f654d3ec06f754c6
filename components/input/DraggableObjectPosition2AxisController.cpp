// Two-axis dragging: ray to plane, clamp, physics move.
#include "components/input/DraggableObjectPosition2AxisController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Below this the unit ray runs along the plane: the division would give no point, or one absurdly far.
constexpr float kParallel = 1e-6f;

// Solves the ray equation on one axis, then applies that distance to all three. From (1, 6, -8)
// along (0, -0.6, 0.8) with axis 2 and target 0, the distance is 8 / 0.8 = 10 and the point is (1,
// 0, 0).
std::optional<engine::Vector3> RayToTarget(const engine::Ray& ray, int axis, float target) {
  const engine::Vector3 o = ray.origin();
  const engine::Vector3 d = ray.direction();
  if (std::abs(d[axis]) < kParallel) return std::nullopt;
  engine::Vector3 p = o + d * ((target - o[axis]) / d[axis]);
  p[axis] = target;  // exact, whatever the rounding of the division
  return p;
}

}  // namespace

engine::Vector3 DraggableObjectPosition2AxisController::Position() const {
  return _rigidbody ? _rigidbody->position() : engine::Vector3::zero();
}

// The coordinate off the plane passes through unchanged. With the default limits and XZ, (12, 3,
// -15) becomes (10, 3, -10). Each limit pair holds its minimum in x and its maximum in y,
// whichever world axis it applies to.
engine::Vector3 DraggableObjectPosition2AxisController::ClampPosition(engine::Vector3 p) const {
  using engine::Mathf;
  const engine::Vector2 a1 = _axis1PositionLimits, a2 = _axis2PositionLimits;
  switch (_2axisType) {
    case DraggableObject2AxisType::XY:
      p.x = Mathf::Clamp(p.x, a1.x, a1.y);
      p.y = Mathf::Clamp(p.y, a2.x, a2.y);
      break;
    case DraggableObject2AxisType::XZ:
      p.x = Mathf::Clamp(p.x, a1.x, a1.y);
      p.z = Mathf::Clamp(p.z, a2.x, a2.y);
      break;
    case DraggableObject2AxisType::YZ:
      p.y = Mathf::Clamp(p.y, a1.x, a1.y);
      p.z = Mathf::Clamp(p.z, a2.x, a2.y);
      break;
  }
  return p;
}

// Drags and offsets both reach the body through here, so the limits hold for either. Without a
// body the call does nothing.
void DraggableObjectPosition2AxisController::SetPosition(engine::Vector3 position) {
  if (_rigidbody) _rigidbody->MovePosition(ClampPosition(position));
}

// The offset is added to where the body is now, not to a target still waiting for the next physics
// step.
void DraggableObjectPosition2AxisController::OffsetPosition(engine::Vector3 offset) {
  SetPosition(Position() + offset);
}

std::optional<engine::Vector3> DraggableObjectPosition2AxisController::RayToTargetXPos(const engine::Ray& ray,
                                                                                       float targetX) {
  return RayToTarget(ray, 0, targetX);
}
std::optional<engine::Vector3> DraggableObjectPosition2AxisController::RayToTargetYPos(const engine::Ray& ray,
                                                                                       float targetY) {
  return RayToTarget(ray, 1, targetY);
}
std::optional<engine::Vector3> DraggableObjectPosition2AxisController::RayToTargetZPos(const engine::Ray& ray,
                                                                                       float targetZ) {
  return RayToTarget(ray, 2, targetZ);
}

// The plane is fixed by the axis it does not use, so that axis is the one solved for: in XY with
// an initial z of 3, each point found has z = 3.
std::optional<engine::Vector3> DraggableObjectPosition2AxisController::RayToAxisPlanePos(
    const engine::Ray& ray) const {
  switch (_2axisType) {
    case DraggableObject2AxisType::XY:
      return RayToTargetZPos(ray, _initialPosition.z);
    case DraggableObject2AxisType::XZ:
      return RayToTargetYPos(ray, _initialPosition.y);
    // Covers YZ, and gives every path a return value.
    default:
      return RayToTargetXPos(ray, _initialPosition.x);
  }
}

// When the ray gives no point, no new move is requested, so the body is not sent to some fallback
// position.
void DraggableObjectPosition2AxisController::MoveToRay(const engine::Ray& ray) {
  if (const auto point = RayToAxisPlanePos(ray)) SetPosition(*point);
}

// Falls back to this object's own transform, so the plane is defined even without a body. Enabling
// again after the body has left the plane moves the plane to the body's new position.
void DraggableObjectPosition2AxisController::OnEnable() {
  _initialPosition = _rigidbody ? _rigidbody->position() : transform()->position();
}

ENGINE_ENUM_VALUES(DraggableObject2AxisType, XY, XZ, YZ)

ENGINE_REGISTER_TYPE(DraggableObjectPosition2AxisController) {
  using C = DraggableObjectPosition2AxisController;
  type.Base<DraggableObjectBase>();
  type.Field("_rigidbody", &C::_rigidbody);
  type.Field("_2axisType", &C::_2axisType);
  type.Field("_axis1PositionLimits", &C::_axis1PositionLimits);
  type.Field("_axis2PositionLimits", &C::_axis2PositionLimits);
  // Registered beside the settings, but each enable overwrites whatever value it holds.
  type.Field("_initialPosition", &C::_initialPosition);
  type.Property("AxisType", &C::AxisType);
  type.Property("Axis1PositionLimits", &C::Axis1PositionLimits);
  type.Property("Axis2PositionLimits", &C::Axis2PositionLimits);
  type.Property("Position", &C::Position);
}
