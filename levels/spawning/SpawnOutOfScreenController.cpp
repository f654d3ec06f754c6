// Screen-edge ground points, the free-and-grounded check and the timed search.
#include "levels/spawning/SpawnOutOfScreenController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/Random.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Gizmos.h"

// Searches for free, grounded spots just beyond a screen edge and hands each one to listeners. The
// timed routine calls `SearchOnce`, which turns the screen corners into rays, meets them with the
// plane y = 0 and tests random points beside the resulting four-sided outline until one passes or
// the attempts run out. Gizmo drawing uses the same rays and ground points, so it shows the
// outline the search works from. The camera comes from `ViewCamera`, which tries the main camera
// once; if that finds none, searches and drawing do nothing until `Camera` is assigned.
engine::Camera* SpawnOutOfScreenController::ViewCamera() {
  if (!Camera && !lookedUp_) {
    lookedUp_ = true;
    Camera = engine::Ref<engine::Camera>(engine::Camera::main());
  }
  return Camera.get();
}

void SpawnOutOfScreenController::StartSpawning() { StartRoutine("SpawnCRT", SpawnCRT()); }

void SpawnOutOfScreenController::StopSpawning() { StopRoutine("SpawnCRT"); }

// Waits before each search, the first included, and runs until `StopSpawning` ends it. With no
// delay it still gives up one frame per turn, since the endless loop would otherwise never return
// control.
engine::Routine SpawnOutOfScreenController::SpawnCRT() {
  while (true) {
    if (SpawnDelayTime > 0.0f)
      co_await engine::WaitForSeconds(SpawnDelayTime);
    else
      co_await engine::NextFrame();
    // Read after the wait, so clearing `CanSpawn` keeps the timer running and setting it again
    // takes effect at the next tick.
    if (CanSpawn) SearchOnce();
  }
}

// The corners run round the screen, so entries i and (i + 1) % 4 share an edge; `SearchOnce` and
// `DrawEdges` depend on that order.
std::array<engine::Ray, 4> SpawnOutOfScreenController::GetScreenEdgeRays() {
  std::array<engine::Ray, 4> rays{};
  engine::Camera* cam = ViewCamera();
  if (!cam) return rays;
  const float w = static_cast<float>(cam->pixelWidth());
  const float h = static_cast<float>(cam->pixelHeight());
  rays[0] = cam->ScreenPointToRay({0, 0, 0});
  rays[1] = cam->ScreenPointToRay({0, h, 0});
  rays[2] = cam->ScreenPointToRay({w, h, 0});
  rays[3] = cam->ScreenPointToRay({w, 0, 0});
  return rays;
}

// Needs a direction with a non-zero y. From (0, 10, 0) along (1, -1, 0) the factor is 10 / -1 =
// -10, which gives (10, 0, 0).
engine::Vector3 SpawnOutOfScreenController::GetRayPlaneYIntersection(const engine::Ray& r) {
  return r.origin() - r.direction() * (r.origin().y / r.direction().y);
}

bool SpawnOutOfScreenController::TryRayPlaneYIntersection(const engine::Ray& r, engine::Vector3& out) {
  const float dy = r.direction().y;
  // A ray parallel to the ground has no meeting point, and dividing by its zero slope must be
  // avoided.
  if (dy == 0.0f || !std::isfinite(dy)) return false;
  const float t = -r.origin().y / dy;
  if (!(t >= 0.0f) || !std::isfinite(t)) return false;  // behind the camera (or NaN)
  out = GetRayPlaneYIntersection(r);
  // A nearly level ray can still overflow x or z. `out` is already written by then, so callers may
  // use it only after true.
  return std::isfinite(out.x) && std::isfinite(out.z);
}

bool SpawnOutOfScreenController::SearchOnce() {
  if (!ViewCamera()) return false;
  const std::array<engine::Ray, 4> rays = GetScreenEdgeRays();
  std::array<engine::Vector3, 4> ground{};
  for (int i = 0; i < 4; ++i)
    if (!TryRayPlaneYIntersection(rays[static_cast<std::size_t>(i)], ground[static_cast<std::size_t>(i)]))
      return false;  // the view does not reach the ground on every side
  // A negative count becomes no attempts, and the upper bound limits the physics queries made in
  // one call.
  const int attempts = std::clamp(SpawnAttemptPositionCount, 0, 1000);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const int j = engine::Random::Range(0, 4);
    const engine::Vector3 a = ground[static_cast<std::size_t>(j)];
    const engine::Vector3 b = ground[static_cast<std::size_t>((j + 1) % 4)];
    const engine::Vector3 edge = b - a;
    // A quarter turn of the edge within the ground plane. The corner order makes it point away
    // from the view: a left edge running along (0, 0, 1) gives (-1, 0, 0).
    const engine::Vector3 normal = engine::Vector3(-edge.z, 0, edge.x).normalized();
    const float u = engine::Random::value();
    const engine::Vector3 p = a + edge * u + normal * SpawnCheckEdgeDistance;
    // Lifts the sphere so that its underside clears the plane by `SpawnCheckUpOffset`. With the
    // defaults the centre is at 0 + 0.1 + 0.4 = 0.5 and the lowest point at 0.1, so flat ground in
    // the same layer mask is not counted as an obstacle.
    const engine::Vector3 c(p.x, p.y + SpawnCheckUpOffset + SpawnCheckRadius, p.z);
    const int overlaps = engine::Physics::OverlapSphereNonAlloc(
        c, SpawnCheckRadius, std::span<engine::Collider*>(overlapBuffer_), SpawnCheckLayerMask,
        engine::QueryTriggerInteraction::Ignore);
    if (overlaps > 0) continue;
    engine::RaycastHit hit;
    // The reach is measured from the sphere's centre: from 0.5 with a length of 2, ground down to
    // y = -1.5 is accepted.
    if (!engine::Physics::Raycast(c, engine::Vector3::down(), hit, SpawnCheckGroundedOffset,
                                  SpawnCheckLayerMask, engine::QueryTriggerInteraction::Ignore))
      continue;
    // Listeners receive the raised sphere centre, not the point on the ground.
    OnSpawnPositionReady.Invoke(c);
    return true;
  }
  return false;
}

void SpawnOutOfScreenController::DrawEdges() {
  if (!ViewCamera()) return;
  const std::array<engine::Ray, 4> rays = GetScreenEdgeRays();
  std::array<engine::Vector3, 4> ground{};
  for (int i = 0; i < 4; ++i)
    if (!TryRayPlaneYIntersection(rays[static_cast<std::size_t>(i)], ground[static_cast<std::size_t>(i)]))
      return;
  engine::Gizmos::set_color(GizmoColor);
  for (std::size_t i = 0; i < 4; ++i) {
    engine::Gizmos::DrawLine(rays[i].origin(), ground[i]);
    engine::Gizmos::DrawLine(ground[i], ground[(i + 1) % 4]);
  }
}

// This hook and the selected one test the flag in opposite ways, so the outline is not drawn twice
// for a selected object.
void SpawnOutOfScreenController::OnDrawGizmos() {
  if (AlwaysDrawGizmos) DrawEdges();
}

void SpawnOutOfScreenController::OnDrawGizmosSelected() {
  if (!AlwaysDrawGizmos) DrawEdges();
}

ENGINE_REGISTER_TYPE(SpawnOutOfScreenController) {
  using C = SpawnOutOfScreenController;
  type.Base<engine::Behaviour>();
  type.Field("Camera", &C::Camera);
  type.Field("AlwaysDrawGizmos", &C::AlwaysDrawGizmos);
  type.Field("GizmoColor", &C::GizmoColor);
  type.Field("SpawnAttemptPositionCount", &C::SpawnAttemptPositionCount);
  type.Field("SpawnDelayTime", &C::SpawnDelayTime);
  type.Field("CanSpawn", &C::CanSpawn);
  type.Field("SpawnCheckLayerMask", &C::SpawnCheckLayerMask);
  type.Field("SpawnCheckRadius", &C::SpawnCheckRadius);
  type.Field("SpawnCheckUpOffset", &C::SpawnCheckUpOffset);
  type.Field("SpawnCheckGroundedOffset", &C::SpawnCheckGroundedOffset);
  type.Field("SpawnCheckEdgeDistance", &C::SpawnCheckEdgeDistance);
  type.Method("StartSpawning", &C::StartSpawning);
  type.Method("StopSpawning", &C::StopSpawning);
}
