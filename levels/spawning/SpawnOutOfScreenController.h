// Finds free ground just outside the camera's view, on a timer, and reports each spot found.
#pragma once

#include <array>

#include "core/events/SafeEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Routine.h"

/// Every `SpawnDelayTime` (while `CanSpawn`) tries a few points just beyond a random screen edge on
/// the ground plane y = 0; a point with no overlap and ground below it is raised.
class SpawnOutOfScreenController : public engine::Behaviour {
 public:
  /// The view; the main camera when empty (looked up once and kept).
  engine::Ref<engine::Camera> Camera;
  bool AlwaysDrawGizmos = true;
  engine::Color GizmoColor{1, 0, 0, 1};
  int SpawnAttemptPositionCount = 5;
  float SpawnDelayTime = 0.5f;
  /// Pauses the searches without stopping the routine.
  bool CanSpawn = true;
  int SpawnCheckLayerMask = engine::Physics::AllLayers;
  float SpawnCheckRadius = 0.4f;
  float SpawnCheckUpOffset = 0.1f;
  float SpawnCheckGroundedOffset = 2.0f;
  float SpawnCheckEdgeDistance = 0.5f;
  /// Raised with the check point of a successful search.
  SafeEvent<engine::Vector3> OnSpawnPositionReady;

  /// Starts the timed search routine "SpawnCRT".
  void StartSpawning();
  /// Stops it.
  void StopSpawning();
  /// Rays through the screen corners: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Ray, 4> GetScreenEdgeRays();
  /// Where `r` meets y = 0: origin − direction × (origin.y / direction.y).
  static engine::Vector3 GetRayPlaneYIntersection(const engine::Ray& r);
  /// As above, false when the ray does not meet y = 0 ahead of its origin.
  static bool TryRayPlaneYIntersection(const engine::Ray& r, engine::Vector3& out);
  /// One search of up to `SpawnAttemptPositionCount` attempts; true when a point was raised.
  bool SearchOnce();
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  engine::Camera* ViewCamera();
  engine::Routine SpawnCRT();
  void DrawEdges();
  bool lookedUp_ = false;
  std::array<engine::Collider*, 1> overlapBuffer_{};
};
