// Navigation entities against bare agents: one frame of 50 walkers sent between random spots on a
// baked plane, through NavMeshEntityController and directly through NavMeshAgent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"
#include "components/navigation/NavMeshEntityController.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
// The first 50 spots are starting points and the next 50 are first destinations, read without
// wrapping, so kSpots must be at least twice this number.
constexpr int kWalkers = 50;
constexpr int kSpots = 400;

// A 40 × 40 plane with a few obstacles, baked once, and random reachable spots on it.
struct World {
  // Declared first, so the runtime exists before the constructor body creates any object and is
  // destroyed after the other members.
  engine::Runtime rt;
  std::vector<engine::Vector3> spots;
  // BM_NavAgentWalk writes this and BM_NavEntityWalk reads it. It stays 0 when the bare benchmark
  // has not run, for example under a filter, and the ratio is then left out.
  double agentFrameNs = 0;  // the bare agents' mean frame, the baseline of the entity figure

  World() {
    engine::Log::SetStderrEnabled(false);
    engine::GameObject* root = engine::GameObject::Create("Plane");
    auto* ground = root->AddComponent<engine::BoxCollider>();
    ground->set_size({40, 0.2f, 40});
    // Half the 0.2 thickness is 0.1, so a centre at -0.1 puts the walkable top exactly at y = 0,
    // the height of the sampled points below.
    ground->set_center({0, -0.1f, 0});
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* box = engine::GameObject::Create("Obstacle");
      box->transform()->SetParent(root->transform());
      // Two rows of three: i = 4 gives x = -12 + 8 * 1 = -4 and z = 6. A centre at y = 1 with
      // height 2 stands each box on the plane.
      box->transform()->set_position({-12.0f + 8.0f * (i % 3), 1, i < 3 ? -6.0f : 6.0f});
      box->AddComponent<engine::BoxCollider>()->set_size({3, 2, 5});
    }
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.2f;
    std::vector<std::uint8_t> blob;
    std::string error;
    if (!engine::NavMeshBuilder::Bake(engine::NavMeshBuilder::Collect(root, false), settings, blob, error))
      std::fprintf(stderr, "bench navigation_agents: bake failed: %s\n", error.c_str());
    // The colliders are needed only as bake input. The obstacles are children of the root, so this
    // removes them too, and the frames run on the baked data alone.
    engine::DestroyImmediate(root);
    auto* data = engine::CreateAsset<engine::NavMeshData>("Plane");
    data->SetBlob(blob);
    if (!engine::NavMesh::AddNavMeshData(data).valid())
      std::fprintf(stderr, "bench navigation_agents: the bake was refused\n");
    // A fixed seed makes the spots, and so the routes, repeat from one run to the next.
    engine::Random::InitState(11);
    while (static_cast<int>(spots.size()) < kSpots) {
      engine::NavMeshHit hit;
      const engine::Vector3 p(engine::Random::Range(-19.0f, 19.0f), 0, engine::Random::Range(-19.0f, 19.0f));
      // A point with no mesh within 0.5 is dropped and another is drawn. The position found on the
      // mesh is stored, not the drawn point.
      if (engine::NavMesh::SamplePosition(p, 0.5f, engine::NavMesh::AllAreas, hit))
        spots.push_back(hit.position);
    }
  }
};

// The static is built on the first call and then shared, so the bake is paid once, outside the
// timed frames, and both benchmarks walk the same spots.
World& TheWorld() {
  static World w;
  return w;
}

engine::NavMeshAgent* MakeAgent(const World& w, int i) {
  engine::GameObject* go = engine::GameObject::Create("Walker");
  go->transform()->set_position(w.spots[static_cast<std::size_t>(i)]);
  return go->AddComponent<engine::NavMeshAgent>();
}

// Mean time of one frame; `resend` sends arrived walkers on to the next spot.
template <class Resend>
double RunFrames(benchmark::State& state, World& w, Resend resend) {
  // Each frame is timed once and used twice: the sum gives the returned mean, and SetIterationTime
  // gives the library its manual time.
  double ns = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.rt.Step(1.0f / 60.0f);
    const auto t1 = Clock::now();
    ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // Runs after the second clock reading, so the cost of issuing new destinations is not counted
    // in the frame.
    resend();
  }
  return state.iterations() > 0 ? ns / static_cast<double>(state.iterations()) : 0.0;
}

void BM_NavAgentWalk(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < kWalkers; ++i) {
    agents.push_back(MakeAgent(w, i));
    agents.back()->set_stoppingDistance(0.5f);
    agents.back()->SetDestination(w.spots[static_cast<std::size_t>(kWalkers + i)]);
  }
  // Spots 0 to 99 are already used as starts and first targets, so resending begins at 100 and
  // wraps from 399 back to 0.
  int next = 2 * kWalkers;
  // One untimed frame runs first, so start-up work done in it stays out of the mean.
  w.rt.Step(1.0f / 60.0f);
  w.agentFrameNs = RunFrames(state, w, [&] {
    for (engine::NavMeshAgent* a : agents)
      if (a->remainingDistance() <= 0.5f)
        a->SetDestination(w.spots[static_cast<std::size_t>(next++ % kSpots)]);
  });
  // The world outlives this function, so walkers left behind would still be stepped in the next
  // benchmark's frames.
  for (engine::NavMeshAgent* a : agents) engine::DestroyImmediate(a->gameObject());
}
BENCHMARK(BM_NavAgentWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_NavEntityWalk(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<NavMeshEntityController*> walkers;
  // Sized once and never resized. The listeners hold a reference to it, so it must outlive the
  // walkers, which are destroyed at the end of the function.
  std::vector<char> arrived(kWalkers, 0);
  for (int i = 0; i < kWalkers; ++i) {
    engine::NavMeshAgent* agent = MakeAgent(w, i);
    auto* c = agent->gameObject()->AddComponent<NavMeshEntityController>();
    c->_myNavMeshAgent = engine::Ref<engine::NavMeshAgent>(agent);
    c->_myTransform = engine::Ref<engine::Transform>(agent->transform());
    // The listener only raises a flag; the new destination is sent later from the resend step,
    // outside the timed frame.
    c->OnReachDestinationPosition.AddListener([&arrived, i] { arrived[static_cast<std::size_t>(i)] = 1; });
    c->SetDestinationPosition(w.spots[static_cast<std::size_t>(kWalkers + i)]);
    walkers.push_back(c);
  }
  int next = 2 * kWalkers;
  w.rt.Step(1.0f / 60.0f);
  const double ns = RunFrames(state, w, [&] {
    for (int i = 0; i < kWalkers; ++i) {
      if (!arrived[static_cast<std::size_t>(i)]) continue;
      // Cleared before the new destination is set, so an arrival reported during that call would
      // not be wiped out.
      arrived[static_cast<std::size_t>(i)] = 0;
      walkers[static_cast<std::size_t>(i)]->SetDestinationPosition(
          w.spots[static_cast<std::size_t>(next++ % kSpots)]);
    }
  });
  // Both means are in nanoseconds per frame: 30,000 against 24,000 gives 1.25, within the 1.5
  // goal.
  if (w.agentFrameNs > 0)
    bench::ReportRatio(state, "NavEntityWalk/NavAgentWalk", ns / w.agentFrameNs, bench::Goal::AtMost, 1.5);
  for (NavMeshEntityController* c : walkers) engine::DestroyImmediate(c->gameObject());
}
BENCHMARK(BM_NavEntityWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
