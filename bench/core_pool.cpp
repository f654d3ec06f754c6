// Pool figures: spawning and despawning a parked instance of a 10-object template against
// instantiating and destroying a copy of the same template, timed alternately in one run;
// `speedup` is the copy-and-destroy time (an empty frame's time taken off) over the pool's (goal ≥ 20).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/singletons/Pool.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

namespace {

using Clock = std::chrono::steady_clock;

// A template root with nine children (ten objects).
engine::Transform* MakeTemplate() {
  engine::GameObject* root = engine::CreateTemplate("Piece");
  for (int i = 0; i < 9; ++i) engine::GameObject::Create("Part", root->transform());
  return root->transform();
}

void BM_PoolSpawnDespawnAgainstInstantiateDestroy(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::Transform* prefab = MakeTemplate();
  engine::Ref<Pool> pool = Pool::Instance();
  pool->SpawnToDespawned(prefab, 1);
  double poolNs = 0, copyNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::Transform* instance = pool->Spawn(prefab);
    pool->Despawn(instance);
    const auto t1 = Clock::now();
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject());
    engine::Destroy(copy);
    rt.Step(1.0f / 60.0f);  // the copy goes at the end of the frame
    const auto t2 = Clock::now();
    rt.Step(1.0f / 60.0f);  // an empty frame, taken off the copy's side so only the copy and destruction count
    const auto t3 = Clock::now();
    poolNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    copyNs += std::chrono::duration<double, std::nano>((t2 - t1) - (t3 - t2)).count();
  }
  state.counters["pool_ns"] = poolNs / static_cast<double>(state.iterations());
  state.counters["copy_ns"] = copyNs / static_cast<double>(state.iterations());
  state.counters["speedup"] = poolNs > 0 ? copyNs / poolNs : 0;
}
BENCHMARK(BM_PoolSpawnDespawnAgainstInstantiateDestroy);

}  // namespace
