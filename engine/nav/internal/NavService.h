// The navigation state of one runtime: every added data instance with its Detour mesh, query
// and crowd, and the agents standing on them. Only the navigation layer's sources include this.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace engine {

/// Per-runtime navigation. Each instance keeps a mesh and a crowd of its own: agents avoid the agents
/// on their own data, and paths never leave the data they start on.
class NavService : public RuntimeService {
 public:
  NavService();
  ~NavService() override;
  /// The service of the current runtime, made on first use.
  static NavService& Get();
  /// The service when it exists.
  static NavService* Find();

  /// Checks and adds data at a pose; the instance id, or 0 after one error naming the source.
  int Add(NavMeshData* data, Vector3 position, Quaternion rotation);
  /// Takes an instance out; its agents lose their path and their place on data.
  void Remove(int id);
  /// Takes every instance out.
  void RemoveAll();
  /// True while the instance is in.
  bool Has(int id) const { return instances_.count(id) != 0; }
  /// The nearest point on any instance (see `NavMesh::SamplePosition`).
  bool Sample(Vector3 p, float maxDistance, int areaMask, NavMeshHit& hit) const;
  /// A path on the instance under `from` (see `NavMesh::CalculatePath`).
  bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;

  /// An agent joins (placed on the nearest data, or waiting for some) or leaves.
  void Enable(NavMeshAgent* agent);
  void Disable(NavMeshAgent* agent);
  /// The agent's requests, as `NavMeshAgent` documents them.
  bool SetDestination(NavMeshAgent* agent, Vector3 target);
  bool AgentPath(const NavMeshAgent* agent, Vector3 target, NavMeshPath& path) const;
  bool SetPath(NavMeshAgent* agent, const NavMeshPath& path);
  void ResetPath(NavMeshAgent* agent);
  float Remaining(const NavMeshAgent* agent) const;
  Vector3 Velocity(const NavMeshAgent* agent, bool desired) const;
  void SetVelocity(NavMeshAgent* agent, Vector3 velocity);
  Vector3 SteeringTarget(const NavMeshAgent* agent) const;
  bool Warp(NavMeshAgent* agent, Vector3 position);
  /// Sends the agent's sizes and speeds to its crowd.
  void PushParameters(NavMeshAgent* agent);
  /// Moves every agent by `dt` scaled seconds (the navigation stage calls it).
  void Step(float dt);

 private:
  struct Instance;
  struct Route;
  Instance* InstanceOf(const NavMeshAgent* agent) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent* agent) const;
  bool Place(NavMeshAgent* agent, Vector3 position);
  void Unplace(NavMeshAgent* agent);
  bool Plan(const Instance& in, dtPolyRef startRef, const float* startLocal, Vector3 target, int areaMask,
            Route& route) const;
  bool Follow(NavMeshAgent* agent, Vector3 target, NavMeshPathStatus* forced);
  void Halt(NavMeshAgent* agent);
  int FilterSlot(int areaMask);

  std::map<int, std::unique_ptr<Instance>> instances_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<int> filterMasks_;
  int nextId_ = 1;
};

}  // namespace engine
