// A pole of equal segments between two transforms, bent evenly so that its tip lands on the end.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/meshes/BendingPoleSegment.h"

namespace engine {
class Collider;
}

/// Segment i is turned by i·`CurrentlySetAngle` degrees about the root's x axis, so the pole bends in the
/// root's yz plane; the angle that puts the tip on the end transform is found by bisection. `Setup` is a
/// designer command; with the refresh switches the pole follows its two transforms every frame.
class BendingPoleController : public engine::Behaviour {
 public:
  /// Most segments `Setup` builds.
  static constexpr int kMaxSegments = 10000;

  /// Parent of the segment instances; its local x rotation aims the pole.
  engine::Ref<engine::Transform> SegmentRootTransform;
  /// Where the pole starts and where its tip must land.
  engine::Ref<engine::Transform> StartTransform;
  engine::Ref<engine::Transform> EndTransform;
  /// The segment template (carries a `BendingPoleSegment`).
  engine::Ref<engine::GameObject> SegmentPrefab;
  /// Number of segments n; at least 1.
  int SegmentCount = 20;
  /// Length L of each segment in world units; above 0.
  float SegmentLength = 5.0f;
  /// The created segments, start to tip.
  std::vector<engine::Ref<BendingPoleSegment>> SegmentInstanceList;
  /// The last segment's end (the tip), set by `Setup`.
  engine::Ref<engine::Transform> EndSegmentTransform;
  /// The last segment's collider, set by `Setup`.
  engine::Ref<engine::Collider> EndCollider;
  /// Switch off every segment collider but the last.
  bool DisableAllExceptLastCollider = false;
  /// Switch off the last segment's collider.
  bool DisableLastCollider = false;
  /// Bisection steps.
  int IterationCount = 10;
  /// Accepted distance error of the tip, world units.
  float OkError = 0.1f;
  /// n·L, set by `Setup`.
  float TotalLength = 0.0f;
  /// The per-segment bend in degrees.
  float CurrentlySetAngle = 0.0f;
  /// Re-apply the bend every frame.
  bool RefreshBendInUpdate = false;
  /// Re-aim and re-solve every frame.
  bool RefreshSetupByStartEndTransformInUpdate = false;
  /// Fraction of the marked point in the debug drawing.
  float GizmoT = 0.0f;

  /// Rebuilds the segments along the start-to-end direction (the root's forward when both are at one place).
  /// Refused with an error, changing nothing, for a `SegmentCount` below 1, a `SegmentLength` of 0 or less,
  /// or a missing root, start, end or template.
  void Setup();
  /// Lays the segments out from the start with `angle` degrees between consecutive segments.
  void UpdateBendByAngle(float angle);
  /// The per-segment angle that puts the tip at distance |s − e| from s (0 when the pole must lie straight);
  /// leaves the pole bent at the last angle tried. After `IterationCount` steps the next midpoint is returned
  /// untried.
  float GetAnglePerSegment(engine::Vector3 s, engine::Vector3 e);
  /// Aims the root and bends the pole onto the current start and end (only when segments exist).
  void SetupByStartEndTransform();
  /// The point at fraction t (clamped to [0, 1]) along the pole, and the `LengthTransform` of its segment
  /// (null and the start without segments).
  engine::Vector3 GetParametrizedPosition(float t, engine::Transform*& rotationTransform) const;

  /// The refreshes the switches ask for.
  void Update() override;
  /// Editor drawing of the frame at `GizmoT`.
  void OnDrawGizmosSelected() override;

 private:
  engine::Vector3 TipPosition() const;
};
