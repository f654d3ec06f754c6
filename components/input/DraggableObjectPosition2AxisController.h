// A rigid body dragged within a rectangle of one axis plane: the point where the pointer's
// world ray meets the plane, clamped to the limits.
#pragma once

#include <optional>

#include "components/input/DraggableObjectBase.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"

/// The plane of motion (stored numbers 0…2).
enum class DraggableObject2AxisType {
  /// x and y move; z stays at the initial position's.
  XY = 0,
  /// x and z move; y stays.
  XZ = 1,
  /// y and z move; x stays.
  YZ = 2,
};

/// Start, update and stop all move the body to the ray's point on the plane. The plane passes
/// through the body's position at the last enable. A ray parallel to the plane moves nothing.
class DraggableObjectPosition2AxisController : public DraggableObjectBase {
 public:
  /// The body that is moved.
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// The plane of motion.
  DraggableObject2AxisType _2axisType = DraggableObject2AxisType::XY;
  /// World (minimum, maximum) of the plane's first axis (x for XY and XZ, y for YZ).
  engine::Vector2 _axis1PositionLimits{-10.0f, 10.0f};
  /// World (minimum, maximum) of the second axis (y for XY, z for XZ and YZ).
  engine::Vector2 _axis2PositionLimits{-10.0f, 10.0f};
  /// The body's position at the last enable: fixes where the plane lies.
  engine::Vector3 _initialPosition;

  /// The plane of motion.
  DraggableObject2AxisType AxisType() const { return _2axisType; }
  /// Range of the first axis.
  engine::Vector2 Axis1PositionLimits() const { return _axis1PositionLimits; }
  /// Range of the second axis.
  engine::Vector2 Axis2PositionLimits() const { return _axis2PositionLimits; }

  /// The body's position (zero without a body).
  engine::Vector3 Position() const;
  /// `position` with the plane's two coordinates clamped to the limits.
  engine::Vector3 ClampPosition(engine::Vector3 position) const;
  /// Moves the body (a physics move, reached at the next step) to the clamped position.
  void SetPosition(engine::Vector3 position);
  /// `SetPosition(Position() + offset)`.
  void OffsetPosition(engine::Vector3 offset);

  /// The ray's point with x = targetX; none when the ray runs parallel to that plane.
  static std::optional<engine::Vector3> RayToTargetXPos(const engine::Ray& ray, float targetX);
  /// The ray's point with y = targetY; none when parallel.
  static std::optional<engine::Vector3> RayToTargetYPos(const engine::Ray& ray, float targetY);
  /// The ray's point with z = targetZ; none when parallel.
  static std::optional<engine::Vector3> RayToTargetZPos(const engine::Ray& ray, float targetZ);
  /// The ray's point on the plane of motion; none when parallel.
  std::optional<engine::Vector3> RayToAxisPlanePos(const engine::Ray& ray) const;

  /// Start, update and stop all move the body to the ray's point on the plane.
  void DragStartCustom(const engine::Ray& ray) override { MoveToRay(ray); }
  void DragUpdateCustom(const engine::Ray& ray) override { MoveToRay(ray); }
  void DragStopCustom(const engine::Ray& ray) override { MoveToRay(ray); }

  /// Records the initial position.
  void OnEnable() override;

 private:
  void MoveToRay(const engine::Ray& ray);
};

ENGINE_ENUM_NAME(DraggableObject2AxisType, "DraggableObject2AxisType")
