// Sources of positions by index: the abstract source, a random point in a ball and the ring layout.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// Gives a world position for a running index (spawners ask it for each new object).
class PositionController : public engine::Behaviour {
 public:
  /// The world position for `index`.
  virtual engine::Vector3 GetPositionForIndex(int index) = 0;
};

/// A random point inside a ball around `_transform`; the index is ignored.
class SpherePositionController : public PositionController {
 public:
  /// The centre.
  engine::Ref<engine::Transform> _transform;
  /// The ball's radius.
  float _radius = 1.0f;

  /// Centre + `_radius` × a random point inside the unit ball (new on every call).
  engine::Vector3 GetPositionForIndex(int index) override;
  /// Wire ball of `_radius` at the centre.
  void OnDrawGizmosSelected() override;
};

/// Rings around a centre: index 0 is the centre, ring r holds r × `_countPerRadius` positions, each
/// scattered along `_randomOffsetAxis` (new scatter on every call).
class CirclePositionController : public PositionController {
 public:
  /// The centre.
  engine::Ref<engine::Transform> _transform;
  /// Positions on the first ring.
  int _countPerRadius = 6;
  /// First axis of the ring plane (cosine part).
  engine::Vector3 _axis1{1, 0, 0};
  /// Second axis of the ring plane (sine part).
  engine::Vector3 _axis2{0, 1, 0};
  /// Direction of the random scatter.
  engine::Vector3 _randomOffsetAxis{0, 0, 1};
  /// Range of the scatter.
  engine::Vector2 _randomOffsetAxisRange{-0.5f, 0.5f};
  /// Ring spacing along `_axis1` (and `_axis2` unless `_useRadius2`).
  float _radiusIncrease = 0.2f;
  /// Ring spacing along `_axis2` when `_useRadius2`.
  float _radiusIncrease2 = 0.125f;
  /// Elliptic rings.
  bool _useRadius2 = false;
  /// Positions relative to `_transform` (else to the world origin).
  bool _addTransformPosition = true;
  /// Editor drawing of the first `_debugCount` positions.
  bool _canDrawGizmos = false;
  int _debugCount = 0;
  /// Size of the drawn boxes.
  engine::Vector3 _gizmoBoxSize{0.1f, 0.5f, 0.1f};

  /// The ring position for `index`; a negative index counts as 0.
  engine::Vector3 GetPositionForIndex(int index) override;
  /// Ring (1-based, 0 for the centre) and slot on it for `index`.
  void RingOf(int index, int& ring, int& slot, int& ringCount) const;
  /// Boxes at the first `_debugCount` positions.
  void OnDrawGizmosSelected() override;
};
