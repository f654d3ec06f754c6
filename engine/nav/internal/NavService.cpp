// Navigation instances on Detour meshes and crowds, the agents on them, and their step.
#include "engine/nav/internal/NavService.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Sizes both the crowd and Instance::slots, so a crowd index is also a valid slot index.
constexpr int kMaxAgents = 256;
// The crowd's corridors hold this many polygons; longer plans are cut there.
constexpr int kMaxCorridor = 256;
// Serves as the search node limit of a query and as the longest polygon path Plan accepts from it.
constexpr int kMaxPolys = 2048;
// Corners kept per path; the straight path search stops writing there.
constexpr int kMaxCorners = 256;
// An agent closer than this to its path's end has arrived even with a stopping distance of 0.
constexpr float kArrival = 0.05f;

void ToArray(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 FromArray(const float* v) { return {v[0], v[1], v[2]}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Settings as the crowd takes them. Values from data files and reflection skip the agent's setters, so
// anything that is not a number falls back to the default.
float Sized(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }
// Unlike Sized, a bad or negative value becomes 0, which Step reads as standing still or not
// turning.
float Rate(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// A polygon passes when its flags share at least one bit with the low 16 bits of the mask. A mask
// of -1 becomes 0xffff and admits every polygon that has a flag; a mask of 0 admits none.
dtQueryFilter MaskFilter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

}  // namespace

// One added mesh with its query and crowd. Detour works in the space the data was baked in, so
// points cross over through Local and World, and directions through the rotation alone.
struct NavService::Instance {
  int id = 0;
  std::string source;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Quaternion inverse = Quaternion::identity();
  float bmin[3] = {}, bmax[3] = {};
  float placement = 1.0f;  // half width of the box agents are placed within
  std::vector<Ref<NavMeshAgent>> slots = std::vector<Ref<NavMeshAgent>>(kMaxAgents);

  // The crowd and the query point into the mesh, so the mesh goes last. Detour's free functions
  // accept null, which lets Add drop a half-built instance on an early return.
  ~Instance() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  Vector3 Local(Vector3 w) const { return inverse * (w - position); }
  Vector3 World(Vector3 l) const { return position + rotation * l; }
  Vector3 WorldDir(Vector3 l) const { return rotation * l; }
  // Half extents from `local` that reach every polygon of the data.
  void Covering(const float* local, float* ext) const {
    // With a local value of 10 and bounds 0 to 4, the larger distance is 10 and the result 11, so
    // the box reaches down to -1 and covers the whole range.
    for (int i = 0; i < 3; ++i)
      ext[i] = std::max(std::fabs(local[i] - bmin[i]), std::fabs(local[i] - bmax[i])) + 1.0f;
  }
  // The polygon nearest to `localPoint` within the box of half extents `ext` around it. Detour walks every
  // tile cell the box covers, so the box is first cut to the data's bounds: a far point with a wide box
  // would otherwise loop over millions of empty cells.
  bool Nearest(Vector3 localPoint, const float* ext, const dtQueryFilter& filter, dtPolyRef& ref,
               float* nearest) const {
    ref = 0;
    float p[3], center[3], half[3];
    ToArray(localPoint, p);
    // With a point at 100, an extent of 200 and bounds 0 to 10, lo is -0.5 and hi is 10.5, which
    // gives a centre of 5 and a half size of 5.5. The half unit of slack keeps flat data from
    // getting a box without height.
    for (int i = 0; i < 3; ++i) {
      const float lo = std::max(p[i] - ext[i], bmin[i] - 0.5f), hi = std::min(p[i] + ext[i], bmax[i] + 0.5f);
      // Written as a negation so that a coordinate that is not a number fails here as well as a
      // box that misses the data.
      if (!(lo <= hi)) return false;
      center[i] = 0.5f * (lo + hi);
      half[i] = 0.5f * (hi - lo);
    }
    int count = 0;
    if (dtStatusFailed(query->queryPolygons(center, half, &filter, candidates.data(), &count,
                                            static_cast<int>(candidates.size()))))
      return false;
    // Squared distances in double: from far away, float would lose the sideways part that tells polygons
    // apart.
    double best = std::numeric_limits<double>::infinity();
    bool over = false;  // some of Detour's paths write it unasked
    // Distances are measured from the original point, not from the centre of the cut box, so the
    // cut does not change which polygon wins. On a tie the first candidate stays, and `ref`
    // remains 0 when no closest point could be computed.
    for (int i = 0; i < count; ++i) {
      float closest[3] = {};
      if (dtStatusFailed(query->closestPointOnPoly(candidates[i], p, closest, &over))) continue;
      double d = 0;
      for (int k = 0; k < 3; ++k) d += (double(p[k]) - closest[k]) * (double(p[k]) - closest[k]);
      if (d < best) {
        best = d;
        ref = candidates[i];
        dtVcopy(nearest, closest);
      }
    }
    return ref != 0;
  }
  // Room for every polygon of the data, so a query box over all of it misses none.
  mutable std::vector<dtPolyRef> candidates;
};

// A planned path in an instance's space: the polygons and the corners.
struct NavService::Route {
  std::vector<dtPolyRef> polys;
  std::vector<float> corners;  // xyz per corner
  // The point the route really leads to, which may lie short of the requested target.
  float end[3] = {};
  bool partial = false;
};

NavService::NavService() {
  Runtime::Current().AddStageHook(
      FrameStage::Navigation, [this] { Step(Time::deltaTime()); }, 0);
}

NavService::~NavService() = default;

NavService& NavService::Get() { return Runtime::Current().Service<NavService>(); }

// Gives null when there is no current runtime, where Get() would go through Runtime::Current().
NavService* NavService::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindService<NavService>() : nullptr;
}

// Returns the new instance's id, or 0 on failure; agents use the same 0 for being on no instance.
// The blob and the pose are checked before anything is allocated, and waiting agents are placed
// only once the instance is complete and listed.
int NavService::Add(NavMeshData* data, Vector3 position, Quaternion rotation) {
  if (!data) {
    Log::Error("NavMesh.AddNavMeshData: no data given");
    return 0;
  }
  const std::vector<std::uint8_t>* blob = nullptr;
  std::string why;
  if (!data->Blob(blob, why)) {
    Log::Error(why, data);
    return 0;
  }
  // Detour follows the counts in a tile's header as they stand, so the blob has to pass this check
  // before init sees it.
  if (!CheckNavMeshBlob(blob->data(), blob->size(), why)) {
    Log::Error("navigation data " + data->SourceName() + " refused: " + why, data);
    return 0;
  }
  // One infinite or undefined component makes the whole sum non-finite, even when two infinities
  // of opposite sign meet, so a single test covers all four.
  if (!Finite(position) || !std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) {
    Log::Error("navigation data " + data->SourceName() + " refused: its pose is not finite", data);
    return 0;
  }
  auto in = std::make_unique<Instance>();
  // Detour keeps and frees the copy; it must come from its allocator.
  auto* bytes = static_cast<unsigned char*>(dtAlloc(blob->size(), DT_ALLOC_PERM));
  std::copy(blob->begin(), blob->end(), bytes);
  in->mesh = dtAllocNavMesh();
  in->query = dtAllocNavMeshQuery();
  in->crowd = dtAllocCrowd();
  // The crowd derives its proximity grid and its own search box from this largest agent radius. A
  // baked radius of 0.5 gives 2, and a radius of 1 gives 4.
  const float radius = std::max(2.0f, data->settings().agentRadius * 4.0f);
  // The mesh takes over the bytes only when init succeeds. On failure they are still ours: the
  // mesh is freed and its pointer cleared, so the destructor does not free it twice, and then the
  // bytes are freed here.
  if (!in->mesh || dtStatusFailed(in->mesh->init(bytes, static_cast<int>(blob->size()), DT_TILE_FREE_DATA))) {
    if (in->mesh) dtFreeNavMesh(in->mesh);
    in->mesh = nullptr;
    dtFree(bytes);
    Log::Error("navigation data " + data->SourceName() + " refused by the navigation library", data);
    return 0;
  }
  // From here on the mesh owns the bytes, so the early return needs no cleanup beyond the
  // instance's destructor.
  if (!in->query || dtStatusFailed(in->query->init(in->mesh, kMaxPolys)) || !in->crowd ||
      !in->crowd->init(kMaxAgents, radius, in->mesh)) {
    Log::Error("navigation data " + data->SourceName() + ": out of memory for its queries", data);
    return 0;
  }
  // Starts from the crowd's own values and changes four of them. Slot 0 is the one PushParameters
  // selects for the agents.
  dtObstacleAvoidanceParams avoid = *in->crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  in->crowd->setObstacleAvoidanceParams(0, &avoid);
  // Filter slots have the same meaning in every crowd, so a new crowd must receive the masks
  // registered before it existed.
  for (int i = 0; i < static_cast<int>(filterMasks_.size()); ++i)
    *in->crowd->getEditableFilter(i) = MaskFilter(filterMasks_[i]);

  // The blob holds a single tile, found at index 0. The const cast selects Detour's public getTile
  // overload.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(in->mesh)->getTile(0);
  dtVcopy(in->bmin, tile->header->bmin);
  dtVcopy(in->bmax, tile->header->bmax);
  in->candidates.resize(tile->header->polyCount);
  // A baked radius of 0.5 gives a half width of 1, and a radius of 0.75 gives 1.5.
  in->placement = std::max(1.0f, data->settings().agentRadius * 2.0f);
  in->position = position;
  // A unit rotation keeps lengths, so distances measured in the instance's space can be compared
  // with world distances.
  in->rotation = Quaternion::Normalize(rotation);
  in->inverse = Quaternion::Inverse(in->rotation);
  in->source = data->SourceName();
  in->id = nextId_++;
  const int id = in->id;
  instances_.emplace(id, std::move(in));

  // Agents that were waiting for data under them stand on it now.
  for (const Ref<NavMeshAgent>& ref : std::vector<Ref<NavMeshAgent>>(agents_)) {
    // Remove leaves placedOnce_ set, so an agent that once stood on data and lost it is not picked
    // up here. Warp or a new Enable puts it back. The loop runs over a copy of the list.
    NavMeshAgent* a = ref.get();
    if (a && !a->placedOnce_ && a->instance_ == 0) Place(a, a->transform()->position());
  }
  return id;
}

// Unknown ids, 0 included, are ignored. The agents' crowd entries are not removed one by one,
// because the crowd itself goes with the instance.
void NavService::Remove(int id) {
  auto it = instances_.find(id);
  if (it == instances_.end()) return;
  // Agents on the data lose it before the data goes, so no polygon reference outlives it.
  for (Ref<NavMeshAgent>& ref : it->second->slots) {
    if (NavMeshAgent* a = ref.get()) {
      a->instance_ = 0;
      a->crowdIndex_ = -1;
      a->hasPath_ = false;
      a->arrived_ = false;
      a->halted_ = false;
      a->path_.ClearCorners();
    }
    ref = {};
  }
  instances_.erase(it);
}

void NavService::RemoveAll() {
  // Remove erases from instances_, so the ids are collected before the first removal.
  std::vector<int> ids;
  for (const auto& [id, in] : instances_) ids.push_back(id);
  for (int id : ids) Remove(id);
}

// Takes the nearest point over all instances. An infinite maxDistance searches the whole of each
// mesh; a negative or undefined distance finds nothing. On failure `hit` has an infinite distance.
bool NavService::Sample(Vector3 p, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit();
  hit.distance = Mathf::Infinity;
  if (!Finite(p) || std::isnan(maxDistance) || maxDistance < 0) return false;
  const dtQueryFilter filter = MaskFilter(areaMask);
  bool found = false;
  for (const auto& [id, in] : instances_) {
    const Vector3 local = in->Local(p);
    float lp[3], ext[3], nearest[3] = {};
    ToArray(local, lp);
    if (std::isinf(maxDistance))
      in->Covering(lp, ext);
    else
      ext[0] = ext[1] = ext[2] = maxDistance;
    dtPolyRef ref = 0;
    if (!in->Nearest(local, ext, filter, ref, nearest)) continue;
    const Vector3 world = in->World(FromArray(nearest));
    const float d = Vector3::Distance(world, p);
    // The search box reaches farther at its corners than along its axes. With a maxDistance of 1,
    // a point offset by 1 on each axis lies inside the box but about 1.73 away, and is dropped
    // here.
    if (d > maxDistance || d >= hit.distance) continue;
    unsigned short flags = 0;
    in->mesh->getPolyFlags(ref, &flags);
    hit.position = world;
    // This is the data's up axis turned into the world, not the slope of the polygon that was hit.
    hit.normal = in->WorldDir(Vector3::up());
    hit.distance = d;
    // Reports the polygon's own flags, not the mask that was asked for.
    hit.mask = flags;
    hit.hit = true;
    found = true;
  }
  if (!found) hit.distance = Mathf::Infinity;
  return found;
}

// `start` is in the instance's space and must lie on `startRef`, while `target` is in world space.
// The target is snapped to a polygon, the polygons are searched, and the corners are then pulled
// tight through them. When this returns false, `route` may be half filled and must not be used.
bool NavService::Plan(const Instance& in, dtPolyRef startRef, const float* start, Vector3 target,
                      int areaMask, Route& route) const {
  const dtQueryFilter filter = MaskFilter(areaMask);
  const Vector3 local = in.Local(target);
  // A finite but huge target can overflow on its way into local space, so the converted point is
  // tested.
  if (!Finite(local)) return false;
  // With a placement of 1, a target up to 1 sideways and 2 up or down from the mesh is snapped to
  // it, and the route can still count as complete.
  const float near[3] = {in.placement, 2.0f * in.placement, in.placement};
  dtPolyRef endRef = 0;
  float endPos[3] = {};
  route.partial = false;
  if (!in.Nearest(local, near, filter, endRef, endPos)) {
    // A target far from the data: head for the nearest point of it.
    float lp[3], ext[3];
    ToArray(local, lp);
    in.Covering(lp, ext);
    if (!in.Nearest(local, ext, filter, endRef, endPos)) return false;
    route.partial = true;
  }
  route.polys.resize(kMaxPolys);
  int n = 0;
  const dtStatus status =
      in.query->findPath(startRef, endRef, start, endPos, &filter, route.polys.data(), &n, kMaxPolys);
  if (dtStatusFailed(status) || n == 0) return false;
  route.polys.resize(n);
  // An unreachable end still succeeds in Detour, with a path to the polygon closest to it.
  // Comparing the last polygon also catches a path cut at kMaxPolys, which Detour reports as a
  // full buffer and not as partial.
  if (dtStatusDetail(status, DT_PARTIAL_RESULT) || route.polys.back() != endRef) {
    route.partial = true;
    // The reachable point nearest to the target.
    float closest[3] = {};
    bool over = false;
    if (dtStatusFailed(in.query->closestPointOnPoly(route.polys.back(), endPos, closest, &over)))
      return false;
    dtVcopy(endPos, closest);
  }
  dtVcopy(route.end, endPos);
  route.corners.resize(3 * kMaxCorners);
  int nc = 0;
  // Corners appear only where the path turns, plus its two ends, so the first corner is the start
  // itself.
  if (dtStatusFailed(in.query->findStraightPath(start, endPos, route.polys.data(), n, route.corners.data(),
                                                nullptr, nullptr, &nc, kMaxCorners, 0)) ||
      nc == 0)
    return false;
  route.corners.resize(3 * nc);
  return true;
}

// The path runs on one instance, the one whose surface lies nearest to `from`; it does not cross
// to another. `from` must be within the placement box of some data, whereas a distant `to` only
// makes the path partial.
bool NavService::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.ClearCorners();
  if (!Finite(from) || !Finite(to)) return false;
  const dtQueryFilter filter = MaskFilter(areaMask);
  const Instance* best = nullptr;
  dtPolyRef bestRef = 0;
  float bestPos[3] = {};
  float bestDistance = Mathf::Infinity;
  for (const auto& [id, in] : instances_) {
    const float ext[3] = {in->placement, 2.0f * in->placement, in->placement};
    dtPolyRef ref = 0;
    float nearest[3] = {};
    if (!in->Nearest(in->Local(from), ext, filter, ref, nearest)) continue;
    const float d = Vector3::Distance(in->World(FromArray(nearest)), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = in.get();
      bestRef = ref;
      dtVcopy(bestPos, nearest);
    }
  }
  if (!best) return false;
  Route route;
  if (!Plan(*best, bestRef, bestPos, to, areaMask, route)) return false;
  path.status_ = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  for (std::size_t i = 0; i + 2 < route.corners.size(); i += 3)
    path.corners_.push_back(best->World(FromArray(&route.corners[i])));
  return true;
}

// Null covers a null agent, an agent on no data and an id whose instance has been removed.
NavService::Instance* NavService::InstanceOf(const NavMeshAgent* agent) const {
  if (!agent || agent->instance_ == 0) return nullptr;
  auto it = instances_.find(agent->instance_);
  return it == instances_.end() ? nullptr : it->second.get();
}

const dtCrowdAgent* NavService::CrowdAgent(const NavMeshAgent* agent) const {
  Instance* in = InstanceOf(agent);
  return in && agent->crowdIndex_ >= 0 ? in->crowd->getAgent(agent->crowdIndex_) : nullptr;
}

// Finds or registers the crowd filter for a mask. Slot numbers are shared by all crowds, so a new
// mask is written to every instance. Once the slots run out, slot 0 with the first registered mask
// is used for steering, while Plan still filters by the agent's own mask.
int NavService::FilterSlot(int areaMask) {
  for (int i = 0; i < static_cast<int>(filterMasks_.size()); ++i)
    if (filterMasks_[i] == areaMask) return i;
  if (static_cast<int>(filterMasks_.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
  filterMasks_.push_back(areaMask);
  const int slot = static_cast<int>(filterMasks_.size()) - 1;
  for (auto& [id, in] : instances_) *in->crowd->getEditableFilter(slot) = MaskFilter(areaMask);
  return slot;
}

// Runs at placement and again in each Step, so changed agent settings take effect without the
// agent being placed again. It needs instance_ and crowdIndex_ set and does nothing without them.
void NavService::PushParameters(NavMeshAgent* agent) {
  Instance* in = InstanceOf(agent);
  if (!in || agent->crowdIndex_ < 0) return;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof p);
  p.radius = Sized(agent->radius_, 0.5f);
  p.height = Sized(agent->height_, 2.0f);
  p.maxAcceleration = Rate(agent->acceleration_);
  // A speed of 0 halts the agent instead; the crowd's avoidance needs a positive top speed.
  p.maxSpeed = std::max(1e-3f, Rate(agent->speed_));
  // A radius of 0.5 looks for neighbours and walls within 6 and for shortcuts within 15.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = static_cast<unsigned char>(FilterSlot(agent->areaMask_));
  in->crowd->updateAgentParameters(agent->crowdIndex_, &p);
}

// Puts the agent on the instance whose surface is nearest to `position`. The new crowd entry is
// made before the old one is given up, so a failed call leaves the agent where it was, path
// included. Success drops the path, and a caller that wants to keep walking must call Follow
// again.
bool NavService::Place(NavMeshAgent* agent, Vector3 position) {
  if (!Finite(position)) return false;
  Instance* best = nullptr;
  float bestPos[3] = {};
  float bestDistance = Mathf::Infinity;
  const dtQueryFilter filter = MaskFilter(agent->areaMask_);
  for (auto& [id, in] : instances_) {
    const float ext[3] = {in->placement, std::max(Sized(agent->height_, 2.0f), 2.0f * in->placement),
                          in->placement};
    dtPolyRef ref = 0;
    float nearest[3] = {};
    if (!in->Nearest(in->Local(position), ext, filter, ref, nearest)) continue;
    const float d = Vector3::Distance(in->World(FromArray(nearest)), position);
    if (d < bestDistance) {
      bestDistance = d;
      best = in.get();
      dtVcopy(bestPos, nearest);
    }
  }
  if (!best) return false;
  // Just enough for the crowd to accept the agent. The full settings follow from PushParameters,
  // which can work only after instance_ and crowdIndex_ are written.
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof p);
  p.radius = Sized(agent->radius_, 0.5f);
  p.height = Sized(agent->height_, 2.0f);
  p.maxSpeed = 1e-3f;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  const int index = best->crowd->addAgent(bestPos, &p);
  if (index < 0) {
    Log::Warning("NavMeshAgent: the navigation data " + best->source + " holds no more agents", agent);
    return false;
  }
  // The crowd hands out an index even when its own search finds no ground under the point, so the
  // entry's state decides whether the agent really stands there.
  if (best->crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
    best->crowd->removeAgent(index);
    return false;
  }
  // Must come before the new values are written, because it uses the old instance and index and
  // then clears both.
  Unplace(agent);
  agent->instance_ = best->id;
  agent->crowdIndex_ = index;
  agent->placedOnce_ = true;
  agent->hasPath_ = false;
  agent->arrived_ = false;
  agent->halted_ = false;
  agent->path_.ClearCorners();
  best->slots[index] = Ref<NavMeshAgent>(agent);
  PushParameters(agent);
  agent->position_ = best->World(FromArray(bestPos));
  // Moving the object to the snapped point keeps Step from taking the difference for a move by
  // game code.
  if (agent->updatePosition_) agent->transform()->set_position(agent->position_);
  return true;
}

// Also works for an agent on no data, where it only resets the fields. placedOnce_ is left alone,
// so data added later does not draw the agent in.
void NavService::Unplace(NavMeshAgent* agent) {
  if (Instance* in = InstanceOf(agent)) {
    if (agent->crowdIndex_ >= 0) {
      in->crowd->removeAgent(agent->crowdIndex_);
      in->slots[agent->crowdIndex_] = {};
    }
  }
  agent->instance_ = 0;
  agent->crowdIndex_ = -1;
  agent->hasPath_ = false;
  agent->arrived_ = false;
  agent->halted_ = false;
  agent->path_.ClearCorners();
}

// Enabling an agent twice has no effect. When no data is under the agent yet, placedOnce_ stays
// false and Add places it later.
void NavService::Enable(NavMeshAgent* agent) {
  for (const auto& a : agents_)
    if (a.get() == agent) return;
  agents_.emplace_back(agent);
  agent->placedOnce_ = false;
  Place(agent, agent->transform()->position());
}

void NavService::Disable(NavMeshAgent* agent) {
  Unplace(agent);
  // Entries whose agent is gone are dropped along with this one.
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == agent; }),
                agents_.end());
}

// Plans as Follow does, from the agent's place in the crowd, but changes nothing on the agent.
bool NavService::AgentPath(const NavMeshAgent* agent, Vector3 target, NavMeshPath& path) const {
  path.ClearCorners();
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return false;
  const Instance& in = *InstanceOf(agent);
  Route route;
  if (!Plan(in, ag->corridor.getFirstPoly(), ag->npos, target, agent->areaMask_, route)) return false;
  path.status_ = route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  for (std::size_t i = 0; i + 2 < route.corners.size(); i += 3)
    path.corners_.push_back(in.World(FromArray(&route.corners[i])));
  return true;
}

// Plans from the agent's present place and makes its crowd entry walk that route. When planning
// fails, the present path is kept. `forced` supplies the status to report when an earlier path is
// resumed or handed in; null takes it from the new plan.
bool NavService::Follow(NavMeshAgent* agent, Vector3 target, NavMeshPathStatus* forced) {
  Instance* in = InstanceOf(agent);
  if (!in || agent->crowdIndex_ < 0) return false;
  dtCrowdAgent* ag = in->crowd->getEditableAgent(agent->crowdIndex_);
  Route route;
  if (!Plan(*in, ag->corridor.getFirstPoly(), ag->npos, target, agent->areaMask_, route)) return false;
  // A route of 300 polygons keeps its first 256, and its end moves to the nearest point on the
  // last one kept.
  if (route.polys.size() > static_cast<std::size_t>(kMaxCorridor)) {
    route.polys.resize(kMaxCorridor);
    float end[3] = {};
    bool over = false;
    if (dtStatusSucceed(in->query->closestPointOnPoly(route.polys.back(), route.end, end, &over)))
      dtVcopy(route.end, end);
  }
  // The crowd follows exactly this plan: it is planned now, not over the next frames.
  ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
  ag->corridor.setCorridor(route.end, route.polys.data(), static_cast<int>(route.polys.size()));
  // These fields mark the target as already resolved: a valid target, no queued search and no
  // replan asked for, so the next crowd update walks the corridor straight away.
  ag->targetRef = route.polys.back();
  dtVcopy(ag->targetPos, route.end);
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetReplan = false;
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplanTime = 0;
  ag->partial = route.partial;
  agent->path_.ClearCorners();
  agent->path_.status_ =
      forced ? *forced : (route.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
  for (std::size_t i = 0; i + 2 < route.corners.size(); i += 3)
    agent->path_.corners_.push_back(in->World(FromArray(&route.corners[i])));
  // Keeps the end of the route, not the requested target, so later replans aim at a point on the
  // mesh.
  agent->destination_ = in->World(FromArray(route.end));
  agent->hasPath_ = true;
  agent->arrived_ = false;
  agent->halted_ = false;
  return true;
}

bool NavService::SetDestination(NavMeshAgent* agent, Vector3 target) {
  if (!InstanceOf(agent)) {
    Log::Warning("NavMeshAgent.SetDestination: the agent is not on navigation data", agent);
    return false;
  }
  return Follow(agent, target, nullptr);
}

// Only the last corner is used: the way there is planned again from where the agent stands, and
// the given path's status is kept. The corners in between are not followed.
bool NavService::SetPath(NavMeshAgent* agent, const NavMeshPath& path) {
  if (!InstanceOf(agent) || path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty())
    return false;
  NavMeshPathStatus status = path.status();
  return Follow(agent, path.corners().back(), &status);
}

// A request for zero velocity takes the crowd entry out of target following. hasPath_ and
// destination_ stay, which is why walking on needs a new Follow and Remaining has to plan again.
void NavService::Halt(NavMeshAgent* agent) {
  Instance* in = InstanceOf(agent);
  if (!in || agent->crowdIndex_ < 0) return;
  const float zero[3] = {0, 0, 0};
  in->crowd->requestMoveVelocity(agent->crowdIndex_, zero);
  agent->halted_ = true;
}

void NavService::ResetPath(NavMeshAgent* agent) {
  if (Instance* in = InstanceOf(agent)) in->crowd->resetMoveTarget(agent->crowdIndex_);
  agent->hasPath_ = false;
  agent->arrived_ = false;
  agent->halted_ = false;
  agent->path_.ClearCorners();
}

// Measures along the corners, not straight to the end: a way 3 along one axis and then 4 along
// another gives 7. Without a path the result is 0. Lengths are taken in the instance's space,
// where they equal world lengths.
float NavService::Remaining(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag || !agent->hasPath_) return 0.0f;
  const Instance& in = *InstanceOf(agent);
  std::vector<float> corners(3 * kMaxCorners);
  int nc = 0;
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
    in.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                               ag->corridor.getPathCount(), corners.data(), nullptr, nullptr, &nc,
                               kMaxCorners, 0);
  } else {
    // Halted: the way left from here to the path's end, planned again.
    Route route;
    if (!Plan(in, ag->corridor.getFirstPoly(), ag->npos, agent->destination_, agent->areaMask_, route))
      return Vector3::Distance(agent->position_, agent->destination_);
    corners = route.corners;
    nc = static_cast<int>(corners.size() / 3);
  }
  float total = 0;
  Vector3 last = FromArray(ag->npos);
  for (int i = 0; i < nc; ++i) {
    const Vector3 c = FromArray(&corners[3 * i]);
    total += Vector3::Distance(last, c);
    last = c;
  }
  return total;
}

// `desired` selects the velocity the crowd wants before avoidance, otherwise the actual one.
// Velocities are rotated but not shifted by the instance's position.
Vector3 NavService::Velocity(const NavMeshAgent* agent, bool desired) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return Vector3::zero();
  return InstanceOf(agent)->WorldDir(FromArray(desired ? ag->dvel : ag->vel));
}

// Overwrites the actual velocity; the next crowd update steers on from it within the agent's
// acceleration limit.
void NavService::SetVelocity(NavMeshAgent* agent, Vector3 velocity) {
  Instance* in = InstanceOf(agent);
  if (!in || agent->crowdIndex_ < 0 || !Finite(velocity)) return;
  dtCrowdAgent* ag = in->crowd->getEditableAgent(agent->crowdIndex_);
  ToArray(in->inverse * velocity, ag->vel);
}

// The first corner ahead as of the last crowd update, or the agent's own position when there is
// none.
Vector3 NavService::SteeringTarget(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag || !agent->hasPath_ || ag->ncorners == 0) return agent->position_;
  return InstanceOf(agent)->World(FromArray(ag->cornerVerts));
}

// Refuses inactive or disabled agents. A successful warp drops the path, as Place does.
bool NavService::Warp(NavMeshAgent* agent, Vector3 position) {
  if (!agent->isActiveAndEnabled()) return false;
  return Place(agent, position);
}

// For each instance, moves made by game code and changed settings go into the crowd first, then
// stops and restarts, then the crowd update, and last the results go back to the objects. Arrival
// is judged on the new positions.
void NavService::Step(float dt) {
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                agents_.end());
  // A time scale of 0 holds every agent where it is.
  if (!(dt > 0)) return;
  for (auto& [id, in] : instances_) {
    bool any = false;
    for (int i = 0; i < kMaxAgents; ++i) {
      NavMeshAgent* a = in->slots[i].get();
      if (!a) {
        // An agent gone without leaving (its object torn down with the runtime's scenes) leaves its slot.
        if (in->crowd->getAgent(i)->active) in->crowd->removeAgent(i);
        continue;
      }
      // The limit is on the squared distance, so a shift of more than 0.001 counts as a move.
      // Agents that do not drive their transform are exempt, since their object may stand
      // elsewhere.
      if (a->updatePosition_ && Vector3::SqrMagnitude(a->transform()->position() - a->position_) > 1e-6f) {
        // Game code moved the object: the agent stands where it was put, on the same way to the same end.
        const bool had = a->hasPath_;
        const Vector3 end = a->destination_;
        const NavMeshPathStatus status = a->path_.status();
        if (!Place(a, a->transform()->position())) {
          Unplace(a);
          continue;
        }
        NavMeshPathStatus keep = status;
        if (had) Follow(a, end, &keep);
        // Place may have chosen another instance, whose own slots then take care of the agent.
        if (InstanceOf(a) != in.get()) continue;
      }
      any = true;
      PushParameters(a);
      // Any one of these keeps the agent standing: stopped, no usable speed, arrived, or no path.
      // halted_ makes sure the halt is requested once and not in every step.
      const bool hold = a->isStopped_ || Rate(a->speed_) == 0 || a->arrived_ || !a->hasPath_;
      if (hold && !a->halted_ && a->hasPath_) Halt(a);
      if (!hold && a->halted_) {
        // Walking on after a stop: plan again from here to the same end.
        NavMeshPathStatus status = a->path_.status();
        if (!Follow(a, a->destination_, &status)) a->halted_ = false;
      }
    }
    // An instance without agents skips the crowd update and the write-back.
    if (!any) continue;
    in->crowd->update(dt, nullptr);
    for (const Ref<NavMeshAgent>& ref : in->slots) {
      NavMeshAgent* a = ref.get();
      if (!a) continue;
      const dtCrowdAgent* ag = in->crowd->getAgent(a->crowdIndex_);
      a->position_ = in->World(FromArray(ag->npos));
      Transform* t = a->transform();
      if (a->updatePosition_) t->set_position(a->position_);
      const Vector3 v = in->WorldDir(FromArray(ag->vel));
      // Only the horizontal part sets the facing, so slopes do not tilt the object. Below a speed
      // of 0.01 the direction is too vague to turn by. A turn rate of 120 with a step of 0.02
      // allows 2.4 per step.
      const Vector3 flat(v.x, 0, v.z);
      const float turn = Rate(a->angularSpeed_);
      if (a->updateRotation_ && flat.sqrMagnitude() > 1e-4f && turn > 0)
        t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), turn * dt));
      if (a->hasPath_ && !a->arrived_ && !a->halted_ &&
          Remaining(a) <= std::max(kArrival, Rate(a->stoppingDistance_))) {
        // Keeps `hold` true in later steps, so the agent stays put with hasPath_ still set until
        // Follow, ResetPath or a new placement clears the mark.
        a->arrived_ = true;
        Halt(a);
      }
    }
  }
}

}  // namespace engine
