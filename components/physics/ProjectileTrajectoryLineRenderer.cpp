// The path line and its end arrow.
#include "components/physics/ProjectileTrajectoryLineRenderer.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Copies a projectile's sampled path into a line renderer and puts an arrow on its last point.
// LateUpdate is the automatic route into RefreshPath, which other code can also call directly;
// OnDisable hides both visuals, and the next refresh that finds the line disabled shows them
// again.
void ProjectileTrajectoryLineRenderer::LateUpdate() {
  if (AutoUpdateInPlayMode) RefreshPath();
}

void ProjectileTrajectoryLineRenderer::RefreshPath() {
  if (!Projectile || !LineRenderer) return;
  const std::vector<engine::Vector3> path = Projectile->GetPath();
  // The count is set ahead of the points so it matches the new path; an empty path leaves a line
  // without points.
  LineRenderer->set_positionCount(static_cast<int>(path.size()));
  LineRenderer->SetPositions(path);
  // The arrow is activated only together with the line, so an arrow hidden separately while the
  // line is enabled stays hidden.
  if (!LineRenderer->enabled()) {
    LineRenderer->set_enabled(true);
    if (EndArrowTransform) EndArrowTransform->gameObject()->SetActive(true);
  }
  if (!EndArrowTransform || path.empty()) return;
  const engine::Vector3 last = path.back();
  EndArrowTransform->set_position(last);
  if (path.size() >= 2) {
    const engine::Vector3 back = path[path.size() - 2] - last;
    // Coinciding last points give no direction, so the old rotation is kept.
    if (back.sqrMagnitude() > 0.0f) EndArrowTransform->set_rotation(engine::Quaternion::LookRotation(back));
  }
}

void ProjectileTrajectoryLineRenderer::OnDisable() {
  if (LineRenderer) LineRenderer->set_enabled(false);
  if (EndArrowTransform) EndArrowTransform->gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE(ProjectileTrajectoryLineRenderer) {
  using C = ProjectileTrajectoryLineRenderer;
  type.Base<engine::Behaviour>();
  type.Field("AutoUpdateInPlayMode", &C::AutoUpdateInPlayMode);
  type.Field("Projectile", &C::Projectile);
  type.Field("LineRenderer", &C::LineRenderer);
  type.Field("EndArrowTransform", &C::EndArrowTransform);
  type.Method("RefreshPath", &C::RefreshPath);
}
