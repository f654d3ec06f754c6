// Game-feel frame costs: many cameras shaking with several presets each, an after-image trail on a
// running character (with its copies per snapshot and its live ghosts), and a health zone ticking a
// crowd of entities over physics steps.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSummary.h"
#include "components/animation/SkinnedMeshRendererAfterImageController.h"
#include "components/health/HealthChangeOverTime.h"
#include "components/procedural/ShakeManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 200 managers with 4 long shakes each: one frame of the shake routines, per running shake.
void BM_ShakeFrame(benchmark::State& state) {
  constexpr int kManagers = 200, kShakes = 4;
  engine::Runtime rt;
  std::vector<ShakeManager*> managers;
  ShakePresetData preset;
  preset.Duration = 1e6f;  // never ends inside the run
  for (int i = 0; i < kManagers; ++i) {
    auto* m = engine::GameObject::Create("Cam")->AddComponent<ShakeManager>();
    for (int s = 0; s < kShakes; ++s) m->ShakeWith(preset);
    managers.push_back(m);
  }
  rt.Step(kFrame);
  for (auto _ : state) rt.Step(kFrame);
  state.counters["per_shake"] = benchmark::Counter(
      kManagers * kShakes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShakeFrame);

// A character running at 3 units per second leaves a ghost every quarter second; each snapshot makes
// one template instance and one material copy, and about two ghosts live at a time.
void BM_AfterImageTrail(benchmark::State& state) {
  engine::Runtime rt;
  engine::Material* material = engine::Material::Create(nullptr, "Ghost");
  engine::GameObject* tpl = engine::CreateTemplate("Ghost");
  auto* inst = tpl->AddComponent<SkinnedMeshRendererAfterImageInstanceController>();
  inst->_skinnedMeshRenderer =
      engine::Ref<engine::SkinnedMeshRenderer>(tpl->AddComponent<engine::SkinnedMeshRenderer>());
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  auto* ai = hero->AddComponent<SkinnedMeshRendererAfterImageController>();
  ai->_canCache = true;
  ai->_afterImageMaterial = engine::Ref<engine::Material>(material);
  ai->_prefab = engine::Ref<engine::GameObject>(tpl);
  const int baseMaterials = engine::RenderStats::Current().materials;
  long frames = 0;
  std::size_t maxGhosts = 0;
  int maxCopies = 0;
  for (auto _ : state) {
    engine::Vector3 p = hero->transform()->position();
    p.x += 3 * kFrame;
    hero->transform()->set_position(p);
    rt.Step(kFrame);
    ++frames;
    maxGhosts = std::max(maxGhosts, ai->Ghosts().size());
    maxCopies = std::max(maxCopies, engine::RenderStats::Current().materials - baseMaterials);
  }
  bench::ReportCount(state, "AfterImageTrail live ghosts", "ghosts", static_cast<double>(maxGhosts), 3);
  bench::ReportCount(state, "AfterImageTrail material copies per live ghost", "copies_per_ghost",
                     maxGhosts ? static_cast<double>(maxCopies) / static_cast<double>(maxGhosts) : 0, 1);
  benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_AfterImageTrail);

// 1,000 entities standing in one health zone, healed each tick: one physics step of the zone pass.
void BM_HealthZoneStep(benchmark::State& state) {
  constexpr int kEntities = 1000;
  engine::Runtime rt;
  engine::GameObject* zone = engine::GameObject::Create("Zone");
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->set_size({200, 10, 200});
  box->set_isTrigger(true);
  auto* ticker = zone->AddComponent<HealthChangeOverTime>();
  ticker->_healthChangePerTick = 1;
  ticker->_delayPerTick = 0.1f;
  for (int i = 0; i < kEntities; ++i) {
    engine::GameObject* go = engine::GameObject::Create("E");
    go->transform()->set_position(
        {static_cast<float>(i % 40) * 2 - 40, 0, static_cast<float>(i / 40) * 2 - 25});
    go->AddComponent<engine::BoxCollider>();
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->set_isKinematic(true);
    go->AddComponent<HealthEntityController>()->_initialHealth = 10;
  }
  rt.Step(0.02f);
  rt.Step(0.02f);
  for (auto _ : state) rt.Step(0.02f);
  state.counters["tracked"] = static_cast<double>(ticker->TrackedCount());
}
BENCHMARK(BM_HealthZoneStep);

}  // namespace
