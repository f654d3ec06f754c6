// Queries over every navigation mesh added to the runtime: adding and removing data, the nearest
// point on a mesh, and paths as corner lists.
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshData;

/// How far a path gets (stored numbers).
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// A path: its status and the corners from start to end, both on the mesh.
class NavMeshPath {
 public:
  /// Complete when it ends at the target, partial when it ends at the reachable point nearest to it.
  NavMeshPathStatus status() const { return status_; }
  /// The corners, start first (empty for an invalid path).
  const std::vector<Vector3>& corners() const { return corners_; }
  /// Copies up to `size` corners into `out`; returns how many.
  int GetCornersNonAlloc(Vector3* out, int size) const;
  /// Makes the path invalid and empty.
  void ClearCorners();
  /// Length along the corners.
  float Length() const;

 private:
  friend class NavService;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

/// Where a query met a mesh.
struct NavMeshHit {
  /// The point on the mesh.
  Vector3 position;
  /// Up for a found point.
  Vector3 normal;
  /// Distance from the query point.
  float distance = 0;
  /// Area bit of the polygon found.
  int mask = 0;
  /// True when something was found.
  bool hit = false;
};

/// A handle on data added with `NavMesh::AddNavMeshData`; 0 is no instance.
struct NavMeshDataInstance {
  int id = 0;
  /// True while the data is in the runtime.
  bool valid() const;
  /// Takes the data out again (the same as `NavMesh::RemoveNavMeshData`).
  void Remove();
  friend bool operator==(NavMeshDataInstance a, NavMeshDataInstance b) { return a.id == b.id; }
};

/// The navigation queries of the current runtime.
class NavMesh {
 public:
  /// Every area.
  static constexpr int AllAreas = -1;

  /// Adds baked data at its baked pose. The blob is checked first: a missing, unreadable or damaged one
  /// gives one error naming the file and no instance.
  static NavMeshDataInstance AddNavMeshData(NavMeshData* data);
  /// The same at another pose.
  static NavMeshDataInstance AddNavMeshData(NavMeshData* data, Vector3 position, Quaternion rotation);
  /// Takes the data out; agents on it lose their path and stay off any mesh until warped back.
  static void RemoveNavMeshData(NavMeshDataInstance instance);
  static void RemoveAllNavMeshData();

  /// The nearest point on a mesh within `maxDistance` (infinity searches all data) on polygons whose area is
  /// in `areaMask`; false when there is none.
  static bool SamplePosition(Vector3 sourcePosition, float maxDistance, int areaMask, NavMeshHit& hit);
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return SamplePosition(sourcePosition, maxDistance, areaMask, hit);
  }
  /// The path from `sourcePosition` (which must lie on a mesh) to `targetPosition` on the mesh under the
  /// source; an unreachable target gives a partial path to the nearest reachable point. False (and an
  /// invalid path) when the source is off every mesh.
  static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
};

}  // namespace engine
