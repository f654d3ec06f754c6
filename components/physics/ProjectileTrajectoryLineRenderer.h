// Shows a projectile's sampled flight path with a line and an arrow at its end.
#pragma once

#include "components/physics/Projectile.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

/// Refreshed late in every frame when `AutoUpdateInPlayMode`, or by `RefreshPath()`. The arrow
/// sits on the last point looking back along the path; a path of one point gives it no direction,
/// so its rotation is left as it was.
class ProjectileTrajectoryLineRenderer : public engine::Behaviour {
 public:
  /// Refresh after each frame's movement.
  bool AutoUpdateInPlayMode = true;
  /// Whose path is shown.
  engine::Ref<::Projectile> Projectile;
  /// The line that takes the path's points.
  engine::Ref<engine::LineRenderer> LineRenderer;
  /// Placed on the path's end (optional).
  engine::Ref<engine::Transform> EndArrowTransform;

  /// Takes the projectile's current path.
  void RefreshPath();

  /// `RefreshPath()` when `AutoUpdateInPlayMode`.
  void LateUpdate() override;
  /// Hides the line and the arrow.
  void OnDisable() override;
};
