// One cubic Bezier segment of a track, given by four control transforms placed in the scene.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A track segment: the world positions of `SegmentPoints` are its control points, their up axes shape its
/// normal. The control positions and up axes are read again whenever a control transform (or one of its
/// ancestors) changed or a slot names another transform, so edits are seen at the next call and an unmoved
/// segment evaluates no transform; while no transform anywhere changed, a call reads no control transform.
class BezierSegment : public engine::Behaviour {
 public:
  /// The four control transforms P0, P1, P2, P3, in this order.
  std::vector<engine::Ref<engine::Transform>> SegmentPoints;
  /// Number of points `GetPoints2D` and `GetPoints3D` return (1 gives the start point alone).
  int SampleCount = 100;
  /// Debug drawing on or off.
  bool DrawGizmos = true;
  /// Parameter step of the debug drawing; raised to at least 0.001 when drawn.
  float GizmoSampleRate = 0.02f;
  /// Local parameter of the point marked in the debug drawing.
  float GizmoCurveT = 0.0f;
  /// Debug-drawing colour of the curve.
  engine::Color GizmoCurveColor = engine::Color::red();
  /// Debug-drawing colour of the forward lines.
  engine::Color GizmoCurveColorForward = engine::Color::blue();
  /// Debug-drawing colour of the normal lines.
  engine::Color GizmoCurveColorUp = engine::Color::green();
  /// World length of the drawn forward and normal lines.
  float GizmoDirectionLength = 1.0f;

  /// Position at local parameter t (0 at P0, 1 at P3) with the track frame: `normal` is the blend of the
  /// control up axes, `forward` the curve's direction.
  engine::Vector3 GetPosition(float t, engine::Vector3& normal, engine::Vector3& forward) const;
  /// Position at local parameter t, without the frame.
  engine::Vector3 GetPosition(float t) const;
  /// `SampleCount` points, point i at t = i/(`SampleCount` − 1).
  std::vector<engine::Vector3> GetPoints3D() const;
  /// The points of `GetPoints3D` with z dropped.
  std::vector<engine::Vector2> GetPoints2D() const;
  /// Reads the four control positions and world up axes; false when fewer than four transforms are set or
  /// one of the first four is missing.
  bool ReadControls(std::array<engine::Vector3, 4>& points, std::array<engine::Vector3, 4>& ups) const;
  /// True when the first four control transforms exist.
  bool HasControls() const;

  /// Editor drawing: the curve with its forward and normal lines, and a marker above `GizmoCurveT`.
  void OnDrawGizmos() override;

 private:
  // The four controls as last read, with the transforms and change stamps they were read at. The first
  // members answer a call while no transform changed: the stamp of every transform then and the slots'
  // handle blocks (a block is never reused while a transform lives, and making a transform moves the stamp).
  struct ControlCache {
    std::uint64_t anyStamp = 0;  // `Transform::anyChangeStamp()` when confirmed; it is never 0
    std::array<const engine::ControlBlock*, 4> blocks{};
    std::array<engine::Vector3, 4> points{};
    std::array<int, 4> ids{};  // instance ids are never 0, so a fresh cache matches nothing
    std::array<std::uint64_t, 4> stamps{};
    std::array<engine::Vector3, 4> ups{};
  };
  // The current controls (refreshed when stale); null when fewer than four transforms are set or one of the
  // first four is missing.
  const ControlCache* Controls() const;

  mutable ControlCache _controls;
};
