// The static navigation queries, paths and instance handles, answered by the runtime's service.
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/internal/NavService.h"

namespace engine {

// Passes the static navigation calls on to the NavService and implements small helpers for paths
// and instance handles. Adding data and running queries go through Get, while removal and validity
// checks use Find and do nothing, or report false, when it returns null. Handles refer to their
// data by id, which the service looks up.
int NavMeshPath::GetCornersNonAlloc(Vector3* out, int size) const {
  if (!out || size <= 0) return 0;
  const int n = std::min(size, static_cast<int>(corners_.size()));
  std::copy(corners_.begin(), corners_.begin() + n, out);
  return n;
}

void NavMeshPath::ClearCorners() {
  corners_.clear();
  // The status is reset together with the corners, so an emptied path does not still report
  // success.
  status_ = NavMeshPathStatus::PathInvalid;
}

float NavMeshPath::Length() const {
  float total = 0;
  // Starts at the second corner, so a path with no corners or just one has length 0.
  for (std::size_t i = 1; i < corners_.size(); ++i) total += Vector3::Distance(corners_[i - 1], corners_[i]);
  return total;
}

bool NavMeshDataInstance::valid() const {
  NavService* s = NavService::Find();
  // Id 0 stands for no instance, and s is tested before it is used.
  return id != 0 && s && s->Has(id);
}

void NavMeshDataInstance::Remove() { NavMesh::RemoveNavMeshData(*this); }

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData* data) {
  // Null data has no stored pose to read, so the origin and identity are passed on with it.
  if (!data) return AddNavMeshData(nullptr, Vector3::zero(), Quaternion::identity());
  return AddNavMeshData(data, data->position(), data->rotation());
}

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData* data, Vector3 position, Quaternion rotation) {
  return NavMeshDataInstance{NavService::Get().Add(data, position, rotation)};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  // The handle is a copy, so the caller's id is not cleared.
  if (NavService* s = NavService::Find()) s->Remove(instance.id);
}

void NavMesh::RemoveAllNavMeshData() {
  if (NavService* s = NavService::Find()) s->RemoveAll();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, float maxDistance, int areaMask, NavMeshHit& hit) {
  return NavService::Get().Sample(sourcePosition, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
  return NavService::Get().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace engine
