// Physics figures: a fixed step of 1,000 kinematic trigger colliders moved by their transforms
// among 200 static triggers, against the same scene standing still, and the transform sync of a
// still scene against a plain scan of the same transforms' change stamps (its floor).
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsService.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int kMovers = 1000;
constexpr int kStatics = 200;
constexpr float kStep = 0.02f;

using Clock = std::chrono::steady_clock;

// The benchmark scene: a grid of movers two units apart (50 × 20) with a static trigger box in every
// fifth cell, so that a fifth of the movers touch a pickup and none touch each other.
struct Scene {
  engine::Runtime rt;
  std::vector<engine::Transform*> movers;
  std::vector<engine::Transform*> all;
  bool flip = false;

  Scene() {
    engine::Log::SetStderrEnabled(false);
    engine::Physics::set_autoSimulation(false);
    for (int i = 0; i < kStatics; ++i) {
      auto* go = engine::GameObject::Create("Pickup");
      go->transform()->set_position(Cell(i * 5));
      go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
      all.push_back(go->transform());
    }
    for (int i = 0; i < kMovers; ++i) {
      auto* go = engine::GameObject::Create("Runner");
      go->transform()->set_position(Cell(i) + engine::Vector3(0.6f, 0, 0));
      go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
      go->AddComponent<engine::SphereCollider>()->set_isTrigger(true);
      movers.push_back(go->transform());
      all.push_back(go->transform());
    }
    engine::Physics::Simulate(kStep);
  }
  ~Scene() { engine::Log::SetStderrEnabled(true); }

  static engine::Vector3 Cell(int i) {
    return {2.0f * static_cast<float>(i % 50), 0, 2.0f * static_cast<float>(i / 50)};
  }

  // Every mover shifts by 0.6 one way, then back: the pairs end and start touching each time.
  void MoveAll() {
    float dx = flip ? -0.6f : 0.6f;
    flip = !flip;
    for (engine::Transform* t : movers) {
      engine::Vector3 p = t->localPosition();
      t->set_localPosition({p.x + dx, p.y, p.z});
    }
  }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One fixed step (sync, Bullet step, contacts, dispatch) per iteration; arg 1: every mover moved first.
void BM_TriggerStep(benchmark::State& state) {
  Scene scene;
  bool moving = state.range(0) != 0;
  double sync = 0;
  for (auto _ : state) {
    if (moving) scene.MoveAll();
    auto start = Clock::now();
    // The sync is timed on its own too; the step's own sync then finds nothing left to do.
    engine::Physics::SyncTransforms();
    auto synced_at = Clock::now();
    engine::Physics::Simulate(kStep);
    auto end = Clock::now();
    sync += Seconds(start, synced_at);
    state.SetIterationTime(Seconds(start, end));
  }
  state.counters["sync_us"] = sync / static_cast<double>(state.iterations()) * 1e6;
  state.counters["moved_per_step"] = moving ? kMovers : 0;
  state.SetLabel(moving ? "1000 kinematic triggers moved by transform" : "same scene standing still");
}
BENCHMARK(BM_TriggerStep)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The transform sync alone on a still scene, as a ratio to a plain scan of the same change stamps, and to a
// sync that pushes every object although none moved (what the stamp check saves).
void BM_StillSyncAgainstStampScan(benchmark::State& state) {
  Scene scene;
  auto& service = engine::physics_internal::PhysicsService::Get();
  double sync = 0, scan = 0, full = 0;
  std::uint64_t sink = 0;
  for (auto _ : state) {
    auto a = Clock::now();
    engine::Physics::SyncTransforms();
    auto b = Clock::now();
    // A body and a collider per mover, a collider per pickup: the stamps the sync compares.
    for (engine::Transform* t : scene.movers) sink += t->changeStamp() + t->changeStamp();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStatics); ++i) sink += scene.all[i]->changeStamp();
    benchmark::DoNotOptimize(sink);
    auto c = Clock::now();
    service.syncEverything = true;
    engine::Physics::SyncTransforms();
    service.syncEverything = false;
    auto d = Clock::now();
    sync += Seconds(a, b);
    scan += Seconds(b, c);
    full += Seconds(c, d);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["still_sync_us"] = sync / n * 1e6;
  state.counters["stamp_scan_us"] = scan / n * 1e6;
  state.counters["full_sync_us"] = full / n * 1e6;
  state.counters["still_over_scan"] = scan > 0 ? sync / scan : 0;
  state.counters["still_over_full"] = full > 0 ? sync / full : 0;
}
BENCHMARK(BM_StillSyncAgainstStampScan)->Unit(benchmark::kMicrosecond);

}  // namespace
