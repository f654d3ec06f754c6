// A polyline through scene transforms: measuring and sampling it, and moving a target along it.
#pragma once

#include <vector>

#include "components/motion/AbstractMovementControllable.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Measures the polyline through `TransformList` (positions taken at `CalculateLength`) and gives the
/// position and direction at a length or a fraction of it.
class LinearPathSampler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> TransformList;
  bool CanDrawGizmos = true;
  bool CanDrawGizmosAlways = false;
  engine::Color GizmoColor{1, 0.92f, 0.016f, 1};
  float GizmoRadius = 0.5f;
  /// Fraction of the path where the marker is drawn.
  float GizmoT = 0.0f;
  float TotalLength = 0.0f;
  std::vector<float> LengthPerSegmentList;
  std::vector<engine::Vector3> PositionsPerPointList;
  std::vector<engine::Quaternion> RotationsPerPointList;

  /// Rebuilds the total and the per-segment and per-point lists from the transforms as they are now.
  void CalculateLength();
  /// Position and direction at `pathLength` along the path; false (outputs at the first point, or zero,
  /// with the world forward) when the path has fewer than two points or no length. Zero-length segments
  /// are passed over.
  bool GetPositionForwardFromLength(float pathLength, engine::Vector3& position,
                                    engine::Vector3& forward) const;
  /// As above at `TotalLength` × t.
  bool GetPositionForwardFromT(float t, engine::Vector3& position, engine::Vector3& forward) const;
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void Draw();
};

/// Moves a controllable along a sampler's path at `UnitSpeed` from start to end.
class LinearPathController : public engine::Behaviour {
 public:
  engine::Ref<::LinearPathSampler> LinearPathSampler;
  engine::Ref<AbstractMovementControllable> Controllable;
  /// World units per second.
  float UnitSpeed = 5.0f;
  bool CanUpdate = false;
  /// Fraction of the path per second.
  float TSpeed = 0.1f;
  float TSpeedFactor = 1.0f;
  /// Fraction reached, 0 to 1.
  float TCurrent = 0.0f;

  /// Measures the path, places the target at the start and starts moving; refused with an error (idle)
  /// for a missing path or target, fewer than two points or no length.
  void Setup();
  void SetTSpeedFactor(float t) { TSpeedFactor = t; }
  /// Places the target at `TCurrent`; a heading with no horizontal part keeps the last rotation.
  void UpdatePosition();
  void Update() override;
};
