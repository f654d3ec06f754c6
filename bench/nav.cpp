// Navigation: 1,000 path queries through the engine against Detour's own findPath and
// findStraightPath on the same mesh and queries, and one crowd step of 100 agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSummary.h"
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
// Each crowd agent takes its start and first goal from the query with its own index, so kAgents
// must not exceed kQueries.
constexpr int kQueries = 1000;
constexpr int kAgents = 100;

// A 40 × 40 plane with ten box obstacles, baked once in the runtime, and query pairs on it.
struct World {
  engine::Runtime rt;
  std::vector<std::uint8_t> blob;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> queries;

  // The order matters: the colliders are collected and baked, the source objects are destroyed,
  // the baked data is added, and only then can query points be sampled on it.
  World() {
    engine::Log::SetStderrEnabled(false);
    engine::GameObject* root = engine::GameObject::Create("Plane");
    auto* ground = root->AddComponent<engine::BoxCollider>();
    // A thickness of 0.2 centred at -0.1 puts the walkable top at y = 0, the height at which the
    // query spots are drawn.
    ground->set_size({40, 0.2f, 40});
    ground->set_center({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) {
      engine::GameObject* box = engine::GameObject::Create("Obstacle");
      box->transform()->SetParent(root->transform());
      // Five columns seven units apart in two rows. For i = 7 the column is 2, so x = -15 + 14 =
      // -1, and the row is z = 6.
      box->transform()->set_position({-15.0f + 7.0f * (i % 5), 1, i < 5 ? -6.0f : 6.0f});
      box->AddComponent<engine::BoxCollider>()->set_size({3, 2, 5});
    }
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 0.2f;
    std::string error;
    if (!engine::NavMeshBuilder::Bake(engine::NavMeshBuilder::Collect(root, false), settings, blob, error))
      std::fprintf(stderr, "bench nav: bake failed: %s\n", error.c_str());
    // The boxes serve only as input to the bake; by now the result is in `blob`.
    engine::DestroyImmediate(root);
    auto* data = engine::CreateAsset<engine::NavMeshData>("Plane");
    data->SetBlob(blob);
    if (!engine::NavMesh::AddNavMeshData(data).valid())
      std::fprintf(stderr, "bench nav: the bake was refused\n");
    // The fixed seed makes the spots, and so the query set, repeat from run to run.
    engine::Random::InitState(7);
    // Counts accepted pairs, not attempts. A pair is dropped if either spot has no mesh within
    // 1.0, as in the middle of an obstacle, whose nearest side is 1.5 away. The stored ends are
    // the sampled positions on the mesh, not the raw spots.
    while (static_cast<int>(queries.size()) < kQueries) {
      engine::NavMeshHit a, b;
      if (engine::NavMesh::SamplePosition(Spot(), 1.0f, engine::NavMesh::AllAreas, a) &&
          engine::NavMesh::SamplePosition(Spot(), 1.0f, engine::NavMesh::AllAreas, b))
        queries.emplace_back(a.position, b.position);
    }
  }
  // The range stays one unit inside the plane's edges at 20. The braces fix the order of the
  // draws, x before z, so the sequence from the seed does not depend on the compiler.
  static engine::Vector3 Spot() {
    return {engine::Random::Range(-19.0f, 19.0f), 0, engine::Random::Range(-19.0f, 19.0f)};
  }
};

// Built on the first call and shared by the benchmarks here, so the bake happens once and outside
// their timed spans. A benchmark that adds objects to it has to remove them again.
World& TheWorld() {
  static World world;
  return world;
}

// Detour used directly on its own copy of the same blob, with buffers made once.
struct Direct {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(2048);
  std::vector<float> corners = std::vector<float>(3 * 256);
  explicit Direct(const std::vector<std::uint8_t>& blob) {
    // DT_TILE_FREE_DATA hands this buffer to the mesh, which frees it with Detour's own allocator.
    // It must therefore come from dtAlloc and be a separate copy, not the vector's storage.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(blob.size(), DT_ALLOC_PERM));
    std::memcpy(bytes, blob.data(), blob.size());
    mesh->init(bytes, static_cast<int>(blob.size()), DT_TILE_FREE_DATA);
    query->init(mesh, 2048);
  }
  ~Direct() {
    // The query keeps a pointer to the mesh, so it is released first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // Returns the number of corners on the path. Each end is matched to the nearest polygon within
  // half extents of 1, 2 and 1; if none is found its reference stays 0, findPath fails with no
  // polygons, and the result is 0 corners.
  int Path(engine::Vector3 from, engine::Vector3 to) {
    const float ext[3] = {1, 2, 1};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    float sa[3], sb[3];
    dtPolyRef ra = 0, rb = 0;
    query->findNearestPoly(a, ext, &filter, &ra, sa);
    query->findNearestPoly(b, ext, &filter, &rb, sb);
    int n = 0, nc = 0;
    // The limits 2048 and 256 must match the sizes of `polys` and `corners`, the latter with three
    // floats per corner. Detour cuts a longer path short at the limit.
    query->findPath(ra, rb, sa, sb, &filter, polys.data(), &n, 2048);
    query->findStraightPath(sa, sb, polys.data(), n, corners.data(), nullptr, nullptr, &nc, 256, 0);
    return nc;
  }
};

void BM_NavDetourDirect(benchmark::State& state) {
  World& w = TheWorld();
  Direct direct(w.blob);
  double ns = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    int corners = 0;
    for (const auto& [from, to] : w.queries) corners += direct.Path(from, to);
    benchmark::DoNotOptimize(corners);
    ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  // Nanoseconds over all iterations are divided by iterations, queries and 1e3: 5,000,000 ns for
  // one iteration of 1,000 queries is 5 us per query.
  state.counters["us_per_query"] = ns / static_cast<double>(state.iterations()) / kQueries / 1e3;
}
BENCHMARK(BM_NavDetourDirect)->Unit(benchmark::kMillisecond);

// The engine's query and Detour's alternated in each iteration, so both see the same machine; the figure
// is the engine's time over Detour's.
void BM_NavCalculatePath(benchmark::State& state) {
  World& w = TheWorld();
  Direct direct(w.blob);
  // One path object is reused for all the queries, as the direct side reuses its buffers.
  engine::NavMeshPath path;
  double engineNs = 0, directNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::size_t corners = 0;
    for (const auto& [from, to] : w.queries) {
      engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
      // Reading the corners is part of the engine's timed span, and the sum gives both sides'
      // results a use.
      corners += path.corners().size();
    }
    const auto t1 = Clock::now();
    for (const auto& [from, to] : w.queries) corners += direct.Path(from, to);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(corners);
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    directNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us_per_query"] = engineNs / n / kQueries / 1e3;
  state.counters["detour_us_per_query"] = directNs / n / kQueries / 1e3;
  bench::ReportRatio(state, "NavCalculatePath/NavDetourDirect", directNs > 0 ? engineNs / directNs : 0,
                     bench::Goal::AtMost, 1.3);
}
BENCHMARK(BM_NavCalculatePath)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame with 100 agents walking between random spots (each sent on again when it arrives).
void BM_NavCrowdStep(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Agent");
    // Agent i starts at the first point of query i and heads for the second.
    go->transform()->set_position(w.queries[i].first);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetDestination(w.queries[i].second);
    agents.push_back(agent);
  }
  // Later goals start with the first query no agent has used and wrap round: 100, 101, up to 999,
  // then 0 again. Only the second point of each pair is used.
  int next = kAgents;
  // One untimed step first, so the work of the agents' first frame stays out of the figures.
  w.rt.Step(1.0f / 60.0f);
  double stepNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.rt.Step(1.0f / 60.0f);
    const auto t1 = Clock::now();
    stepNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // New goals are handed out after the clock is read, so the calls themselves are not timed;
    // steps that follow carry whatever work they cause.
    for (engine::NavMeshAgent* a : agents)
      if (a->remainingDistance() <= 0.1f) a->SetDestination(w.queries[next++ % kQueries].second);
  }
  state.counters["us_per_agent"] = stepNs / static_cast<double>(state.iterations()) / kAgents / 1e3;
  // The world outlives this function, and the library may call it again. Agents left behind would
  // add another hundred to each later run.
  for (engine::NavMeshAgent* a : agents) engine::DestroyImmediate(a->gameObject());
}
BENCHMARK(BM_NavCrowdStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
