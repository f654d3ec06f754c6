// Pool figures: spawning and despawning a parked instance of a 10-object template against
// instantiating and destroying a copy of the same template, timed alternately in one run;
// `speedup` is the copy-and-destroy time (an empty frame's time taken off) over the pool's (goal ≥ 20).
// This program replaces the global allocation functions to count the allocations of each pool pair.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/BenchSummary.h"
#include "core/singletons/Pool.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

namespace {

std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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
  // A few pairs first, so containers that grow once have grown: the count is the steady state's.
  for (int i = 0; i < 8; ++i) pool->Despawn(pool->Spawn(prefab));
  double poolNs = 0, copyNs = 0;
  std::uint64_t poolAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
    const auto t0 = Clock::now();
    engine::Transform* instance = pool->Spawn(prefab);
    pool->Despawn(instance);
    const auto t1 = Clock::now();
    poolAllocations += gAllocations.load(std::memory_order_relaxed) - before;
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject());
    engine::Destroy(copy);
    rt.Step(1.0f / 60.0f);  // the copy goes at the end of the frame
    const auto t2 = Clock::now();
    rt.Step(1.0f /
            60.0f);  // an empty frame, taken off the copy's side so only the copy and destruction count
    const auto t3 = Clock::now();
    poolNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    copyNs += std::chrono::duration<double, std::nano>((t2 - t1) - (t3 - t2)).count();
  }
  state.counters["pool_ns"] = poolNs / static_cast<double>(state.iterations());
  state.counters["copy_ns"] = copyNs / static_cast<double>(state.iterations());
  const double pairs = static_cast<double>(state.iterations());
  bench::ReportCount(state, "allocations per Pool Spawn+Despawn", "allocs_per_pair",
                     static_cast<double>(poolAllocations) / pairs, 0.0);
  bench::ReportRatio(state, "Instantiate+Destroy/Pool Spawn+Despawn", poolNs > 0 ? copyNs / poolNs : 0,
                     bench::Goal::AtLeast, 20.0);
  state.counters["speedup"] = poolNs > 0 ? copyNs / poolNs : 0;
}
BENCHMARK(BM_PoolSpawnDespawnAgainstInstantiateDestroy);

}  // namespace
