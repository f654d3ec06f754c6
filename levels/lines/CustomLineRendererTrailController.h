// Turns a custom line into a trail: appends the tracked transform's position whenever it has
// moved far enough, and trims the line to its newest points when it grows too long.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "levels/lines/CustomLineRenderer.h"

/// The line never holds more than `VertexLimitBeforeClear` + 1 points: the trim keeps at most
/// that limit, so a kept count set at or above it cannot let the trail (and its per-point full
/// rebuild) grow without bound.
class CustomLineRendererTrailController : public engine::Behaviour {
 public:
  /// The followed transform (its own when placed).
  engine::Ref<engine::Transform> TrackingTransform;
  /// The line to feed (its own when placed).
  engine::Ref<CustomLineRenderer> CLR;
  /// Distance the tracked point must move before a point is added.
  float MinDistance = 0.1f;
  /// Trim when the line has more points than this.
  int VertexLimitBeforeClear = 256;
  /// Number of newest points a trim keeps.
  int VertexLimitToClearTo = 128;
  /// Pass the tracked transform's right axis with each point.
  bool UseRight = false;
  /// Sample after the frame's movement; otherwise in the fixed physics step.
  bool UseLateUpdate = true;
  /// Replace the sampled height by `CustomYPosition`.
  bool UseCustomYPosition = true;
  /// The replacement height.
  float CustomYPosition = 0.01f;
  /// Editor flag.
  bool ShouldExecuteInEditMode = false;

  /// Always true.
  bool ShouldExecute() const { return true; }
  /// Clears the line and takes the current tracking position as the last one.
  void Clear();
  /// The tracked world position, with the custom height when `UseCustomYPosition`.
  engine::Vector3 GetTrackingPosition() const;
  /// One trail step: append when moved far enough, then trim when over the limit.
  void CustomUpdate();

  /// Wires `CLR` and `TrackingTransform` to its own object.
  void Reset();
  /// Clears the line.
  void Start() override;
  /// `CustomUpdate()` when `UseLateUpdate`.
  void LateUpdate() override;
  /// `CustomUpdate()` unless `UseLateUpdate`.
  void FixedUpdate() override;

 private:
  engine::Vector3 _lastPosition;
  bool _warned = false;
};
