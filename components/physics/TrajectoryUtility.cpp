// The bouncing sphere path.
#include "components/physics/TrajectoryUtility.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

// Traces a falling sphere step by step and returns the position after each step. The state carried
// between steps is the last point and v, a displacement per step rather than a velocity; a bounce
// replaces both the point and v, so later steps continue from the reflected motion.
std::vector<engine::Vector3> TrajectoryUtility::GetTrajectoryPath(
    engine::Vector3 startPosition, engine::Vector3 direction, float sphereRadius, float speed,
    float bounceFactor, float deltaTime, int numberOfTimeSteps, const std::string& objectToBounceOfTag,
    int layerMask) {
  std::vector<engine::Vector3> path;
  if (numberOfTimeSteps <= 0) return path;
  if (numberOfTimeSteps > kMaxTimeSteps) {
    engine::Log::Warning("TrajectoryUtility - " + std::to_string(numberOfTimeSteps) + " steps asked, " +
                         std::to_string(kMaxTimeSteps) + " sampled");
    numberOfTimeSteps = kMaxTimeSteps;
  }
  path.reserve(static_cast<std::size_t>(numberOfTimeSteps));
  // Scaled by deltaTime twice because v is already a distance per step: at 0.02 s and −9.81 each
  // step adds −0.003924 to v.y, while a speed of 10 contributes 0.2.
  const engine::Vector3 a = engine::Physics::gravity() * deltaTime * deltaTime;
  engine::Vector3 v = direction * speed * deltaTime;
  engine::Vector3 p = startPosition;
  std::array<engine::Collider*, 1> overlap{};  // one buffer for every step
  for (int i = 0; i < numberOfTimeSteps; ++i) {
    v = v + a;
    engine::Vector3 next = p + v;
    if (engine::Physics::OverlapSphereNonAlloc(next, sphereRadius, overlap, layerMask) > 0 && overlap[0] &&
        overlap[0]->gameObject()->CompareTag(objectToBounceOfTag)) {
      const engine::Vector3 d = next - p;
      engine::RaycastHit hit;
      if (engine::Physics::SphereCast(p, 0.5f, d, hit, 1.0f)) {
        const engine::Vector3 r = engine::Vector3::Reflect(d, hit.normal());
        // Reflection keeps the length, which bounceFactor then scales: d = (0.1, −0.1, 0) on a
        // floor with factor 0.5 gives (0.05, 0.05, 0), plus one step of gravity.
        v = r.normalized() * d.magnitude() * bounceFactor + a;
        next = hit.point() + v;
      }
    }
    path.push_back(next);
    p = next;
  }
  return path;
}
